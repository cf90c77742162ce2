#include "app/greetings.h"

#include "app/greetings_design.h"
#include "people/playerbase.h"
#include "platform/strings.h"
#include "prefs/prefsfile.h"
#include "prefs/prefswindow.h"
#include "tools/diaryfile.h"

namespace kv {

namespace {
WindowSlot<win::greetings> slot;
}  // namespace

win::greetings& greetings() { return slot.get(); }

}  // namespace kv

namespace kv::win {

std::string firstName(const std::string& fullName) {
  const int blank = InStr(fullName, " ");
  return blank > 0 ? Left(fullName, blank) : std::string();
}

greetings::greetings() : Window("greetings") {
  Layout();
  CreateControls();
}

void greetings::Layout() { applyDesign(*this, greetingsDesign()); }

void greetings::CreateControls() {
  build(*this, greetingsControls());
  Timer1().Action = [this] { Timer1_Action(); };
}

void greetings::Open() {
  StaticText7().setCaption("Player Base file...");
  loadpb();
  StaticText7().setCaption("Dairy file...");
  loaddiary();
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
