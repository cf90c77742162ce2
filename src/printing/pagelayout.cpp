#include "printing/pagelayout.h"

#include "app/module1.h"
#include "platform/strings.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "session/kvwindow.h"

namespace kv::printing {

const Picture* logo() { return kv::cuswindow().logo.get(); }

int placeLogo(int leftMargin, int plainMargin) {
  const std::string& at = Module1::logop;
  if (TextEquals(at, "left")) {
    lleft = leftMargin;
    return 20;
  }
  if (TextEquals(at, "right")) {
    lleft = plainMargin;
    return 420;
  }
  if (at.empty()) lleft = plainMargin;
  return 0;
}

Size logoSize(const Picture& picture) {
  if (picture.width() > 150 || picture.height() > 100) return {150, 100};
  return {picture.width(), picture.height()};
}

void drawLogo(Graphics& g, int x, const Picture* picture) {
  if (!picture || Module1::path.empty() || Module1::logop.empty()) return;
  const Size size = logoSize(*picture);
  g.drawPicture(*picture, x, 20, size.width, size.height);
}

}  // namespace kv::printing

namespace kv {

using namespace printing;

void printheading(const std::string& title, Graphics* g) {
  const int logoX = placeLogo(200, 50);
  ttop = 40;
  if (!g) return;
  drawLogo(*g, logoX);

  auto& p = kv::prefswindow();
  g->textSize = 24;
  g->bold = true;
  g->italic = true;
  g->drawString(p.mystudioname().text() + " - " + title, lleft, ttop);
  g->bold = false;
  g->italic = false;
  g->textSize = 10;
  ttop += 20;

  if (TextEquals(Module1::pits, "yes")) {
    const std::string lines[] = {
        p.mystreet().text() + " - " + p.mycity().text() + " - " + p.mycounty().text() + " - " + p.mycode().text() +
            " - " + p.mycountry().text(),
        "Phone: " + p.myphone().text() + " - " + " Mobile: " + p.mymobile().text(),
        "e-mail: " + p.myemail().text() + " - " + " Web site: " + p.mywebsite().text(),
    };
    for (const std::string& line : lines) {
      g->drawString(line, lleft, ttop);
      ttop += 20;
    }
  } else {
    ttop += 80;
  }

  lleft = 50;
  g->drawLine(50, ttop, 500, ttop);
  ttop += 20;

  auto& w = kv::kvwindow();
  if (!w.projectname().text().empty()) {
    g->textSize = 18;
    g->drawString(w.project().caption() + ": " + w.projectname().text(), 50, ttop);
    ttop += 10;
    g->drawLine(50, ttop, 500, ttop);
  }
}

void printfooter(Graphics* g) {
  if (!g) return;
  g->drawLine(10, 770, 576, 770);
  g->textSize = 8;
  g->drawString("Kestrovane software - by Tavish Vesk", 10, 780);
}

}  // namespace kv
