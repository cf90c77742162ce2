#include "tools/calwindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/design.h"
#include "platform/services.h"
#include "platform/strings.h"
#include "tools/calwindow_design.h"

namespace kv {

namespace {
WindowSlot<win::Calwindow> slot;
}  // namespace

win::Calwindow& Calwindow() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

constexpr const char* kMemoryPrompt = "Use enter key for %";
constexpr std::string_view kOperatorKeys = "-+/*";

// A value the panels can divide by: neither zero nor beyond the numbers.
bool usable(double v) { return v != 0 && std::isfinite(v); }

// A number as the calculator writes it: up to 15 significant digits, all a double holds for certain, so
// that what the display shows is what the next step reads back.
std::string number(double v) { return StrDigits(v, 15); }

// The value a display text shows: the "inf", "-inf" and "nan" written for results beyond the numbers
// stand for themselves (Val would read them as 0), anything else reads as Val reads it.
double shownValue(const std::string& text) {
  if (text == "inf") return std::numeric_limits<double>::infinity();
  if (text == "-inf") return -std::numeric_limits<double>::infinity();
  if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
  return Val(text);
}

// Shows a one-line text at `size`, or at the largest size below it at which the whole text fits between
// the label's edges (with the pixel a label keeps on either side): a long number cut at one end would read
// as another number.
void fitText(StaticText& label, int size) {
  constexpr int kSmallest = 8;
  Font f = label.font();
  const std::string& text = label.caption();
  const double room = label.width() - 2;
  f.size = size;
  const double wide = services().textWidth(text, f);
  if (wide > room) {
    // Widths grow with the size, so the estimate is close; step down from it until the text fits.
    f.size = std::clamp(static_cast<int>(size * room / wide), kSmallest, size);
    while (f.size > kSmallest && services().textWidth(text, f) > room) --f.size;
  }
  label.setFont(f);
}

// The memory line's text size in the design.
constexpr int kMemoryLineSize = 18;

}  // namespace

Calwindow::Calwindow() : Window("Calwindow") {
  applyDesign(*this, CalwindowDesign());
  build(*this, CalwindowControls());
  bindEvents();
}

void Calwindow::bindEvents() {
  for (int i = 0; i <= 9; ++i) key(i).Action = [this, i] { append(std::to_string(i)); };
  point().Action = [this] { append("."); };
  for (int i = kMinus; i <= kEquals; ++i)
    modbutt(i).Action = [this, i] {
      modflag = 1;
      domod(i);
      if (!useequals().value()) dotempo();
    };
  pc().Action = [this] { dopercent(); };
  clear().Action = [this] { doclear(); };
  clearentry().Action = [this] { setDisplay(""); };
  tbut().Action = [this] {
    if (tbut().value()) {
      tbut().setValue(false);
      tbut().setCaption("Big text");
      displaySize_ = 60;
    } else {
      tbut().setValue(true);
      tbut().setCaption("Small Text");
      displaySize_ = 40;
    }
    fitDisplay();
  };
  closebutt().Action = [this] { hide(); };

  calctempo().Action = [this] { dotempo(); };
  calctime().Action = [this] { dotimecalc(); };
  useequals().setType(BevelButton::Type::Toggle);
  useequals().Action = [this] { useequals().setCaption(useequals().value() ? "Don't Use =" : "Do Use ="); };
  decimal2().setType(BevelButton::Type::Toggle);
  decimal2().Action = [this] { decimal2().setCaption(decimal2().value() ? ".0000" : ".00"); };
  barsbutt().Action = [this] { bars().setCaption(display().caption()); };
  timebutt().Action = [this] { time().setCaption(display().caption()); };
  timeanswer().MouseDown = [this](int, int) {
    enter(timeanswer().caption());
    return false;
  };
}

// ------------------------------------------------------------------------------------------ events

void Calwindow::Open() { modoff(); }

void Calwindow::Activate() {
  for (int i = 0; i <= 9; ++i) key(i).setCaption(std::to_string(i));
}

bool Calwindow::KeyDown(const std::string& k) {
  Application& a = app();
  const bool one = Len(k) == 1;
  if (one && std::string_view("1234567890.").find(k[0]) != std::string_view::npos) {
    append(k);
  } else if (one && kOperatorKeys.find(k[0]) != std::string_view::npos) {
    constexpr int kByKey[] = {kMinus, kPlus, kDivide, kTimes};
    modflag = 1;
    domod(kByKey[kOperatorKeys.find(k[0])]);
  } else if (a.keyIsDown(kKeyEnter) || k == "%") {
    dopercent();
  } else if (a.keyIsDown(kKeyClear) || TextEquals(k, "c")) {
    doclear();
  } else if (a.keyIsDown(kKeySpace) || k == " ") {
    setDisplay("");
  } else if (k == "=") {
    // The tempo follows the result, as it does for the "=" button.
    modflag = 1;
    domod(kEquals);
    if (!useequals().value()) dotempo();
  } else if (a.keyIsDown(kKeyPageUp)) {
    bars().setCaption(display().caption());
    setDisplay("");
  } else if (a.keyIsDown(kKeyPageDown)) {
    time().setCaption(display().caption());
    setDisplay("");
  } else if (a.keyIsDown(kKeyHome)) {
    dotimecalc();
  }
  if (k == "\x1b") hide();
  return false;
}

// ------------------------------------------------------------------------------------------ arithmetic

void Calwindow::setDisplay(const std::string& text) {
  display().setCaption(text);
  fitDisplay();
}

void Calwindow::fitDisplay() { fitText(display(), displaySize_); }

void Calwindow::append(const std::string& character) {
  setmodflag();
  setDisplay(display().caption() + character);
  awaitingEntry = false;
}

void Calwindow::enter(const std::string& text) {
  setDisplay(text);
  awaitingEntry = false;
}

void Calwindow::setmodflag() {
  if (modflag == 1) {
    setDisplay("");
    modflag = 0;
  }
  modon();
}

void Calwindow::domod(int op) {
  if (accumulatorEmpty || (indexmem == kEquals && !awaitingEntry)) {
    // The entry is the first operand of a new calculation, and for "=" the result itself: at first,
    // after Clear, and for an entry made after "=".
    mem2 = shownValue(display().caption());
    accumulatorEmpty = false;
  } else if (awaitingEntry) {
    // An operator straight after another only changes its mind about which one is pending.
  } else {
    mem1 = shownValue(display().caption());
    switch (indexmem) {
      case kMinus:
        mem2 -= mem1;
        break;
      case kPlus:
        mem2 += mem1;
        break;
      case kDivide:
        mem2 /= mem1;
        break;
      case kTimes:
        mem2 *= mem1;
        break;
      default:
        break;
    }
  }
  setDisplay(number(mem2));
  indexmem = op;
  awaitingEntry = true;
  modoff();
}

void Calwindow::doclear() {
  setDisplay("");
  memdisplay().setCaption(kMemoryPrompt);
  fitText(memdisplay(), kMemoryLineSize);
  mem1 = mem2 = mem3 = 0;
  accumulatorEmpty = true;
  awaitingEntry = false;
  modflag = 0;
  modoff();
  for (int i = 0; i < 4; ++i) equals(i).setCaption("");
  timeanswer().setCaption("");
}

void Calwindow::dopercent() {
  const double a = accumulatorEmpty ? 0 : mem2;
  mem3 = a * 100;
  mem1 = shownValue(display().caption());
  const double x = mem1;
  memdisplay().setCaption(number(x) + " % of " + number(a) + " = " + number(x * mem3 / 10000));
  fitText(memdisplay(), kMemoryLineSize);
  double result = 0;
  switch (indexmem) {
    case kMinus:
      result = a - (mem3 / 10000 * x);
      break;
    case kPlus:
      result = mem3 / 10000 * x + a;
      break;
    case kDivide:
      mem3 = x * mem3 / 10000;
      result = a / mem3;
      break;
    case kTimes:
      result = mem3 / 10000 * x * a;
      break;
    default:
      // With "=" pending only the memory line speaks.
      return;
  }
  // The percent completes the calculation as "=" would, so that "=" after it keeps the result and a
  // digit after it starts a new entry.
  setDisplay(number(result));
  mem2 = result;
  accumulatorEmpty = false;
  indexmem = kEquals;
  modflag = 1;
  awaitingEntry = true;
  modoff();
}

void Calwindow::setOperatorsEnabled(bool on) {
  for (int i = kMinus; i <= kEquals; ++i) modbutt(i).setEnabled(on);
  pc().setEnabled(on);
}

void Calwindow::modoff() { setOperatorsEnabled(false); }

void Calwindow::modon() { setOperatorsEnabled(true); }

// ------------------------------------------------------------------------------------------ panels

void Calwindow::dotempo() {
  // An empty display, or one that reads as no tempo at all ("0", "0.0", "00", text), leaves the
  // results as they were.
  const double tempo = shownValue(display().caption());
  if (display().caption().empty() || !usable(tempo)) return;
  const double beat = 60 / tempo * 1000;
  const bool four = decimal2().value();
  const char* notePattern = four ? "0000.0000" : "0000.00";
  const char* barPattern = four ? "###.0000" : "###.00";
  for (int i = 0; i < 4; ++i) {
    Font f = equals(i).font();
    f.size = four ? 14 : 18;
    equals(i).setFont(f);
  }
  equals(0).setCaption(Format(beat, notePattern) + "  ms");
  equals(1).setCaption(Format(beat / 2, notePattern) + "  ms");
  equals(2).setCaption(Format(beat / 4, notePattern) + "  ms");
  equals(3).setCaption(Format(beat * 4 / 1000, barPattern) + "  secs");
}

void Calwindow::dotimecalc() {
  const double count = shownValue(bars().caption());
  const double seconds = shownValue(time().caption());
  // No bars, or no time, gives no tempo; the last one stays.
  if (!usable(count) || !usable(seconds)) return;
  // Worked in single precision, as the figures studios have from it were.
  const float perbar = static_cast<float>(seconds / count);
  const float tempo = static_cast<float>(60 / static_cast<double>(perbar) * 4);
  const std::string text = Format(tempo, decimal2().value() ? "###.0000" : "###.00");
  timeanswer().setCaption(text);
  enter(text);
}

}  // namespace kv::win
