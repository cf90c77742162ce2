/*
 * Describes the preferences window as data: no control is created here, rows are only gathered
 * that give each control its name, index, rectangle, text and font. prefswindowControls() passes
 * one Form through the functions for the left half, the three groups on the right and the gear
 * band, and each appends its rows in creation order. Names and indices must match those the window
 * class looks up, such as St with an index or adatsfield. Positions come from fixed origins and
 * steps, so moving or lengthening one group means checking its neighbours.
 */
#include "prefs/prefswindow_design.h"

#include <array>
#include <string>
#include <utility>

namespace kv::win {

namespace {

constexpr Color kFieldText = Color::rgb(255, 250, 12);
constexpr Color kFieldBack = Color::rgb(53, 53, 53);
constexpr Color kWindowBack = Color::rgb(173, 173, 173);

// The kinds of row this window has, with its own fonts and colours.
class Form : public DesignRows {
 public:
  // Every field of the window is yellow on dark grey at design.
  ControlDesign& field(std::string name, int index, Rect r, std::string text, std::string font, int limit = 0) {
    // The returned reference lets a caller adjust the row just added, but only until the next row
    // goes in, since a growing list may move its elements.
    ControlDesign& d = add(Kind::EditField, std::move(name), index, r, std::move(text), {std::move(font), 14});
    d.limit = limit;
    d.textColor = kFieldText;
    d.backColor = kFieldBack;
    return d;
  }

  // Labels share the name St and are told apart by index alone, so an index must not be used twice
  // anywhere in the window. The groups together take 0 to 70 once each; the next free one is 71.
  ControlDesign& label(int index, Rect r, std::string caption, Align align = Align::Left) {
    ControlDesign& d = add(Kind::StaticText, "St", index, r, std::move(caption), {"Times", 12});
    d.align = align;
    return d;
  }

  // A 20 by 20 on/off switch, released with the caption "--".
  ControlDesign& onOff(std::string name, int left, int top, std::string help = {}) {
    // Index -1 goes with a name that stands alone; St, fxfield and midifield are sets whose
    // members count from 0.
    ControlDesign& d = add(Kind::BevelButton, std::move(name), -1, {left, top, 20, 20}, "--", {"System", 12});
    d.align = Align::Centre;
    d.help = std::move(help);
    return d;
  }

  ControlDesign& pushButton(std::string name, Rect r, std::string caption) {
    return add(Kind::PushButton, std::move(name), -1, r, std::move(caption), {"System", 12});
  }

  // The number becomes part of the name, as in Separator6, because the window class looks
  // separators up by that joined name and not by index.
  void separator(int n, Rect r) { add(Kind::Separator, "Separator" + std::to_string(n), -1, r); }
};

// ---- left half: one row per field, its label right-aligned against it ----

struct AddressRow {
  // Index of the row's St label, which need not follow the row order: the last row uses 31 because
  // 18 to 30 belong to labels on the right half.
  int label;
  const char* caption;
  const char* field;
  const char* text;
  int width;
  int limit;
};

constexpr int kRowTop = 76;
// Fields are 20 high, so a step of 21 leaves one pixel between rows. The sixteenth row starts at
// 76 + 21 * 15 = 391 and ends at 411, just above the buttons at 413; another row would run into
// them.
constexpr int kRowStep = 21;

constexpr std::array<AddressRow, 16> kAddressRows = {{
    {3, "Studio name", "mystudioname", "your studio/business name here", 260, 30},
    {4, "Your name", "myname", "", 260, 0},
    {5, "Street", "mystreet", "", 260, 0},
    {6, "City", "mycity", "", 260, 0},
    {7, "County/State/Prov", "mycounty", "", 260, 0},
    {8, "Code/zip", "mycode", "", 120, 0},
    {9, "Ctry", "mycountry", "", 60, 4},
    {10, "Phone #", "myphone", "", 180, 0},
    {11, "Mobile #", "mymobile", "", 180, 0},
    {12, "E-mail", "myemail", "", 260, 0},
    {13, "Web", "mywebsite", "www.", 260, 0},
    {14, "Rate per hour", "hourlyrate", "15.00", 80, 0},
    {15, "Company or artist text", "companyartist", "company", 110, 10},
    {16, "County or state", "countystate", "county ", 110, 8},
    {17, "post / zip code", "codezip", "post code", 110, 10},
    {31, "Extra invoice text", "addtext", "Please pay within 30 days. Thanks!", 260, 0},
}};

void leftHalf(Form& f) {
  {
    ControlDesign& d = f.label(1, {8, 4, 396, 34}, "Personal information", Align::Centre);
    d.size = 28;
    d.italic = true;
  }
  {
    ControlDesign& d =
        f.label(2, {8, 38, 396, 32},
                "If the visible information is not 'You',\rPlease fill out the form and click save.", Align::Centre);
    d.font = "System";
    d.textColor = Color::rgb(53, 53, 53);
  }
  f.separator(6, {8, 71, 396, 4});
  for (std::size_t i = 0; i < kAddressRows.size(); ++i) {
    const AddressRow& r = kAddressRows[i];
    const int top = kRowTop + kRowStep * static_cast<int>(i);
    // The label ends at 8 + 132 = 140, four pixels before the field at 144, and sits one pixel
    // lower because it is 18 high against the field's 20.
    f.label(r.label, {8, top + 1, 132, 18}, r.caption, Align::Right);
    f.field(r.field, -1, {144, top, r.width, 20}, r.text, "Times", r.limit);
  }
  f.pushButton("save", {8, 413, 70, 25}, "Save").help = "saves all prefs";
  f.pushButton("use", {84, 413, 120, 25}, "Use Don't Save");
  {
    // Added directly because onOff() makes only 20 by 20 switches with the caption "--", while
    // this one is wide and carries its state in words.
    ControlDesign& d = f.add(Kind::BevelButton, "hilightbutton", -1, {210, 413, 98, 25});
    d.text = "Hilight ON";
    d.font = "System";
    d.size = 12;
    d.align = Align::Centre;
    d.help = "if on-will cause the editable cells under the cursor to be hilighted";
  }
  {
    ControlDesign& d = f.pushButton("done", {314, 413, 90, 25}, "Exit");
    d.bold = true;
    d.isDefault = true;
    d.isCancel = true;
  }
}

// ---- right half: track sheet, invoice and stock prefs ----

void trackSheetPrefs(Form& f) {
  {
    ControlDesign& d = f.label(37, {423, 6, 200, 20}, "Track sheet prefs...");
    d.size = 14;
    d.bold = true;
  }
  f.onOff("pitsbut", 423, 30);
  f.label(18, {449, 31, 330, 18}, "Display personal information in all lists");
  struct Track {
    const char* button;
    int label;
    const char* caption;
  };
  constexpr std::array<Track, 4> kTracks = {{
      {"t32but", 33, "32 Track"},
      {"t24but", 34, "24 Track"},
      {"t16but", 35, "16 Track"},
      {"t8but", 36, "8 Track"},
  }};
  for (std::size_t i = 0; i < kTracks.size(); ++i) {
    // Each button and its caption take 90 pixels: the third button is at 423 + 180 = 603 and its
    // label at 621. The radio button itself is only 16 wide and has no text, so the separate St
    // label is what names it.
    const int left = 423 + 90 * static_cast<int>(i);
    ControlDesign& b = f.add(Kind::RadioButton, kTracks[i].button, -1, {left, 56, 16, 20});
    // Selects the 16 track button at design. It is set before the label is added, while b still
    // refers to a valid row.
    b.value = i == 2;
    f.label(kTracks[i].label, {left + 18, 57, 64, 18}, kTracks[i].caption);
  }
  f.pushButton("cusbutt", {423, 82, 90, 22}, "Customise");
  f.label(19, {519, 84, 260, 18}, "Extra settings for the track sheet");
  f.separator(2, {423, 110, 365, 4});
}

void invoicePrefs(Form& f) {
  {
    ControlDesign& d = f.label(38, {423, 116, 200, 20}, "Invoice prefs...");
    d.size = 14;
    d.bold = true;
  }
  f.onOff("piinbut", 423, 140);
  f.label(20, {449, 141, 160, 18}, "Display personal information");
  f.onOff("cutbut", 620, 140);
  f.label(21, {646, 141, 140, 18}, "Print counterfoil");
  f.onOff("addtaxbut", 423, 166);
  f.label(22, {449, 167, 70, 18}, "Add tax  @");
  f.field("addtaxfield", -1, {521, 164, 50, 25}, "17.5", "System");
  f.label(23, {573, 167, 14, 18}, "%").font = "System";
  f.onOff("cidbut", 596, 166);
  f.label(24, {620, 167, 84, 18}, "Currency  id:");
  {
    ControlDesign& d = f.add(Kind::PopupMenu, "signpopup", -1, {706, 164, 84, 22});
    d.font = "System";
    d.size = 12;
  }
  f.label(69, {423, 199, 90, 18}, "ABN number:", Align::Right);
  f.field("abnfield", -1, {517, 196, 110, 25}, "", "System", 12);
  f.label(70, {631, 199, 46, 18}, "Label:", Align::Right);
  f.field("labelfield", -1, {680, 196, 110, 25}, "Invoice", "System", 12);
  f.separator(3, {423, 228, 365, 4});
}

struct StockRow {
  // Prefix of the row's four control names, not the text shown. The last row keeps the prefix zip
  // although its item is named Dvd, and changing a prefix would break the lookups in the window
  // class.
  const char* item;
  const char* name;
  const char* price;
  const char* warnAt;
};

constexpr std::array<StockRow, 5> kStockRows = {{
    {"adat", "adat", "08.00", "4"},
    {"dat", "dat", "05.00", "5"},
    {"cass", "cass", "01.00", "5"},
    {"cd", "blank cd", "01.00", "5"},
    {"zip", "Dvd", "01.50", "2"},
}};

void stockPrefs(Form& f) {
  f.label(39, {423, 237, 160, 18}, "Stock prefs...").size = 14;
  f.label(25, {423, 254, 88, 16}, "Stock names", Align::Centre);
  f.label(26, {518, 254, 70, 16}, "Sale price", Align::Centre);
  f.label(27, {594, 254, 56, 16}, "In stock", Align::Centre);
  f.label(28, {656, 254, 70, 16}, "Warn at", Align::Centre);
  for (std::size_t k = 0; k < kStockRows.size(); ++k) {
    const StockRow& s = kStockRows[k];
    // A std::string is needed so that + joins the parts: cass gives cassname, cassprice,
    // casssfield for the stock figure and cassscfield for the warning level.
    const std::string item = s.item;
    // Five rows of 25 with a step of 29: the last starts at 271 + 116 = 387 and ends at 412, clear
    // of the two switches at 419.
    const int top = 271 + 29 * static_cast<int>(k);
    f.field(item + "name", -1, {423, top, 88, 25}, s.name, "Times", 10).help = "enter item name here";
    f.field(item + "price", -1, {527, top, 47, 25}, s.price, "System").help = "enter item cost here";
    f.field(item + "sfield", -1, {604, top, 35, 25}, "?", "System").help = "enter how many you have in stock here";
    f.field(item + "scfield", -1, {674, top, 35, 25}, s.warnAt, "System").help = "enter a warning level here";
  }
  f.onOff("swbut", 423, 419, "if on-will cause a warning to be given when the warn at figure is reached");
  f.label(29, {449, 420, 120, 18}, "Stock warning");
  f.onOff("ssbut", 600, 419, "if on-will atempt to keep track of your stock");
  f.label(30, {626, 420, 120, 18}, "Stock system");
}

// ---- the gear band: members in index order down each column of five, columns left to right ----

void gearBand(Form& f) {
  f.label(32, {8, 450, 784, 18}, "My Studio...Enter the names of your outboard and Midi gear here");
  for (int i = 0; i < 10; ++i) {
    // i / 5 picks the column and i % 5 the row, so member 7 is in the second column, third row, at
    // left 148 and top 474 + 64 = 538.
    const int left = 8 + 140 * (i / 5);
    const int top = 474 + 32 * (i % 5);
    // The first label takes index 0 and the others 40 to 48, because 39 is already the stock
    // heading.
    const int label = i == 0 ? 0 : 39 + i;
    const std::string caption = i == 9 ? "F10" : "Fx" + std::to_string(i + 1);
    f.label(label, {left, top + 3, 36, 18}, caption);
    const char* text = i == 0 ? "Lexicon" : i == 1 ? "Midiverb" : "";
    f.field("fxfield", i, {left + 40, top, 92, 25}, text, "Times", 10).help = "enter item name here";
  }
  f.separator(7, {143, 470, 4, 160});
  f.separator(5, {286, 470, 4, 160});
  for (int i = 0; i < 20; ++i) {
    // The same layout over four columns; the last field ends at 294 + 375 + 48 + 74 = 791, inside
    // the window's width of 800.
    const int left = 294 + 125 * (i / 5);
    const int top = 474 + 32 * (i % 5);
    // Gives 49 to 68, directly after the Fx labels and just below 69 and 70, which the invoice
    // group uses.
    f.label(49 + i, {left, top + 3, 46, 18}, "Midi " + std::to_string(i + 1), Align::Right);
    const char* text = i == 0 ? "Roland" : i == 1 ? "Pro 2000" : "";
    f.field("midifield", i, {left + 48, top, 74, 25}, text, "Times", 10).help = "enter item name here";
  }
}

}  // namespace

WindowDesign prefswindowDesign() {
  WindowDesign w = fixedDesign("Kestrovane - Prefs", Frame::ModalDialog, {0, 50, 800, 640});
  w.backColor = kWindowBack;
  return w;
}

std::vector<ControlDesign> prefswindowControls() {
  Form f;
  leftHalf(f);
  // Runs down to 444, where Separator4 crosses the full width, so the two lines meet and divide
  // the halves from the gear band.
  f.separator(1, {411, 0, 4, 444});
  trackSheetPrefs(f);
  invoicePrefs(f);
  stockPrefs(f);
  f.separator(4, {0, 444, 800, 4});
  gearBand(f);
  // rows is a member of a local object, which a plain return would copy; the explicit move hands
  // the list over instead.
  return std::move(f.rows);
}

const std::vector<std::string>& signpopupRows() {
  // Static, so the returned reference stays valid after the call. A row's position is its meaning
  // for code that selects by number: 0 is no currency and 3 is the euro.
  static const std::vector<std::string> rows = {"None", "£ -  Sterling", "$ -  Dollars", "€  - Euros"};
  return rows;
}

}  // namespace kv::win
