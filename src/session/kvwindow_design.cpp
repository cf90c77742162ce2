/*
 * Holds the main window's layout as data: one function gives the frame, the other a list with one
 * row for each control. The file-local helpers append rows to a single Form and return a
 * reference, through which the caller sets whatever differs from the usual look of that kind. List
 * order matters, because later rows lie over earlier ones and a parent's row comes ahead of the
 * rows that name it. The name and index strings are the keys that kvwindow's typed accessors look
 * up, so a renaming must be made on both sides. Rectangles are left, top, width and height in
 * window coordinates, also for controls with a parent.
 */
#include "session/kvwindow_design.h"

#include <array>
#include <string>
#include <utility>

namespace kv::win {

namespace {

constexpr Color kFieldText = Color::hex(0xADADAD);
constexpr Color kFieldBack = Color::hex(0x353535);
constexpr Color kTotalText = Color::hex(0xFFFB47);
constexpr Color kWatchText = Color::hex(0xFFFA0C);
// Same value as kFieldText but a separate role, so the window's grey can change without touching
// the text of the fields.
constexpr Color kWindowBack = Color::hex(0xADADAD);

// Shared by the five stock prices and the hourly rate. Like kStock below, it is built during
// static initialisation, so kvwindowControls() must not be called from another file's static
// initialiser.
const std::string kPriceHelp = "enter amount here if different from prefs setting";

// Each helper fills in what the controls of its kind have in this window unless a row says otherwise.
class Form : public DesignRows {
 public:
  // Every edit field of the window is light grey on dark grey unless the row says otherwise.
  ControlDesign& field(std::string name, int index, Rect r, std::string text = {}, std::string font = "System",
                       int size = 14) {
    // The reference points into the growing list of rows. Finish with it before adding the next
    // row, since growth may move the rows and leave it dangling.
    ControlDesign& d = add(Kind::EditField, std::move(name), index, r, std::move(text), {std::move(font), size});
    d.textColor = kFieldText;
    d.backColor = kFieldBack;
    return d;
  }

  // The read-only totals and the amount paid: bold, yellow on dark grey.
  ControlDesign& totalField(std::string name, Rect r, int size = 14) {
    // Goes through field() first, so the dark grey background comes from there and only the text
    // colour is replaced.
    ControlDesign& d = field(std::move(name), -1, r, {}, "System", size);
    d.bold = true;
    d.textColor = kTotalText;
    d.readOnly = true;
    return d;
  }

  // An index of -1 means a control with a name of its own; 0 and up makes it a member of the array
  // of that name, as num and led are.
  ControlDesign& label(std::string name, int index, Rect r, std::string caption, std::string font, int size,
                       Align align = Align::Left) {
    ControlDesign& d = add(Kind::StaticText, std::move(name), index, r, std::move(caption), {std::move(font), size});
    d.align = align;
    d.textColor = kBlack;
    return d;
  }

  ControlDesign& heading(std::string name, Rect r, std::string caption) {
    ControlDesign& d = label(std::move(name), -1, r, std::move(caption), "Times", 14);
    d.bold = true;
    return d;
  }

  ControlDesign& equals(std::string name, Rect r) {
    return label(std::move(name), -1, r, "=", "System", 10, Align::Centre);
  }

  ControlDesign& bevelButton(std::string name, Rect r, std::string caption, int bevel) {
    ControlDesign& d = add(Kind::BevelButton, std::move(name), -1, r, std::move(caption), {"Times", 12});
    d.align = Align::Centre;
    d.bevel = bevel;
    return d;
  }

  ControlDesign& pushButton(std::string name, Rect r, std::string caption) {
    return add(Kind::PushButton, std::move(name), -1, r, std::move(caption), {"Times", 12});
  }

  // The rectangle alone gives the direction: 4 by 570 stands upright between columns, 150 by 4
  // lies flat beside a heading.
  ControlDesign& separator(std::string name, Rect r) { return add(Kind::Separator, std::move(name), -1, r); }
};

// ---- the date rows ----

void date1(Form& f, int i) { f.field("date1", i, {32, 51 + 27 * i, 74, 25}).limit = 8; }

// Rows are 27 apart and fields 25 high, which leaves a gap of 2. Row 19 starts at 51 + 27 * 19 =
// 564 and ends at 589, just above the buttons at 593. The limit of 5 fits a time such as 13.45.
void starttime1(Form& f, int i) { f.field("starttime1", i, {108, 51 + 27 * i, 47, 25}).limit = 5; }
void stoptime1(Form& f, int i) { f.field("stoptime1", i, {157, 51 + 27 * i, 47, 25}).limit = 5; }

// Read-only: the figure is put in by code, never typed, and starts as zero hours.
void total1(Form& f, int i) { f.field("total1", i, {206, 51 + 27 * i, 47, 25}, "00.00").readOnly = true; }

void num(Form& f, int i) {
  // Rows 0 and 8 are placed by hand, at 60 and 275 where the formula would give 58 and 274. The
  // other rows follow it: row 12 gets 58 + 324 = 382.
  const int top = i == 0 ? 60 : i == 8 ? 275 : 58 + 27 * i;
  const int left = i >= 17 ? 11 : 10;
  // The caption counts from 1 while the index counts from 0. One-digit numbers, up to index 8, are
  // centred; from "10" on they are set left.
  f.label("num", i, {left, top, 15, 12}, std::to_string(i + 1), "Times", 14, i <= 8 ? Align::Centre : Align::Left);
}

// ---- the song rows ----

void songRow(Form& f, int i) {
  ControlDesign& title = f.field("songtitle", i, {276, 51 + 27 * i, 190, 25});
  // The title at index 11 alone starts in white; the other nineteen keep the light grey from
  // field().
  if (i == 11) title.textColor = kWhite;
  f.field("songlen", i, {469, 51 + 27 * i, 47, 25}, "00.00").limit = 5;
}

void PA(Form& f, int i) {
  // Four rows stand lower than the formula puts them: row 0 by 2 pixels, rows 8, 16 and 19 by 1.
  // The arrow spans 266 to 276 and so ends exactly where the song title begins.
  const int top = i == 0 ? 60 : i == 8 ? 276 : i == 16 ? 491 : i == 19 ? 572 : 58 + 27 * i;
  f.add(Kind::PopupArrow, "PA", i, {266, top, 10, 10}).facing = 0;
}

void led(Form& f, int i) {
  // The L sits above the T of the same row without touching it: in row 1 it covers 79 to 89 and
  // the T starts at 90. A change to one formula or its exceptions must be checked against the
  // other.
  const int top = i == 0 ? 54 : i == 8 ? 269 : 52 + 27 * i;
  f.label("led", i, {521, top, 10, 10}, "L", "System", 10).visible = false;
}

void t(Form& f, int i) {
  const int top = i == 0 ? 66 : i == 8 ? 280 : i == 19 ? 577 : 63 + 27 * i;
  // Starts hidden, like the L, and stays so until other code makes it visible.
  f.label("t", i, {521, top, 10, 10}, "T", "System", 10).visible = false;
}

// ---- the stock rows, items in the order adat, dat, cass, cd, zip ----

const std::array<std::string, 5> kStock = {"adat", "dat", "cass", "cd", "zip"};

void stockCount(Form& f, int k) {
  // The name is put together from the item, so k = 0 gives "adatcount", the string the accessor
  // adatcount() asks for. The index is -1 because the five are separate controls, not an array. k
  // must be 0 to 4, as kStock is read unchecked. Three characters allow counts up to 999.
  ControlDesign& d = f.field(kStock[k] + "count", -1, {600, 348 + 27 * k, 30, 25});
  d.limit = 3;
  d.help = "enter how many items used here";
}

// The design text has six characters, yet typing stops at five.
void stockPrice(Form& f, int k) {
  ControlDesign& d = f.field(kStock[k] + "cost", -1, {647, 348 + 27 * k, 60, 25}, "000.00");
  d.limit = 5;
  d.help = kPriceHelp;
}

void stockName(Form& f, int k) {
  // Only starting captions: these labels can be renamed by the user, so nothing should identify an
  // item by its caption. The order must match kStock.
  static const std::array<std::string, 5> captions = {"Adat", "Dat", "Cassette", "Blank CD", "Zip disc"};
  const int left = k == 2 || k == 3 ? 536 : 535;
  const int width = k == 0 ? 62 : 60;
  f.label(kStock[k] + "name", -1, {left, 350 + 27 * k, width, 20}, captions[k], "Times", 12, Align::Right);
}

void stockAt(Form& f, int k) {
  // The formula would give 431 and 458 for the last two rows; both are set one pixel lower.
  const int top = k == 3 ? 432 : k == 4 ? 459 : 350 + 27 * k;
  // Items 0 to 4 become StaticText35 to StaticText39, the names the header's accessors use.
  f.label("StaticText" + std::to_string(35 + k), -1, {633, top, 12, 20}, "@ ", "System", 10, Align::Right);
}

void stockTotal(Form& f, int k) { f.field(kStock[k] + "costtotal", -1, {718, 348 + 27 * k, 80, 25}).readOnly = true; }

// ---- the rest ----

void clientLabel(Form& f, std::string name, Rect r, std::string caption) {
  f.label(std::move(name), -1, r, std::move(caption), "Times", 12, Align::Right);
}

void watch(Form& f, int i) {
  // Digit pairs start at 722, 744 and 766, each 20 wide, so the last ends at 786, inside the
  // background's right edge at 791.
  ControlDesign& d = f.label("watch", i, {722 + 22 * i, 553, 20, 25}, "00", "System", 14, Align::Centre);
  d.textColor = kWatchText;
  d.parent = "watchback";
}

void colon(Form& f, std::string name, int left) {
  ControlDesign& d = f.label(std::move(name), -1, {left, 557, 5, 16}, ":", "System", 10);
  d.textColor = kWatchText;
  // The parent is given by name, so this string must stay equal to the name of the background row
  // that kvwindowControls() adds first.
  d.parent = "watchback";
}

}  // namespace

// The size is fixed and the controls nearly fill it: the right column ends at 798 of 800 and the
// bottom buttons at 618 of 640. Anything wider or lower needs a larger frame here.
WindowDesign kvwindowDesign() {
  // The top edge is where every activation puts it again.
  WindowDesign w = fixedDesign("Kestrovane by Tavish Vesk", Frame::Document, {0, 50, 800, 640});
  w.backColor = kWindowBack;
  return w;
}

// The numbers in the comments below are positions in the returned list, 305 in all. Adding,
// removing or moving a row shifts every later position, so the comments must be renumbered with
// it.
std::vector<ControlDesign> kvwindowControls() {
  Form f;

  // 1: the stopwatch's background goes first so that everything else lies over it.
  ControlDesign& back = f.add(Kind::Rectangle, "watchback", -1, {718, 550, 73, 30});
  back.fill = Color::hex(0x000056);
  back.borderWidth = 2;
  // A dark edge at the top left and a light one at the bottom right make the stopwatch look sunk
  // into the window.
  back.edgeTopLeft = kFieldBack;
  back.edgeBottomRight = kWindowBack;

  // 2-13: the client fields.
  f.field("projectname", -1, {598, 22, 200, 20}, {}, "Times").help = "enter project name here";
  f.field("companyname", -1, {598, 46, 200, 20}, {}, "Times");
  f.field("clientname", -1, {598, 70, 200, 20}, {}, "Times");
  f.field("clientstreet", -1, {598, 94, 200, 20}, {}, "Times");
  // City and county share a line: the city field ends at 678, the county label fills 678 to 726
  // and the county field starts at 730. Post code with country and phone with mobile are laid out
  // the same way.
  f.field("clientcity", -1, {598, 118, 80, 20}, {}, "Times");
  f.field("clientcounty", -1, {730, 118, 68, 20}, {}, "Times");
  f.field("clientcode", -1, {598, 142, 80, 20}, {}, "Times");
  f.field("clientcountry", -1, {730, 142, 68, 20}, {}, "Times");
  f.field("clientphone", -1, {598, 166, 80, 20}, {}, "Times");
  f.field("clientmobile", -1, {730, 166, 68, 20}, {}, "Times");
  f.field("clientemail", -1, {598, 190, 200, 20}, {}, "Times");
  f.field("clientwebsite", -1, {598, 214, 200, 20}, "www.", "Times");

  // 14-23: date row 0 with the column headings between its fields.
  f.label("dates", -1, {35, 35, 70, 16}, "Date", "Times", 12, Align::Centre);
  date1(f, 0);
  f.label("starttime", -1, {109, 35, 47, 16}, "Start ", "Times", 12, Align::Centre);
  starttime1(f, 0);
  f.label("stoptime", -1, {157, 35, 47, 16}, "Stop", "Times", 12, Align::Centre);
  stoptime1(f, 0);
  f.label("total", -1, {206, 35, 47, 16}, "Total", "Times", 12, Align::Centre);
  total1(f, 0);
  f.label("StaticText2", -1, {20, 21, 233, 16}, "use 24 hour clock &&  decimal point", "System", 12, Align::Centre)
      .textColor = Color::hex(0x1811DB);
  num(f, 0);

  // 24-118: date rows 1 to 19; row 7's number was made ahead of its fields.
  for (int i = 1; i < 20; ++i) {
    // The branch changes only the position in the list, not the place on screen; num() works out
    // the same rectangle either way.
    if (i == 7) num(f, i);
    date1(f, i);
    starttime1(f, i);
    stoptime1(f, i);
    total1(f, i);
    if (i != 7) num(f, i);
  }

  // 119-122
  f.equals("StaticText23", {180, 596, 10, 19});
  f.bevelButton("calculatetimeButton", {277, 593, 151, 25}, "Calculate Recorded Time", 2);
  f.label("titlelabel", -1, {282, 35, 60, 16}, "Titles", "Times", 12);
  f.label("StaticText25", -1, {470, 35, 45, 16}, "Length", "Times", 12, Align::Centre);

  // 123-162: the song rows.
  for (int i = 0; i < 20; ++i) songRow(f, i);

  // 163-171: client labels.
  clientLabel(f, "companyartist", {543, 50, 51, 14}, "Company ");
  clientLabel(f, "name", {562, 73, 32, 16}, "Name");
  clientLabel(f, "phone", {543, 169, 51, 16}, "Phone #");
  clientLabel(f, "email", {559, 193, 35, 16}, "E-mail");
  clientLabel(f, "web", {568, 215, 26, 18}, "Web");
  clientLabel(f, "city", {566, 120, 28, 18}, "City ");
  clientLabel(f, "countystate", {678, 121, 48, 16}, "County");
  clientLabel(f, "codezip", {545, 145, 49, 17}, "Post code");
  clientLabel(f, "country", {678, 144, 48, 16}, "Country ");

  // 172-187: stock counts, prices, the first "@" and the item names.
  for (int k = 0; k < 5; ++k) stockCount(f, k);
  for (int k = 0; k < 5; ++k) stockPrice(f, k);
  stockAt(f, 0);
  for (int k = 0; k < 5; ++k) stockName(f, k);

  // 188-194
  f.label("StaticText45", -1, {535, 251, 64, 20}, "Hourly rate ", "Times", 12, Align::Centre);
  f.label("StaticText46", -1, {713, 251, 80, 20}, "Flat rate fee ", "Times", 12, Align::Centre);
  // Never shown by this design, as the radio button orbutt carries the visible "or", but the row
  // gives the accessor StaticText29() its control.
  f.label("StaticText29", -1, {665, 250, 16, 18}, "or", "System", 10, Align::Centre).visible = false;
  clientLabel(f, "project", {552, 25, 42, 16}, "Project");
  f.label("StaticText1", -1, {430, 597, 10, 16}, "=", "System", 10, Align::Centre);
  f.bevelButton("calculatehoursbutton", {32, 593, 145, 25}, "Calculate Hours used", 2);
  f.bevelButton("calculatestockbutton", {542, 486, 151, 25}, "Calculate Stock Usage", 2);

  // 195-203: the other four "@" labels and the stock totals.
  for (int k = 1; k < 5; ++k) stockAt(f, k);
  for (int k = 0; k < 5; ++k) stockTotal(f, k);

  // 204-218
  f.bevelButton("calculatestudiotime", {542, 299, 126, 25}, "Calculate Studio Time", 2);
  clientLabel(f, "Street", {554, 96, 40, 16}, "Street");
  // The amounts take all the room there is beside their neighbours, up to the client block's right edge,
  // so that a four-digit rate and the charges it makes show whole.
  f.field("hourlyrate", -1, {536, 269, 56, 25}, "15.00").help = kPriceHelp;
  // The hourly rate ends at 592 and the and/or box spans 593 to 708, so neither amount can grow
  // towards the middle without covering the box.
  f.field("flatfee", -1, {713, 269, 85, 25});
  f.totalField("showstudiotime", {713, 298, 85, 25}).help = "shows total amount owed for studio time used";
  f.pushButton("tracksheetbutton", {534, 593, 90, 25}, "Print T/sheet");
  f.pushButton("invoicebutton", {634, 593, 90, 25}, "Print Invoice");
  f.pushButton("Prefs", {734, 593, 55, 25}, "Prefs");
  {
    ControlDesign& d = f.totalField("showtotalhours", {192, 593, 61, 25});
    // Of the totals, only this one is set to the right.
    d.align = Align::Right;
    d.help = "shows total time used";
  }
  f.totalField("showtotalrecorded", {440, 593, 76, 25}, 12).help = "shows total time recorded";
  f.totalField("showtotalstock", {718, 483, 80, 25}).help = "shows total for stock used";
  f.equals("StaticText24", {701, 486, 16, 18});
  f.equals("StaticText31", {695, 299, 16, 18});
  clientLabel(f, "mobile", {678, 169, 48, 16}, "Mobile");
  {
    ControlDesign& d = f.label("StaticText33", -1, {264, 35, 11, 16}, "Q", "System", 10);
    d.bold = true;
    d.help = "click to return the song titles";
  }

  // 219-238: the song arrows.
  for (int i = 0; i < 20; ++i) PA(f, i);

  // 239-245: the stopwatch, with "paid to date" and the timer made among its digits.
  watch(f, 0);
  f.label("todate", -1, {543, 520, 168, 18}, "paid to date", "Times", 14, Align::Centre);
  {
    // A timer has no place on the window, hence the empty rectangle; the same goes for the
    // contextual menu further down.
    ControlDesign& d = f.add(Kind::Timer, "Timer1", -1, {});
    d.timerMode = Timer::Multiple;
    d.period = 1000;
  }
  watch(f, 1);
  watch(f, 2);
  colon(f, "StaticText40", 742);
  colon(f, "StaticText41", 764);

  // 246-251: headings and the "i" label.
  f.heading("StaticText3", {22, 5, 101, 16}, "Session Times...");
  f.heading("StaticText4", {270, 5, 80, 16}, "Song Titles...");
  f.heading("StaticText5", {545, 5, 133, 16}, "Client Information...");
  f.heading("StaticText6", {545, 237, 85, 16}, "Studio Rates...");
  f.heading("StaticText7", {545, 326, 80, 16}, "Stock Used...");
  {
    ControlDesign& d = f.label("StaticText8", -1, {24, 35, 10, 15}, "i", "System", 12);
    d.bold = true;
    d.help = "click to reveal date information";
  }

  // 252-291: the lyrics and track-list markers.
  for (int i = 0; i < 20; ++i) led(f, i);
  for (int i = 0; i < 20; ++i) t(f, i);

  // 292-296
  f.separator("Separator1", {257, 13, 4, 570});
  f.separator("Separator2", {530, 13, 4, 570});
  f.separator("Separator4", {640, 246, 150, 4});
  f.separator("Separator5", {640, 335, 150, 4});
  f.separator("Separator6", {546, 542, 240, 4});

  // 297-305
  f.bevelButton("startbutt", {542, 553, 42, 25}, "Start", 0);
  f.bevelButton("stopbutt", {600, 553, 42, 25}, "Stop", 0);
  f.bevelButton("resetbutt", {658, 553, 42, 25}, "Reset", 0);
  f.add(Kind::ContextualMenu, "ContextualMenu1", -1, {});
  f.bevelButton("BevelButton4", {324, 21, 126, 25}, "Print Song List", 2);
  // Must come before its two radio buttons, which name it as their parent and lie over it.
  f.add(Kind::GroupBox, "GroupBox1", -1, {593, 270, 115, 23});
  {
    ControlDesign& d = f.add(Kind::RadioButton, "andbutt", -1, {598, 272, 45, 20});
    d.text = "and";
    d.parent = "GroupBox1";
    // "and" is the choice a new window starts with.
    d.value = true;
  }
  {
    ControlDesign& d = f.add(Kind::RadioButton, "orbutt", -1, {655, 272, 45, 20});
    d.text = "or";
    d.parent = "GroupBox1";
  }
  // Drawn like the totals, but the amount paid is typed in.
  f.totalField("paidfield", {718, 515, 80, 25}).readOnly = false;

  // The explicit move is needed: rows is a member of the local Form, not a local itself, so a
  // plain return would copy the whole list.
  return std::move(f.rows);
}

}  // namespace kv::win
