#pragma once
// The session diary window: one day of the diary grid at a time, sixteen entry lines under "am", "pm" and
// "late" for the month and day chosen in two popups. Every change of a line goes straight into the grid.
// Shown modally; Exit hides it; it is closed only when the program quits, which saves the diary when it
// has changes.
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class Dwindow final : public Window {
 public:
  // Shows the grid's elements of the shown month and day in the sixteen lines.
  void display();
  // Refills the day popup with the shown month's days and chooses the 1st.
  void daycount();
  // The shown month's number of days, February by the start date's year.
  int daysInShownMonth() const;
  // The title of a day print: the shown month's name, two blanks and the shown day's name.
  std::string dayTitle() const;
  void Activate() override;
  bool KeyDown(const std::string& key) override;
  void Close() override;

  bool textfield_MouseDown(int index);
  void textfield_TextChange(int index);
  bool savebutt_MouseDown();
  void savebutt_Action();
  void monthup_Change();
  void exitbutt_Action();
  void printbutt_Action(int index);
  void dayup_Change();
  bool wipedaybutt_MouseDown();
  bool wipemonthbutt_MouseDown();
  bool wipeyearbutt_MouseDown();
  bool loadbakbutt_MouseDown();
  void savebakbutt_Action();

  PopupMenu& monthup() { return get<PopupMenu>("monthup"); }
  PopupMenu& dayup() { return get<PopupMenu>("dayup"); }
  EditField& textfield(int i) { return get<EditField>("textfield", i); }
  StaticText& lbl(int i) { return get<StaticText>("lbl", i); }
  PushButton& wipedaybutt() { return get<PushButton>("wipedaybutt"); }
  PushButton& wipemonthbutt() { return get<PushButton>("wipemonthbutt"); }
  PushButton& wipeyearbutt() { return get<PushButton>("wipeyearbutt"); }
  PushButton& printbutt(int i) { return get<PushButton>("printbutt", i); }
  PushButton& loadbakbutt() { return get<PushButton>("loadbakbutt"); }
  PushButton& exitbutt() { return get<PushButton>("exitbutt"); }
  PushButton& savebutt() { return get<PushButton>("savebutt"); }
  PushButton& savebakbutt() { return get<PushButton>("savebakbutt"); }
  EditField& l() { return get<EditField>("l"); }

 private:
  friend class WindowSlot<Dwindow>;
  Dwindow();
  void Layout();
  void CreateControls();
  // A change the person made to the grid by a button: it is shown, and quitting saves it.
  void changedByButton();
  bool shownDay(int& month, int& day) const;
};

}  // namespace kv::win

namespace kv {

// The diary window, built on first use.
win::Dwindow& Dwindow();
// Whether the diary window has been built in this run.
bool DwindowExists();
// Month 0 to 11 of the diary grid as its print lists it: for each of its days (February by the start
// date's year) a line with the month's and the day's names ("March  1st"), the day's entries that are not
// empty, and an empty line; every line ends in the line break.
std::string diaryMonthText(int month);
// The twelve months so, each followed by one more empty line.
std::string diaryYearText();

}  // namespace kv
