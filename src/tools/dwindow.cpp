/*
 * Edits, wipes, prints and backs up the diary held in Module1::diary, a grid of month, day and
 * sixteen lines. The two popups are the address into it: choosing a month refills the days,
 * choosing a day fills the lines, and a change of a line is written back to the same place.
 * Module1::dihaschanged gathers the person's changes, by typing or by button, and Close saves when
 * it is set. The text builders at the end read the same grid without needing the window's popups.
 */
#include "tools/dwindow.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "app/module1.h"
#include "platform/graphics.h"
#include "printing/diarypages.h"
#include "session/kvwindow.h"
#include "tools/diaryfile.h"
#include "tools/dwindow_design.h"
#include "tools/toolkeys.h"

namespace kv {

namespace {
WindowSlot<win::Dwindow> slot;
}  // namespace

win::Dwindow& Dwindow() { return slot.get(); }
bool DwindowExists() { return slot.exists(); }

}  // namespace kv

namespace kv::win {

namespace {

// In grid order, so a row of the month popup is also the month index into the diary.
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Month 0 to 11's number of days, February by the start date's year.
int daysIn(int month) {
  switch (month) {
    case 3:
    case 5:
    case 8:
    case 10:
      return 30;
    case 1:
      // A start year of 1900 gives 28 days, as a century not divisible by 400; 2000 gives 29.
      return isLeapYear(Module1::yr) ? 29 : 28;
    default:
      return 31;
  }
}

}  // namespace

Dwindow::Dwindow() : Window("Dwindow") {
  Layout();
  CreateControls();
}

void Dwindow::Layout() { applyDesign(*this, DwindowDesign()); }

void Dwindow::CreateControls() {
  build(*this, DwindowControls());
  for (const char* month : kMonths) monthup().addRow(month);
  for (int i = 0; i < 16; ++i) {
    EditField& f = textfield(i);
    f.MouseDown = [this, i](int, int) { return textfield_MouseDown(i); };
    f.TextChange = [this, i] { textfield_TextChange(i); };
  }
  savebutt().MouseDown = [this](int, int) { return savebutt_MouseDown(); };
  savebutt().Action = [this] { savebutt_Action(); };
  monthup().Change = [this] { monthup_Change(); };
  exitbutt().Action = [this] { exitbutt_Action(); };
  for (int i = 0; i < 3; ++i) printbutt(i).Action = [this, i] { printbutt_Action(i); };
  dayup().Change = [this] { dayup_Change(); };
  wipedaybutt().MouseDown = [this](int, int) { return wipedaybutt_MouseDown(); };
  wipemonthbutt().MouseDown = [this](int, int) { return wipemonthbutt_MouseDown(); };
  wipeyearbutt().MouseDown = [this](int, int) { return wipeyearbutt_MouseDown(); };
  loadbakbutt().MouseDown = [this](int, int) { return loadbakbutt_MouseDown(); };
  savebakbutt().Action = [this] { savebakbutt_Action(); };
}

bool Dwindow::shownDay(int& month, int& day) const {
  month = const_cast<Dwindow*>(this)->monthup().listIndex();
  day = const_cast<Dwindow*>(this)->dayup().listIndex();
  // Callers index the grid with these numbers, so a negative index, with nothing chosen, has to
  // stop them here. The bound of 31 is the longest month's; the day popup itself is filled with no
  // day past the shown month's end.
  return month >= 0 && month < 12 && day >= 0 && day < 31;
}

void Dwindow::display() {
  int m = 0, d = 0;
  if (!shownDay(m, d)) return;
  // Setting the text raises TextChange, which writes the same text back to the same line, so
  // filling leaves the grid as it was.
  for (int i = 0; i < 16; ++i) textfield(i).setText(Module1::diary[m][d][static_cast<std::size_t>(i)]);
}

int Dwindow::daysInShownMonth() const { return daysIn(const_cast<Dwindow*>(this)->monthup().listIndex()); }

void Dwindow::daycount() {
  dayup().deleteAllRows();
  const int days = daysInShownMonth();
  for (int d = 0; d < days; ++d) dayup().addRow(Module1::day[static_cast<std::size_t>(d)]);
  // The popup was emptied, so choosing the 1st always raises its change, which shows it.
  dayup().setListIndex(0);
}

std::string Dwindow::dayTitle() const {
  auto& self = *const_cast<Dwindow*>(this);
  return self.monthup().text() + "  " + self.dayup().text();
}

void Dwindow::Activate() {
  if (auto c = kv::kvwindow().backColor()) setBackColor(*c);
  lbl(0).setTextColor(Module1::label);
  monthup().setListIndex(Module1::mnth - 1);
  // This chooses the 1st, so the start day has to be chosen after it; the other way round it would
  // be lost.
  daycount();
  dayup().setListIndex(Module1::da);
  display();
}

bool Dwindow::KeyDown(const std::string&) {
  // F3 is left out, as it opens this very window.
  showToolWindowsForHeldKeys({kKeyF5, kKeyHelp, kKeyF6, kKeyF7});
  return false;
}

void Dwindow::Close() {
  if (Module1::dihaschanged) savediary();
}

void Dwindow::changedByButton() {
  display();
  Module1::dihaschanged = true;
}

bool Dwindow::textfield_MouseDown(int index) {
  if (held(kShift) && !textfield(index).text().empty()) {
    textfield(index).setText("");
    // Set here because a text emptied by code does not count as changed by the person, so
    // TextChange would leave the flag alone.
    Module1::dihaschanged = true;
  }
  return false;
}

void Dwindow::textfield_TextChange(int index) {
  int m = 0, d = 0;
  if (!shownDay(m, d)) return;
  Module1::diary[m][d][static_cast<std::size_t>(index)] = textfield(index).text();
  // Typing, pasting, cutting and dropping all come here, and only a key that changes the text does; the
  // filling of the lines by code does not count.
  if (textfield(index).changedByPerson()) Module1::dihaschanged = true;
}

bool Dwindow::savebutt_MouseDown() {
  if (held(kOption)) savediarybackup();
  return false;
}

void Dwindow::savebutt_Action() { savediary(); }

void Dwindow::monthup_Change() { daycount(); }

void Dwindow::exitbutt_Action() { hide(); }

void Dwindow::printbutt_Action(int index) {
  int m = 0, d = 0;
  if (!shownDay(m, d)) return;
  // What is printed is the day or month shown when the button is pressed, taken from the grid before the
  // printer dialog opens; printing moves neither popup, so the window keeps showing its day.
  std::string title, text;
  // A day is printed straight from its grid lines, so text stays empty for it; the month and the
  // year are printed from built text.
  if (index == 0) {
    title = dayTitle();
  } else if (index == 1) {
    title = monthup().text() + "  All entries";
    text = diaryMonthText(m);
  } else {
    title = "Diary- whole year";
    text = diaryYearText();
  }
  std::shared_ptr<Graphics> page = services().printerDialog();
  if (!page) return;
  printing::PageLayout layout;
  if (index == 0)
    printday(page.get(), title, Module1::diary[m][d], layout);
  else
    printmonth(page.get(), title, text, layout);
  endPrint(page);
}

void Dwindow::dayup_Change() {
  int m = 0, d = 0;
  if (!shownDay(m, d)) return;
  display();
  textfield(0).setFocus();
}

bool Dwindow::wipedaybutt_MouseDown() {
  int m = 0, d = 0;
  if (!held(kShift) || !shownDay(m, d)) {
    services().beep();
    return false;
  }
  Module1::diary[m][d] = {};
  changedByButton();
  return false;
}

bool Dwindow::wipemonthbutt_MouseDown() {
  int m = 0, d = 0;
  if (!held(kShift) || !shownDay(m, d)) {
    services().beep();
    return false;
  }
  Module1::diary[m] = {};
  changedByButton();
  return false;
}

bool Dwindow::wipeyearbutt_MouseDown() {
  if (!held(kShift)) {
    services().beep();
    return false;
  }
  // Needs no chosen day, unlike the other two wipes, as every month is emptied.
  for (auto& month : Module1::diary) month = {};
  changedByButton();
  return false;
}

bool Dwindow::loadbakbutt_MouseDown() {
  if (!held(kOption)) {
    services().beep();
    return false;
  }
  // Loaded entries count as a change, so that Close saves them as the diary; after a failed load
  // the lines are just filled again from the grid, without setting the flag here.
  if (loaddiarybackup())
    changedByButton();
  else
    display();
  return false;
}

void Dwindow::savebakbutt_Action() { savediarybackup(); }

}  // namespace kv::win

namespace kv {

std::string diaryMonthText(int month) {
  std::string text;
  if (month < 0 || month >= 12) return text;
  const auto m = static_cast<std::size_t>(month);
  for (int d = 0; d < win::daysIn(month); ++d) {
    text += std::string(win::kMonths[m]) + "  " + Module1::day[static_cast<std::size_t>(d)] + Module1::cr;
    // Empty lines are dropped, so a day without entries gives its heading and one blank line.
    for (const std::string& line : Module1::diary[m][static_cast<std::size_t>(d)])
      if (!line.empty()) text += line + Module1::cr;
    text += Module1::cr;
  }
  return text;
}

std::string diaryYearText() {
  std::string text;
  // A month's text already ends in a blank line, so this adds a second one between months.
  for (int month = 0; month < 12; ++month) text += diaryMonthText(month) + Module1::cr;
  return text;
}

}  // namespace kv
