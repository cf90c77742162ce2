/*
 * Turns a scheme number into five colours held in Module1 and paints the main window's controls
 * with them. The named routines and applyColourScheme all go through run, which fills the shared
 * colours first, then has scheme spread them over the window, and last records the number. Because
 * scheme reads those shared colours rather than a palette passed to it, they must be set before it
 * is called.
 */
#include "prefs/colours.h"

#include <array>

#include "app/module1.h"
#include "session/kvwindow.h"

namespace kv {

namespace {

struct Cmy {
  double c, m, y;
  Color color() const { return Color::cmy(c, m, y); }
};

struct Palette {
  Cmy screens, inputcell, totalcell, inputtext, label;
};

// Indexed by scheme number less one.
constexpr std::array<Palette, 5> kSchemes = {{
    {{0.7, 0.3, 0}, {0.8, 0.8, 0.8}, {0.8, 0.8, 0.8}, {0, 0, 0}, {0.8, 0.8, 0.8}},  // default
    {{0.9, 0.8, 0.39}, {1, 1, 0.6}, {1, 1, 0.65}, {0.8, 0.3, 0}, {0, 0.2, 0.95}},   // blue
    {{1, 0.65, 0.9}, {1, 0.75, 1}, {1, 0.8, 1}, {0.44, 0, 0.41}, {0, 0.2, 0.95}},   // green
    {{0.4, 0.95, 0.95}, {0.7, 1, 1}, {0.8, 1, 1}, {0, 0.5, 0.5}, {0, 0.2, 0.95}},   // red
    {{0, 0.1, 1}, {0.6, 0.8, 1}, {0.7, 0.85, 1}, {0, 0, 1}, {0.7, 0.7, 0.7}},       // yellow
}};

// The number must be 1 to 5, since it is not checked here: 4 reads kSchemes[3], the red row, while
// 0 would wrap to a huge index.
void run(int number) {
  const Palette& p = kSchemes[static_cast<std::size_t>(number - 1)];
  Module1::screens = p.screens.color();
  Module1::inputcell = p.inputcell.color();
  Module1::totalcell = p.totalcell.color();
  Module1::inputtext = p.inputtext.color();
  Module1::label = p.label.color();
  scheme(Module1::screens);
  // Set only after the painting, so if scheme throws, the new colours stand but the old number is
  // kept.
  Module1::colorscheme = number;
  // Reapplying the current scheme sets this too; LoadPrefs clears it after showing the main
  // window.
  Module1::prefshavechanged = true;
}

void paint(Control& c, Color back, Color text) {
  c.setBackColor(back);
  c.setTextColor(text);
}

}  // namespace

void default_() { run(1); }
void blue() { run(2); }
void green() { run(3); }
void red() { run(4); }
void yellow() { run(5); }

// The upper bound follows the table's size: 1 and 5 pass, 0 and 6 do not.
bool isColourScheme(int n) { return n >= 1 && n <= static_cast<int>(kSchemes.size()); }

void applyColourScheme(int n) {
  // Any other number (none stored yet, or a file's nonsense) leaves the colours as they are.
  if (isColourScheme(n)) run(n);
}

// Only the back colour comes from the argument, and Module1::screens is not updated from it.
void scheme(Color back) {
  using namespace Module1;
  auto& w = kv::kvwindow();
  w.setBackColor(back);

  for (int i = 0; i < 20; ++i) {
    paint(w.date1(i), inputcell, inputtext);
    paint(w.starttime1(i), inputcell, inputtext);
    paint(w.stoptime1(i), inputcell, inputtext);
    paint(w.total1(i), totalcell, inputtext);
    paint(w.songtitle(i), inputcell, inputtext);
    paint(w.songlen(i), totalcell, inputtext);
    w.num(i).setTextColor(label);
    w.led(i).setTextColor(label);
    w.t(i).setTextColor(label);
  }

  // Looked up by name and type: get throws std::logic_error when a name is missing or is not an
  // EditField, leaving the window partly painted.
  for (const char* name :
       {"projectname", "companyname",   "clientname",  "clientstreet", "clientcity",    "clientcounty",
        "clientcode",  "clientcountry", "clientphone", "clientmobile", "clientemail",   "clientwebsite",
        "hourlyrate",  "flatfee",       "adatcount",   "adatcost",     "adatcosttotal", "datcount",
        "datcost",     "datcosttotal",  "casscount",   "casscost",     "casscosttotal", "cdcount",
        "cdcost",      "cdcosttotal",   "zipcount",    "zipcost",      "zipcosttotal"})
    paint(w.get<EditField>(name), inputcell, inputtext);
  paint(w.paidfield(), totalcell, inputtext);
  // The totals keep their own text colour.
  for (const char* name : {"showtotalhours", "showtotalrecorded", "showstudiotime", "showtotalstock"})
    w.get<EditField>(name).setBackColor(totalcell);

  for (const char* name :
       {"dates",         "starttime",    "stoptime",     "total",        "titlelabel",   "project",      "name",
        "companyartist", "Street",       "city",         "countystate",  "codezip",      "country",      "phone",
        "mobile",        "email",        "web",          "adatname",     "datname",      "cassname",     "cdname",
        "zipname",       "todate",       "StaticText1",  "StaticText2",  "StaticText3",  "StaticText4",  "StaticText5",
        "StaticText6",   "StaticText7",  "StaticText8",  "StaticText23", "StaticText24", "StaticText25", "StaticText29",
        "StaticText31",  "StaticText33", "StaticText35", "StaticText36", "StaticText37", "StaticText38", "StaticText39",
        "StaticText45",  "StaticText46"})
    w.get<StaticText>(name).setTextColor(label);

  for (int i = 0; i < 3; ++i) w.watch(i).setTextColor(inputtext);
  w.watchback().setFillColor(inputcell);
}

}  // namespace kv
