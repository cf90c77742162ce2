#include "app/greetings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "people/playerbase.h"
#include "platform/design.h"
#include "platform/strings.h"
#include "prefs/prefsfile.h"
#include "prefs/prefswindow.h"

namespace kv {

namespace {
WindowSlot<win::greetings> slot;
}  // namespace

win::greetings& greetings() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

constexpr int kWidth = 460, kHeight = 342;

WindowDesign design() {
  // The splash sits in the middle of the screen, a little above centre.
  const Size screen = services().screenSize();
  const int left = std::max(0, (screen.width - kWidth) / 2);
  const int top = std::max(0, (screen.height - kHeight) / 3);
  return dialogDesign("Kestrovane - Greetings", Frame::ModalDialog, {left, top, kWidth, kHeight}, Color::hex(0x9896FF));
}

std::vector<ControlDesign> controlRows() {
  struct Label {
    const char* name;
    Rect r;
    const char* font;
    int size;
    bool bold, italic;
    Align align;
    Color text;
    const char* caption;
  };
  const Label title = {"StaticText1", {13, 5, 434, 40},     "Times",     32, true, true,
                       Align::Centre, Color::hex(0xE3E3E3), "Kestrovane"};
  const std::vector<Label> middle = {
      {"StaticText2",
       {14, 44, 432, 21},
       "System",
       10,
       false,
       false,
       Align::Centre,
       kBlack,
       "Session records for recording studios"},
      {"StaticText3", {73, 199, 326, 44}, "Times", 24, false, true, Align::Centre, kBlack, "Have a good one!"},
      {"StaticText4", {97, 139, 60, 41}, "Times", 24, false, false, Align::Right, kBlack, "Hi"},
      {"StaticText5", {276, 258, 60, 16}, "System", 14, false, false, Align::Left, kBlack, "Tavish..."},
      {"studioname", {13, 82, 435, 39}, "Times", 22, false, false, Align::Centre, kBlack, "studioname here"},
      {"name", {165, 139, 163, 41}, "Times", 24, false, false, Align::Left, kBlack, "Tavish"},
  };
  const std::vector<Label> bottom = {
      {"StaticText6", {27, 305, 74, 16}, "System", 14, false, false, Align::Left, kBlack, "Loading..."},
      {"StaticText7", {113, 305, 286, 16}, "System", 14, false, false, Align::Left, kBlack, "?"},
      // The darker copy of the name, one pixel right and two down, makes the light one above a shadowed title.
      {"StaticText8", {14, 7, 434, 40}, "Times", 32, true, true, Align::Centre, Color::hex(0x8F8F8F), "Kestrovane"},
  };

  DesignRows f;
  auto label = [&f](const Label& l) {
    ControlDesign& d = f.add(Kind::StaticText, l.name, -1, l.r);
    d.font = l.font;
    d.size = l.size;
    d.bold = l.bold;
    d.italic = l.italic;
    d.align = l.align;
    d.textColor = l.text;
    d.text = l.caption;
  };
  label(title);
  for (const Label& l : middle) label(l);
  {
    ControlDesign& d = f.add(Kind::Timer, "Timer1", -1, {});
    d.timerMode = Timer::Single;
    d.period = 500;
  }
  for (const Label& l : bottom) label(l);
  f.add(Kind::Separator, "Separator1", -1, {13, 66, 434, 11});
  f.add(Kind::Separator, "Separator2", -1, {13, 287, 434, 11});
  return std::move(f.rows);
}

}  // namespace

std::string firstName(const std::string& fullName) {
  const int blank = InStr(fullName, " ");
  return blank > 0 ? Left(fullName, blank) : std::string();
}

greetings::greetings() : Window("greetings") {
  Layout();
  CreateControls();
}

void greetings::Layout() { applyDesign(*this, design()); }

void greetings::CreateControls() {
  build(*this, controlRows());
  Timer1().Action = [this] { Timer1_Action(); };
}

void greetings::Open() {
  StaticText7().setCaption("Player Base file...");
  loadpb();
  StaticText7().setCaption("Dairy file...");
  // The diary is read here (loaddiary) once it exists.
  StaticText7().setCaption("Prefs file...");
  LoadPrefs();
  auto& prefs = kv::prefswindow();
  const std::string first = firstName(prefs.myname().text());
  studioname().setCaption(prefs.mystudioname().text());
  name().setCaption(first);
  Timer1().setPeriod(kShowMilliseconds);
}

void greetings::Activate() {
  // The splash's time on screen counts from when it is shown, not from when the stores were loaded (a
  // message while loading may have taken longer than that).
  Timer1().setMode(Timer::Off);
  Timer1().setMode(Timer::Single);
}

bool greetings::MouseDown(int, int) {
  hide();
  return false;
}

bool greetings::KeyDown(const std::string&) {
  if (app().keyIsDown(kKeyEscape)) hide();
  return false;
}

void greetings::Timer1_Action() { hide(); }

}  // namespace kv::win
