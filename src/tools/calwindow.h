#pragma once
// The calculator: a four-function calculator with percent, worked from its keypad and the keyboard, and
// beside it the tempo panel (note lengths and bar length for a tempo) and the time panel (the tempo at
// which a number of bars lasts a number of seconds). Shown modally and hidden when done, so everything in
// it stays as it was left until the program quits.
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class Calwindow final : public Window {
 public:
  // Operators by their index in modbutt, the pending operator and the argument of domod.
  enum Op { kMinus = 0, kPlus = 1, kDivide = 2, kTimes = 3, kEquals = 4 };

  // ---- window events ----
  void Open() override;
  void Activate() override;
  bool KeyDown(const std::string& key) override;

  // ---- routines ----
  void domod(int op);
  void setmodflag();
  void doclear();
  void dopercent();
  void modoff();
  void modon();
  void dotempo();
  void dotimecalc();

  // ---- controls ----
  StaticText& display() { return get<StaticText>("display"); }
  StaticText& memdisplay() { return get<StaticText>("memdisplay"); }
  BevelButton& tbut() { return get<BevelButton>("tbut"); }
  PushButton& clear() { return get<PushButton>("clear"); }
  PushButton& modbutt(int i) { return get<PushButton>("modbutt", i); }
  PushButton& key(int i) { return get<PushButton>("key", i); }
  PushButton& pc() { return get<PushButton>("pc"); }
  PushButton& point() { return get<PushButton>("point"); }
  PushButton& clearentry() { return get<PushButton>("clearentry"); }
  PushButton& closebutt() { return get<PushButton>("closebutt"); }
  PushButton& calctempo() { return get<PushButton>("calctempo"); }
  PushButton& calctime() { return get<PushButton>("calctime"); }
  StaticText& label(int i) { return get<StaticText>("label", i); }
  StaticText& equals(int i) { return get<StaticText>("equals", i); }
  BevelButton& useequals() { return get<BevelButton>("useequals"); }
  BevelButton& decimal2() { return get<BevelButton>("decimal2"); }
  PushButton& barsbutt() { return get<PushButton>("barsbutt"); }
  PushButton& timebutt() { return get<PushButton>("timebutt"); }
  StaticText& bars() { return get<StaticText>("bars"); }
  StaticText& time() { return get<StaticText>("time"); }
  StaticText& timeanswer() { return get<StaticText>("timeanswer"); }

  // ---- state ----
  double mem1 = 0;   // the operand
  double mem2 = 0;   // the accumulator, meaningful while accumulatorEmpty is false
  int modflag = 0;   // 1: the next digit or point starts a new entry
  int indexmem = 0;  // the pending operator
  double mem3 = 0;   // the percent's work value
  // The accumulator holds nothing: at first and after Clear. A running result of 0 is a result like any
  // other.
  bool accumulatorEmpty = true;
  // No entry since the last operator step: a further operator then only replaces the pending one.
  bool awaitingEntry = false;

 private:
  friend class WindowSlot<Calwindow>;
  Calwindow();
  void bindEvents();
  void append(const std::string& character);
  // The display's new text as an entry of the person's (the time step's tempo, the tempo result clicked).
  void enter(const std::string& text);
  // Every text the display shows goes through here, to be sized to fit.
  void setDisplay(const std::string& text);
  void fitDisplay();
  void setOperatorsEnabled(bool on);

  int displaySize_ = 60;  // the display's text size as the text-size button sets it
};

}  // namespace kv::win

namespace kv {

win::Calwindow& Calwindow();

}  // namespace kv
