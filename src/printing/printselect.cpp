#include "printing/printselect.h"

#include <array>
#include <functional>
#include <vector>

#include "app/menubar.h"
#include "app/module1.h"
#include "app/sessionclock.h"
#include "printing/invoice.h"
#include "printing/printselect_design.h"
#include "printing/sessionsheets.h"
#include "printing/songpages.h"
#include "printing/songwalk.h"
#include "printing/tracksheet.h"
#include "printing/windowprints.h"
#include "session/kvwindow.h"
#include "tools/toolkeys.h"

namespace kv {

namespace {
WindowSlot<win::PrintSelect> slot;
}  // namespace

win::PrintSelect& PrintSelect() { return slot.get(); }

Graphics& JobPage::ready() {
  page_.setTextState(textState());
  if (pending_) page_.nextPage();
  pending_ = false;
  drawn_ = true;
  return page_;
}

void JobPage::drawString(const std::string& text, int x, int y) { ready().drawString(text, x, y); }
void JobPage::drawLine(int x1, int y1, int x2, int y2) { ready().drawLine(x1, y1, x2, y2); }
void JobPage::drawRect(int x, int y, int width, int height) { ready().drawRect(x, y, width, height); }
void JobPage::fillRect(int x, int y, int width, int height) { ready().fillRect(x, y, width, height); }
void JobPage::drawPicture(const Picture& picture, int x, int y, int width, int height) {
  ready().drawPicture(picture, x, y, width, height);
}

double JobPage::stringWidth(const std::string& text) {
  page_.setTextState(textState());
  return page_.stringWidth(text);
}

std::vector<LaidLine> JobPage::layOut(const StyledText& text, int width) { return page_.layOut(text, width); }

}  // namespace kv

namespace kv::win {

PrintSelect::PrintSelect() : Window("PrintSelect") {
  setMenuBar(&kv::Menu());
  applyDesign(*this, PrintSelectDesign());
  build(*this, PrintSelectControls());
  allbutt().setType(BevelButton::Type::Toggle);
  cancel().Action = [this] { cancel_Action(); };
  goprintbutton().Action = [this] { goprintbutton_Action(); };
  allbutt().Action = [this] { allbutt_Action(); };
  Canvas1().Paint = [this] { Canvas1_Paint(); };
}

bool PrintSelect::KeyDown(const std::string&) {
  // F7 held opens the note pad over the selector; every key still takes its ordinary effect.
  showToolWindowsForHeldKeys({kKeyF7});
  return false;
}

void PrintSelect::Activate() {
  if (auto c = kv::kvwindow().backColor()) setBackColor(*c);
  for (int i = 0; i < 12; ++i) l(i).setTextColor(Module1::label);
  allbutt().setValue(false);
  for (int i = 0; i < 9; ++i) psbutt(i).setEnabled(true);
}

void PrintSelect::cancel_Action() { hide(); }

void PrintSelect::Canvas1_Paint() { Canvas1().drawIcon(StandardIcon::Caution, 0, 0); }

void PrintSelect::allbutt_Action() {
  const bool on = allbutt().value();
  for (int i = 0; i < 9; ++i) {
    if (on) psbutt(i).setValue(false);
    psbutt(i).setEnabled(!on);
  }
}

void PrintSelect::tracksheets(Graphics& g, printing::PageLayout& layout) { tracksheetbatch(g, layout); }
void PrintSelect::midisettings(Graphics& g, printing::PageLayout& layout) { midibatch(g, layout); }
void PrintSelect::peoplenames(Graphics& g, printing::PageLayout& layout) { peoplebatch(g, layout); }
void PrintSelect::songlyrics(Graphics& g, printing::PageLayout& layout) { printallsongs(&g, layout); }

void PrintSelect::goprintbutton_Action() {
  // What the person chose is read before the print dialog: its closing activates this window again, and
  // activation turns All off.
  std::array<bool, 9> ticked{};
  for (int i = 0; i < 9; ++i) ticked[static_cast<std::size_t>(i)] = psbutt(i).value();
  const bool all = allbutt().value();

  // The walks over the songs print nothing without a song that qualifies; with nothing else chosen the
  // job would be a blank sheet, so there is none and a beep says why.
  const bool titled = anyTitledSong();
  const std::array<bool, 9> printsSomething = {true, true, true, titled, true, titled, titled, anySongLyrics(), true};
  bool anything = all;
  for (std::size_t i = 0; i < ticked.size(); ++i) anything = anything || (ticked[i] && printsSomething[i]);
  if (!anything) {
    services().beep();
    hide();
    return;
  }

  if (auto printer = services().printerDialog()) {
    {
      JobPage page(*printer);
      // The song batches leave `sid` on their last song; a page that fails part way puts it back.
      const SidGuard guard(SidGuard::Restore::OnFailure);
      printing::PageLayout layout;
      // One layout for the whole job, handed to every document in it.
      const std::array<std::function<void()>, 9> documents = {
          [&] { printoutinvoice(&page, layout); }, [&] { printsonglist(&page, layout); },
          [&] { printtimesheet(&page, layout); },  [&] { tracksheets(page, layout); },
          [&] { printcuesheet(&page, layout); },   [&] { midisettings(page, layout); },
          [&] { peoplenames(page, layout); },      [&] { songlyrics(page, layout); },
          [&] { printreceipt(&page, layout); },
      };
      // Each document starts in the page's plain text state, whatever the one before it left set.
      auto print = [&page](const std::function<void()>& document) {
        page.setTextState(TextState{});
        document();
        page.nextPage();
      };
      for (std::size_t i = 0; i < documents.size(); ++i) {
        if (!ticked[i]) continue;
        if (i == 0) timecalc();
        print(documents[i]);
      }
      if (all)
        for (const auto& document : documents) print(document);
    }
    endPrint(printer);
  }
  hide();
}

}  // namespace kv::win
