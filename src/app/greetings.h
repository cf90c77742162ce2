#pragma once
// The splash: creating it loads the program-wide stores (player base, diary, settings) and greets the user
// by the first word of the name in the settings. The application's Open shows it modally; a click, Escape
// or its timer hides it, and it stays hidden for the rest of the run.
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class greetings final : public Window {
 public:
  static constexpr int kShowMilliseconds = 3000;

  bool MouseDown(int x, int y) override;
  bool KeyDown(const std::string& key) override;
  void Open() override;
  void Activate() override;
  void Timer1_Action();

  StaticText& StaticText1() { return get<StaticText>("StaticText1"); }
  StaticText& StaticText2() { return get<StaticText>("StaticText2"); }
  StaticText& StaticText3() { return get<StaticText>("StaticText3"); }
  StaticText& StaticText4() { return get<StaticText>("StaticText4"); }
  StaticText& StaticText5() { return get<StaticText>("StaticText5"); }
  StaticText& studioname() { return get<StaticText>("studioname"); }
  StaticText& name() { return get<StaticText>("name"); }
  Timer& Timer1() { return get<Timer>("Timer1"); }
  StaticText& StaticText6() { return get<StaticText>("StaticText6"); }
  StaticText& StaticText7() { return get<StaticText>("StaticText7"); }
  StaticText& StaticText8() { return get<StaticText>("StaticText8"); }
  Shape& Separator1() { return get<Shape>("Separator1"); }
  Shape& Separator2() { return get<Shape>("Separator2"); }

 private:
  friend class WindowSlot<greetings>;
  greetings();
  void Layout();
  void CreateControls();
};

// The greeting's name: the user's name up to and including its first blank, nothing when it has none.
std::string firstName(const std::string& fullName);

}  // namespace kv::win

namespace kv {

// The splash, built (and its stores loaded) on the first reference.
win::greetings& greetings();

}  // namespace kv
