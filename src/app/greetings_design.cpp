/*
 * Describes the splash as data: a window record placed according to the current screen, and a list
 * of controls, most of them labels made through one helper. Several captions are placeholders that
 * greetings::Open replaces while the stores load and once the settings are known.
 */
#include "app/greetings_design.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/application.h"

namespace kv::win {

namespace {

constexpr int kWidth = 460, kHeight = 342;
constexpr Color kTitle = Color::hex(0xE3E3E3);
constexpr Color kTitleShadow = Color::hex(0x8F8F8F);

// Adds a label call to the plain rows, so that a caption's alignment and colour fit on its own
// line; other kinds still go through add.
class Form : public DesignRows {
 public:
  ControlDesign& label(std::string name, Rect r, std::string caption, const Font& font, Align align = Align::Left,
                       Color text = kBlack) {
    ControlDesign& d = add(Kind::StaticText, std::move(name), -1, r, std::move(caption), font);
    d.align = align;
    d.textColor = text;
    return d;
  }
};

}  // namespace

WindowDesign greetingsDesign() {
  // The splash sits in the middle of the screen, a little above centre.
  const Size screen = services().screenSize();
  // On a 1280 by 800 screen this gives left (1280 - 460) / 2 = 410 and top (800 - 342) / 3 = 152.
  // A screen smaller than the splash would give negative values, and zero keeps the top left
  // corner in view.
  const int left = std::max(0, (screen.width - kWidth) / 2);
  const int top = std::max(0, (screen.height - kHeight) / 3);
  return dialogDesign("Kestrovane - Greetings", Frame::ModalDialog, {left, top, kWidth, kHeight}, Color::hex(0x9896FF));
}

std::vector<ControlDesign> greetingsControls() {
  Form f;
  f.label("StaticText1", {13, 5, 434, 40}, "Kestrovane", {"Times", 32, true, true}, Align::Centre, kTitle);
  f.label("StaticText2", {14, 44, 432, 21}, "Session records for recording studios", {"System", 10}, Align::Centre);
  f.label("StaticText3", {73, 199, 326, 44}, "Have a good one!", {"Times", 24, false, true}, Align::Centre);
  f.label("StaticText4", {97, 139, 60, 41}, "Hi", {"Times", 24}, Align::Right);
  f.label("StaticText5", {276, 258, 60, 16}, "Tavish...", {"System", 14});
  // Open puts the studio's name from the settings here, and the user's first name into the label
  // after it.
  f.label("studioname", {13, 82, 435, 39}, "studioname here", {"Times", 22}, Align::Centre);
  f.label("name", {165, 139, 163, 41}, "Tavish", {"Times", 24});
  {
    ControlDesign& d = f.add(Kind::Timer, "Timer1", -1, {});
    d.timerMode = Timer::Single;
    // Open replaces this period with kShowMilliseconds, and Activate restarts the timer, so a
    // change here does not alter how long the splash stays.
    d.period = 500;
  }
  f.label("StaticText6", {27, 305, 74, 16}, "Loading...", {"System", 14});
  f.label("StaticText7", {113, 305, 286, 16}, "?", {"System", 14});
  // The darker copy of the name, one pixel right and two down, makes the light one above a shadowed title.
  f.label("StaticText8", {14, 7, 434, 40}, "Kestrovane", {"Times", 32, true, true}, Align::Centre, kTitleShadow);
  f.add(Kind::Separator, "Separator1", -1, {13, 66, 434, 11});
  f.add(Kind::Separator, "Separator2", -1, {13, 287, 434, 11});
  return std::move(f.rows);
}

}  // namespace kv::win
