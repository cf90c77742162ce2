#pragma once
// The main window: the one window that shows and holds the open session. Its controls are the storage of
// the session record; every other part of the program reaches them through kv::kvwindow() and the typed
// accessors below (a single control by its name, an array member by its name and index).
#include <array>
#include <functional>
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class kvwindow final : public Window {
 public:
  // Stock items in the order of their rows: adat, dat, cass, cd, zip.
  static constexpr int kStockItems = 5;
  // Each stock count field's count as last accounted for: a person's edit of the field uses (or gives
  // back) the difference, while counts put in by code (loading, New session, the stock wipe) use none.
  std::array<int, kStockItems> counted{};
  // Raised while the stock system is on, when a person's edit of stock item `item`'s count uses `used`
  // more of it (less when negative); the preferences keep the in-stock figures.
  std::function<void(int item, int used)> StockUsed;
  // The song titles while the info view shows the date notes in their place.
  std::array<std::string, 20> savedTitles;
  // Song `index`'s title, also while the info view shows a date note in its field.
  std::string realTitle(int index);
  // The twenty songs' titles by that rule: what every song chooser, song list and print shows.
  std::array<std::string, 20> songTitles();

  // ---- window events ----
  void Open() override;
  void Activate() override;
  bool KeyDown(const std::string& key) override;
  bool CancelClose() override;
  // The window's own handler of File > Print Main Window: leaves the command to the application.
  bool FilePrintWindow_Action();

  // ---- client block ----
  // The eight name and address fields mark the session changed and are normalised when left (title case,
  // or capitals when `upper`); the four contact fields only mark it changed. A Shift-click leaves `cleared`.
  bool client_MouseDown(EditField& field, const char* cleared);
  void client_TextChange();
  void client_LostFocus(EditField& field, bool upper);

  // ---- date rows ----
  bool date1_MouseDown(int index, int x, int y);
  void date1_GotFocus(int index);
  void date1_TextChange(int index);
  bool starttime1_MouseDown(int index, int x, int y);
  void starttime1_GotFocus(int index);
  void starttime1_TextChange(int index);
  bool stoptime1_MouseDown(int index, int x, int y);
  void stoptime1_GotFocus(int index);
  void stoptime1_TextChange(int index);
  void total1_GotFocus(int index);
  bool num_MouseDown(int index, int x, int y);
  void calculatehoursbutton_Action();
  void showtotalhours_TextChange();

  // ---- rates and studio time ----
  bool rate_MouseDown(EditField& field);
  void rate_TextChange();
  void hourlyrate_LostFocus();
  void showstudiotime_TextChange();
  void andor_Action();
  bool orbutt_MouseDown(int x, int y);
  void calculatestudiotime_Action();

  // ---- stock rows, by item ----
  bool stock_MouseDown(EditField& field);
  void stockcount_TextChange(int item);
  void stockcost_TextChange(int item);
  void showtotalstock_TextChange();
  void calculatestockbutton_Action();

  // ---- song rows ----
  bool songtitle_MouseDown(int index, int x, int y);
  void songtitle_GotFocus(int index);
  void songtitle_TextChange(int index);
  void songtitle_LostFocus(int index);
  bool songlen_MouseDown(int index, int x, int y);
  void songlen_TextChange(int index);
  void showtotalrecorded_TextChange();
  void calculatetimeButton_Action();
  void BevelButton4_Action();
  bool StaticText8_MouseDown(int x, int y);
  bool StaticText33_MouseDown(int x, int y);

  // ---- navigation ----
  bool PA_MouseDown(int index, int x, int y);
  void ContextualMenu1_Open();
  void ContextualMenu1_Action(const std::string& item);
  bool led_MouseDown(int index, int x, int y);
  bool t_MouseDown(int index, int x, int y);
  void tracksheetbutton_Action();
  void invoicebutton_Action();
  void Prefs_Action();

  // ---- stopwatch ----
  void Timer1_Action();
  void startbutt_Action();
  void stopbutt_Action();
  void resetbutt_Action();

  // ---- renamable labels ----
  // The nine client-block captions belong to the settings, the five stock captions to the session.
  bool renamable_MouseDown(StaticText& label, bool setting);

  // ---- date rows 0..19 ----
  EditField& date1(int i) { return get<EditField>("date1", i); }
  EditField& starttime1(int i) { return get<EditField>("starttime1", i); }
  EditField& stoptime1(int i) { return get<EditField>("stoptime1", i); }
  EditField& total1(int i) { return get<EditField>("total1", i); }
  StaticText& num(int i) { return get<StaticText>("num", i); }

  // ---- song rows 0..19 ----
  EditField& songtitle(int i) { return get<EditField>("songtitle", i); }
  EditField& songlen(int i) { return get<EditField>("songlen", i); }
  PopupArrow& PA(int i) { return get<PopupArrow>("PA", i); }
  StaticText& led(int i) { return get<StaticText>("led", i); }
  StaticText& t(int i) { return get<StaticText>("t", i); }

  // ---- stopwatch digits: 0 hours, 1 minutes, 2 seconds ----
  StaticText& watch(int i) { return get<StaticText>("watch", i); }

  // ---- client block ----
  EditField& projectname() { return get<EditField>("projectname"); }
  EditField& companyname() { return get<EditField>("companyname"); }
  EditField& clientname() { return get<EditField>("clientname"); }
  EditField& clientstreet() { return get<EditField>("clientstreet"); }
  EditField& clientcity() { return get<EditField>("clientcity"); }
  EditField& clientcounty() { return get<EditField>("clientcounty"); }
  EditField& clientcode() { return get<EditField>("clientcode"); }
  EditField& clientcountry() { return get<EditField>("clientcountry"); }
  EditField& clientphone() { return get<EditField>("clientphone"); }
  EditField& clientmobile() { return get<EditField>("clientmobile"); }
  EditField& clientemail() { return get<EditField>("clientemail"); }
  EditField& clientwebsite() { return get<EditField>("clientwebsite"); }
  StaticText& project() { return get<StaticText>("project"); }
  StaticText& companyartist() { return get<StaticText>("companyartist"); }
  StaticText& name() { return get<StaticText>("name"); }
  StaticText& Street() { return get<StaticText>("Street"); }
  StaticText& city() { return get<StaticText>("city"); }
  StaticText& countystate() { return get<StaticText>("countystate"); }
  StaticText& codezip() { return get<StaticText>("codezip"); }
  StaticText& country() { return get<StaticText>("country"); }
  StaticText& phone() { return get<StaticText>("phone"); }
  StaticText& mobile() { return get<StaticText>("mobile"); }
  StaticText& email() { return get<StaticText>("email"); }
  StaticText& web() { return get<StaticText>("web"); }

  // ---- session-times column ----
  StaticText& dates() { return get<StaticText>("dates"); }
  StaticText& starttime() { return get<StaticText>("starttime"); }
  StaticText& stoptime() { return get<StaticText>("stoptime"); }
  StaticText& total() { return get<StaticText>("total"); }
  BevelButton& calculatehoursbutton() { return get<BevelButton>("calculatehoursbutton"); }
  EditField& showtotalhours() { return get<EditField>("showtotalhours"); }

  // ---- songs column ----
  BevelButton& BevelButton4() { return get<BevelButton>("BevelButton4"); }
  StaticText& titlelabel() { return get<StaticText>("titlelabel"); }
  BevelButton& calculatetimeButton() { return get<BevelButton>("calculatetimeButton"); }
  EditField& showtotalrecorded() { return get<EditField>("showtotalrecorded"); }

  // ---- studio rates ----
  EditField& hourlyrate() { return get<EditField>("hourlyrate"); }
  GroupBox& GroupBox1() { return get<GroupBox>("GroupBox1"); }
  RadioButton& andbutt() { return get<RadioButton>("andbutt"); }
  RadioButton& orbutt() { return get<RadioButton>("orbutt"); }
  EditField& flatfee() { return get<EditField>("flatfee"); }
  BevelButton& calculatestudiotime() { return get<BevelButton>("calculatestudiotime"); }
  EditField& showstudiotime() { return get<EditField>("showstudiotime"); }

  // ---- stock used, items in the order adat, dat, cass, cd, zip ----
  StaticText& adatname() { return get<StaticText>("adatname"); }
  EditField& adatcount() { return get<EditField>("adatcount"); }
  EditField& adatcost() { return get<EditField>("adatcost"); }
  EditField& adatcosttotal() { return get<EditField>("adatcosttotal"); }
  StaticText& datname() { return get<StaticText>("datname"); }
  EditField& datcount() { return get<EditField>("datcount"); }
  EditField& datcost() { return get<EditField>("datcost"); }
  EditField& datcosttotal() { return get<EditField>("datcosttotal"); }
  StaticText& cassname() { return get<StaticText>("cassname"); }
  EditField& casscount() { return get<EditField>("casscount"); }
  EditField& casscost() { return get<EditField>("casscost"); }
  EditField& casscosttotal() { return get<EditField>("casscosttotal"); }
  StaticText& cdname() { return get<StaticText>("cdname"); }
  EditField& cdcount() { return get<EditField>("cdcount"); }
  EditField& cdcost() { return get<EditField>("cdcost"); }
  EditField& cdcosttotal() { return get<EditField>("cdcosttotal"); }
  StaticText& zipname() { return get<StaticText>("zipname"); }
  EditField& zipcount() { return get<EditField>("zipcount"); }
  EditField& zipcost() { return get<EditField>("zipcost"); }
  EditField& zipcosttotal() { return get<EditField>("zipcosttotal"); }
  BevelButton& calculatestockbutton() { return get<BevelButton>("calculatestockbutton"); }
  EditField& showtotalstock() { return get<EditField>("showtotalstock"); }
  StaticText& todate() { return get<StaticText>("todate"); }
  EditField& paidfield() { return get<EditField>("paidfield"); }

  // ---- stopwatch ----
  Shape& watchback() { return get<Shape>("watchback"); }
  Timer& Timer1() { return get<Timer>("Timer1"); }
  BevelButton& startbutt() { return get<BevelButton>("startbutt"); }
  BevelButton& stopbutt() { return get<BevelButton>("stopbutt"); }
  BevelButton& resetbutt() { return get<BevelButton>("resetbutt"); }

  // ---- buttons along the bottom, contextual menu ----
  PushButton& tracksheetbutton() { return get<PushButton>("tracksheetbutton"); }
  PushButton& invoicebutton() { return get<PushButton>("invoicebutton"); }
  PushButton& Prefs() { return get<PushButton>("Prefs"); }
  ContextualMenu& ContextualMenu1() { return get<ContextualMenu>("ContextualMenu1"); }

  // ---- separators ----
  Shape& Separator1() { return get<Shape>("Separator1"); }
  Shape& Separator2() { return get<Shape>("Separator2"); }
  Shape& Separator4() { return get<Shape>("Separator4"); }
  Shape& Separator5() { return get<Shape>("Separator5"); }
  Shape& Separator6() { return get<Shape>("Separator6"); }

  // ---- headings and other labels, by their design names ----
  StaticText& StaticText1() { return get<StaticText>("StaticText1"); }    // "=" before the recorded time
  StaticText& StaticText2() { return get<StaticText>("StaticText2"); }    // 24 hour clock hint
  StaticText& StaticText3() { return get<StaticText>("StaticText3"); }    // "Session Times..."
  StaticText& StaticText4() { return get<StaticText>("StaticText4"); }    // "Song Titles..."
  StaticText& StaticText5() { return get<StaticText>("StaticText5"); }    // "Client Information..."
  StaticText& StaticText6() { return get<StaticText>("StaticText6"); }    // "Studio Rates..."
  StaticText& StaticText7() { return get<StaticText>("StaticText7"); }    // "Stock Used..."
  StaticText& StaticText8() { return get<StaticText>("StaticText8"); }    // "i": the info view on
  StaticText& StaticText23() { return get<StaticText>("StaticText23"); }  // "=" before the total hours
  StaticText& StaticText24() { return get<StaticText>("StaticText24"); }  // "=" before the stock total
  StaticText& StaticText25() { return get<StaticText>("StaticText25"); }  // "Length"
  StaticText& StaticText29() { return get<StaticText>("StaticText29"); }  // hidden "or"
  StaticText& StaticText31() { return get<StaticText>("StaticText31"); }  // "=" before the studio time
  StaticText& StaticText33() { return get<StaticText>("StaticText33"); }  // "Q": the titles back
  StaticText& StaticText35() { return get<StaticText>("StaticText35"); }  // "@ " of the five stock rows
  StaticText& StaticText36() { return get<StaticText>("StaticText36"); }
  StaticText& StaticText37() { return get<StaticText>("StaticText37"); }
  StaticText& StaticText38() { return get<StaticText>("StaticText38"); }
  StaticText& StaticText39() { return get<StaticText>("StaticText39"); }
  StaticText& StaticText40() { return get<StaticText>("StaticText40"); }  // stopwatch colons
  StaticText& StaticText41() { return get<StaticText>("StaticText41"); }
  StaticText& StaticText45() { return get<StaticText>("StaticText45"); }  // "Hourly rate "
  StaticText& StaticText46() { return get<StaticText>("StaticText46"); }  // "Flat rate fee "

  // The stock rows by item, 0 to 4 in the order adat, dat, cass, cd, zip.
  EditField& stockCount(int item);
  EditField& stockCost(int item);
  EditField& stockCostTotal(int item);

 private:
  friend class WindowSlot<kvwindow>;
  kvwindow();
  void bindEvents();
  // With highlighting on, the field shows in the scheme's colours swapped while the pointer is over it.
  void bindHover(EditField& field, const Color& restBack);
  void rowTotal(int index);
  // Set while a Shift-click empties a stock count: the emptying is the person's own edit.
  bool clearingByPerson_ = false;
};

}  // namespace kv::win

namespace kv {

// The main window, built from its design (and its Open raised, hidden) on the first reference.
// Inside namespace kv::win the bare name kvwindow is the class: call this as kv::kvwindow() there.
win::kvwindow& kvwindow();

}  // namespace kv
