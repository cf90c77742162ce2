#include "prefs/prefsfile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/module1.h"
#include "app/stores.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "prefs/colours.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "session/kvwindow.h"
#include "songs/infowindow.h"
#include "songs/lbwindow.h"
#include "songs/midiwindow.h"
#include "tools/noteswindow.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

const char* const kLoadFailure = " Was nil in loadprefs. Please report this to me. Thanks, Tavish.";
const char* const kCutShort =
    " ends early: the file was cut short. What it held up to there has been read; the settings after that are "
    "empty.";
const char* const kDamagedRead =
    " does not match its count of canned notes: the file was damaged. Its notes and settings have been read from "
    "where they stand.";
const char* const kDamagedHead =
    " does not match its count of canned notes: the file was damaged. What it held up to its canned notes has been "
    "read; the notes and the settings after them are empty.";

// The scheme of a start without settings.
constexpr int kDefaultScheme = 1;

// One line of the file: how it is written and how it is read back.
struct Line {
  std::function<std::string()> write;
  std::function<void(const std::string&)> read;
  // Written as "true" or "false" and nothing else.
  bool state = false;
  // A value an earlier line holds too: read only from a file that holds this line, so that a file cut
  // before it keeps the earlier line's value.
  bool repeat = false;
};

bool isTrue(const std::string& s) { return TextEquals(s, "true"); }
std::string state(bool on) { return on ? "true" : "false"; }

Line prefsField(std::string name) {
  return {[name] { return kv::prefswindow().get<EditField>(name).text(); },
          [name](const std::string& s) { kv::prefswindow().get<EditField>(name).setText(s); }};
}

Line setting(std::string& value) {
  return {[&value] { return value; }, [&value](const std::string& s) { value = s; }};
}

Line cusField(std::string name) {
  return {[name] { return kv::cuswindow().get<EditField>(name).text(); },
          [name](const std::string& s) { kv::cuswindow().get<EditField>(name).setText(s); }};
}

Line cusTick(std::string name) {
  return {[name] { return state(kv::cuswindow().get<CheckBox>(name).value()); },
          [name](const std::string& s) { kv::cuswindow().get<CheckBox>(name).setValue(isTrue(s)); }, true};
}

// A save switch of the customise window and the fields it keeps: the fields are written only while it is
// on, and always read back, so a group saved off comes back empty.
void saveSwitchGroup(std::vector<Line>& lines, const char* button, std::vector<const char*> fields) {
  auto on = [button] { return kv::cuswindow().get<BevelButton>(button).value(); };
  lines.push_back({[on] { return state(on()); },
                   [button](const std::string& s) {
                     BevelButton& b = kv::cuswindow().get<BevelButton>(button);
                     b.setValue(isTrue(s));
                     b.setCaption(b.value() ? "Do save this stuff" : "Dont save this stuff");
                   }});
  for (const char* name : fields) {
    Line f = cusField(name);
    lines.push_back({[on, write = f.write] { return on() ? write() : std::string(); }, f.read});
  }
}

// The cue-list switch, on or off, its caption saying which.
std::string printCueList() { return state(kv::cuswindow().pqbutt().value()); }
void setPrintCueList(const std::string& s) {
  BevelButton& b = kv::cuswindow().pqbutt();
  b.setValue(isTrue(s));
  b.setCaption(b.value() ? "Do print cue list" : "Dont print cue list");
}

// Lines 1 to 65.
std::vector<Line> headLines() {
  using namespace Module1;
  std::vector<Line> l;
  for (const char* name : {"mystudioname", "myname", "mystreet", "mycity", "mycounty", "mycode", "mycountry", "myphone",
                           "mymobile", "myemail", "mywebsite"})
    l.push_back(prefsField(name));
  for (const char* name : {"adatname", "datname", "cassname", "cdname", "zipname"}) l.push_back(prefsField(name));
  for (const char* name : {"adatprice", "datprice", "cassprice", "cdprice", "zipprice"}) l.push_back(prefsField(name));
  for (const char* name : {"countystate", "codezip", "companyartist", "addtext", "hourlyrate"})
    l.push_back(prefsField(name));
  l.push_back(setting(hilight));
  l.push_back(setting(pits));
  l.push_back(setting(piin));
  l.push_back(setting(cut));
  l.push_back(setting(addtax));
  l.push_back(prefsField("addtaxfield"));  // the rate in `at` comes from line 47
  l.push_back(setting(cid));
  l.push_back(setting(cs));
  l.push_back(setting(sw));
  for (const char* item : {"adat", "dat", "cass", "cd", "zip"}) {
    l.push_back(prefsField(std::string(item) + "sfield"));
    l.push_back(prefsField(std::string(item) + "scfield"));
  }
  l.push_back(setting(tc));
  l.push_back({[] { return Str(Module1::at); }, [](const std::string& s) { Module1::at = Val(s); }});
  l.push_back(setting(ss));
  l.push_back(setting(m8));
  l.push_back(cusField("midfield"));
  l.push_back(cusField("srfield"));
  l.push_back(cusField("tlfield"));
  saveSwitchGroup(l, "ssbutt", {"songtitlefield", "tempoField", "keyfield", "meterfield", "smptefield"});
  saveSwitchGroup(l, "nsbutt", {"prodfield", "engfield", "assistfield"});
  l.push_back(setting(path));
  l.push_back({printCueList, setPrintCueList});
  l.push_back(setting(logop));
  return l;
}

// The note pad's bounds as read, until the fourth line puts them on the window together: each taken alone,
// the window could not keep a size and place on the screen that only the four together give.
struct NoteBounds {
  int top = 0, left = 0, height = 0, width = 0;
};
NoteBounds gNoteBounds;

// A note pad bound: the window's own when written; read, a stored value at or below the floor falls back
// to `fallback`.
Line bound(int NoteBounds::*value, int (Window::*current)() const, int floor, int fallback) {
  return {[current] { return std::to_string((kv::noteswindow().*current)()); },
          [value, floor, fallback](const std::string& s) {
            const int v = ToInt32(Val(s));
            gNoteBounds.*value = v > floor ? v : fallback;
          }};
}

// A grid's column heading: reading or writing it builds the grid's window, hidden.
Line heading(ListBox& grid, std::size_t column) {
  const int c = static_cast<int>(column);
  return {[&grid, c] { return grid.heading(c); }, [&grid, c](const std::string& s) { grid.setHeading(c, s); }};
}

// Lines b+1 to b+86, b being the last canned-note line.
std::vector<Line> tailLines() {
  std::vector<Line> l;
  for (const char* name : {"project", "name", "Street", "city", "country", "phone", "mobile", "email", "web"})
    l.push_back({[name] { return kv::kvwindow().get<StaticText>(name).caption(); },
                 [name](const std::string& s) { kv::kvwindow().get<StaticText>(name).setCaption(s); }});
  l.push_back({[] { return std::to_string(Module1::colorscheme); },
               [](const std::string& s) { Module1::colorscheme = ToInt32(Val(s)); }});
  for (int i = 0; i < 10; ++i)
    l.push_back({[i] { return kv::prefswindow().fxfield(i).text(); },
                 [i](const std::string& s) { kv::prefswindow().fxfield(i).setText(s); }});
  for (int i = 0; i < 20; ++i)
    l.push_back({[i] { return kv::prefswindow().midifield(i).text(); },
                 [i](const std::string& s) { kv::prefswindow().midifield(i).setText(s); }});
  for (std::size_t c = 0; c < 12; ++c) {
    l.push_back(heading(kv::Midiwindow().Box(), c));
    l.push_back(heading(kv::lbwindow().Box(), c));
  }
  l.push_back(prefsField("abnfield"));
  l.push_back(bound(&NoteBounds::top, &Window::top, 0, 25));
  l.push_back(bound(&NoteBounds::left, &Window::left, 0, 200));
  l.push_back(bound(&NoteBounds::height, &Window::height, 200, 200));
  Line width = bound(&NoteBounds::width, &Window::width, 250, 250);
  l.push_back({width.write, [read = width.read](const std::string& s) {
                 read(s);
                 const NoteBounds& b = gNoteBounds;
                 kv::noteswindow().setStoredBounds(b.top, b.left, b.height, b.width);
               }});
  for (const char* name : {"psrbutt", "ptlbutt", "pssbutt", "pnbutt"}) l.push_back(cusTick(name));
  // Line 64 again.
  l.push_back({printCueList, setPrintCueList, true, true});
  l.push_back({[] {
                 const std::string& t = kv::prefswindow().labelfield().text();
                 return t.empty() ? std::string("Invoice") : t;
               },
               [](const std::string& s) { kv::prefswindow().labelfield().setText(s); }});
  for (int i = 3; i <= 13; ++i)
    l.push_back({[i] { return kv::prefswindow().St(i).caption(); },
                 [i](const std::string& s) { kv::prefswindow().St(i).setCaption(s); }});
  return l;
}

// Each value is one line of the file: a line break inside one would shift every line after it, and a
// control character that no text holds (a pasted one) would make the reader take the file for binary data.
std::string oneLine(std::string s) {
  s = ReplaceAll(s, "\r\n", " ");
  std::replace_if(
      s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || isNonTextControl(c); }, ' ');
  return s;
}

std::optional<fs::path> existingFile(const fs::path& folder) {
  if (folder.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path f = folder / prefsfile::kFileName;
  if (fs::exists(f, ec)) return f;
  return std::nullopt;
}

std::optional<fs::path> findPrefsFile() {
  if (auto f = existingFile(services().prefsFolder())) return f;
  return existingFile(services().appFolder());
}

bool isYes(const std::string& flag) { return TextEquals(flag, "yes"); }

// Steps that bring the windows into line with the settings just read.
void applyLoaded() {
  using namespace Module1;
  auto& p = kv::prefswindow();

  // The first canned note is the chosen one, and choosing it fills the current row's note as any choice
  // does; the start-up's defaults then put every note back to "?".
  if (PopupMenu& canned = kv::infowindow().infopm(); canned.listCount() > 0) canned.setListIndex(0);

  auto& cus = kv::cuswindow();
  cus.showLogoPosition();
  cus.thepath().setText(path);

  const bool hilightOn = isYes(hilight);
  p.hilightbutton().setCaption(hilightOn ? "Hilight ON" : "Hilight OFF");
  p.hilightbutton().setValue(hilightOn);

  auto level = [&p](const char* name) { return ToInt32(Val(p.get<EditField>(name).text())); };
  adats = level("adatsfield");
  dats = level("datsfield");
  casss = level("casssfield");
  cds = level("cdsfield");
  zips = level("zipsfield");
  adatsc = level("adatscfield");
  datsc = level("datscfield");
  casssc = level("cassscfield");
  cdsc = level("cdscfield");
  zipsc = level("zipscfield");

  // The main window shows the stock names and prices, the renamed captions and the hourly rate just read.
  usedontsave();

  // A file that is there but is no picture leaves the canvas empty, as no picture at all would.
  if (!path.empty()) {
    std::error_code ec;
    if (!fs::exists(fs::path(path), ec)) {
      services().beep();
      services().message("Can't find the logo!");
      path.clear();
    }
  }
  cus.loadLogo();
}

// What a start has to settle when no settings could be read.
void startWithoutSettings() {
  if (Module1::tc.empty()) Module1::tc = "24";
  Module1::colorscheme = kDefaultScheme;
}

// How the lines after the count line divide into canned notes and the settings that end the file, and what
// reading them that way makes of the file.
struct Layout {
  std::size_t notes = 0;
  bool settingsRead = true;
  prefsfile::Reading reading = prefsfile::Reading::whole;
};

// A count as the writer writes it, of no more notes than a file the reader takes can hold (each line takes
// its line end at least).
bool countAsWritten(const std::string& line) {
  return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         Val(line) + prefsfile::kFixedLines <= static_cast<double>(prefsfile::kMaxFileBytes);
}

// Whether each of the settings' states that the file holds is "true" or "false" when the settings follow
// `notes` canned notes. The writer writes nothing else there, so a layout that finds other text on a state's
// line is not the one the file was written with.
bool statesInPlace(const std::vector<Line>& settings, const std::vector<std::string>& lines, std::size_t notes) {
  const std::size_t first = static_cast<std::size_t>(prefsfile::kCountLine) + notes;
  for (std::size_t i = 0; i < settings.size() && first + i < lines.size(); ++i) {
    const std::string& s = lines[first + i];
    if (settings[i].state && !TextEquals(s, "true") && !TextEquals(s, "false")) return false;
  }
  return true;
}

// The notes are the lines between the count line and the settings that end the file. A file whose lines do
// not fit its own count was cut short or damaged, and a line taken for another setting than its own would be
// saved there for good: the lines are read by a layout only when it puts each state the file holds on a
// state's line, and when none does only the lines before the notes are read.
Layout layoutOf(const std::vector<Line>& settings, const std::vector<std::string>& lines, bool ended) {
  using prefsfile::Reading;
  const auto countLine = static_cast<std::size_t>(prefsfile::kCountLine);
  // The count line itself was cut: nothing after it is there.
  if (lines.size() < countLine) return {0, false, Reading::cutShort};
  const std::string& count = lines[countLine - 1];
  const std::int32_t n = ToInt32(Val(count));
  const std::size_t counted = n > 0 ? static_cast<std::size_t>(n) : 0;
  const std::size_t left = lines.size() - countLine;
  const std::size_t fixed = settings.size();
  if (ended && left == counted + fixed) return {counted, true, Reading::whole};
  // A file that ends as written and closes with the settings, each state in its place, holds its notes between
  // the count line and them, whatever the count says.
  if (ended && left >= fixed && statesInPlace(settings, lines, left - fixed))
    return {left - fixed, true, Reading::damaged};
  // Fewer lines than its count calls for, or a last line cut inside: the file was cut short, and what is
  // there stands where the count puts it. With more, lines were added after the last setting.
  if (countAsWritten(count) && statesInPlace(settings, lines, counted)) {
    const bool cut = left < counted + fixed || (left == counted + fixed && !ended);
    return {std::min(counted, left), true, cut ? Reading::cutShort : Reading::damaged};
  }
  return {0, false, Reading::damagedBeforeNotes};
}

}  // namespace

namespace prefsfile {

std::vector<std::string> compose() {
  std::vector<std::string> out;
  for (const Line& l : headLines()) out.push_back(oneLine(l.write()));
  const auto& notes = kv::infowindow().infopm().rows();
  out.push_back(std::to_string(notes.size()));
  for (const std::string& n : notes) out.push_back(oneLine(n));
  for (const Line& l : tailLines()) out.push_back(oneLine(l.write()));
  return out;
}

Reading apply(const std::vector<std::string>& lines, bool ended) {
  std::size_t next = 0;
  auto take = [&]() -> std::string { return next < lines.size() ? lines[next++] : std::string(); };
  for (const Line& l : headLines()) l.read(take());
  const std::vector<Line> settings = tailLines();
  const Layout layout = layoutOf(settings, lines, ended);
  next = static_cast<std::size_t>(kCountLine);
  PopupMenu& canned = kv::infowindow().infopm();
  for (std::size_t i = 0; i < layout.notes && next < lines.size(); ++i) canned.addRow(take());
  // Settings whose lines cannot be told are each taken as an empty line, as those past the end of the file.
  if (!layout.settingsRead) next = lines.size();
  for (const Line& l : settings) {
    const bool held = next < lines.size();
    const std::string value = take();
    if (held || !l.repeat) l.read(value);
  }
  // In a file not read whole the scheme's line may be missing or be some other line: only one of the five is
  // taken.
  if (layout.reading != Reading::whole && !isColourScheme(Module1::colorscheme)) Module1::colorscheme = kDefaultScheme;
  return layout.reading;
}

std::optional<Text> parse(std::string_view bytes) {
  // Text in UTF-16 or UTF-32 (with or without its byte order mark), or bytes that are no text at all: a
  // control character that no text holds is never written, so one in the file means it holds no settings.
  if (!holdsOnlyText(bytes) || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return std::nullopt;
  const std::string text = decodeText(bytes);
  Text file{splitLines(text), text.ends_with('\n') || text.ends_with('\r')};
  // A file that ends before its canned notes has lost the settings after them as well.
  if (file.lines.size() < static_cast<std::size_t>(kCountLine)) return std::nullopt;
  // The writer ends every line, the last too: a last line without its end was cut inside, and what it holds
  // is not what was written.
  if (!file.ended) file.lines.pop_back();
  return file;
}

}  // namespace prefsfile

bool saveprefs() {
  const fs::path folder = services().prefsFolder();
  const std::string content = joinLines(prefsfile::compose());
  std::error_code why;
  // A file the reader would refuse at the next start is not written either.
  const bool written = !folder.empty() && content.size() <= prefsfile::kMaxFileBytes &&
                       stores::write(folder / prefsfile::kFileName, content, why);
  if (!written) {
    services().beep();
    services().message(stores::withReason("Warning, prefs not saved", why, prefsfile::kFileName));
    return false;
  }
  kv::prefswindow().hide();
  Module1::prefshavechanged = false;
  return true;
}

bool saveprefsonquit() { return stores::savedForQuit(Module1::prefshavechanged, saveprefs, "settings"); }

void LoadPrefs() {
  if (const auto file = findPrefsFile()) {
    FileStamp stamp;
    const auto bytes = readFileBytes(*file, prefsfile::kMaxFileBytes, &stamp);
    if (const auto text = bytes ? prefsfile::parse(*bytes) : std::nullopt) {
      stores::readWell(*file, "settings", *bytes, stamp);
      const prefsfile::Reading reading = prefsfile::apply(text->lines, text->ended);
      applyLoaded();
      switch (reading) {
        case prefsfile::Reading::whole:
          break;
        case prefsfile::Reading::cutShort:
          services().message(file->filename().string() + kCutShort);
          stores::cutShort(*file, "settings");
          break;
        case prefsfile::Reading::damaged:
        case prefsfile::Reading::damagedBeforeNotes:
          services().message(file->filename().string() +
                             (reading == prefsfile::Reading::damaged ? kDamagedRead : kDamagedHead));
          stores::damaged(*file, "settings");
          break;
      }
    } else {
      services().message(file->filename().string() + kLoadFailure);
      stores::unreadable(*file, "settings");
      startWithoutSettings();
    }
  } else {
    startWithoutSettings();
    services().message("There is no prefs file. Please open the prefs window and enter your information.");
  }
  // The settings are written to the settings folder, whichever file was read: one that appears there before
  // they are written was put there by something else.
  if (const fs::path folder = services().prefsFolder(); !folder.empty()) {
    const fs::path written = folder / prefsfile::kFileName;
    std::error_code ec;
    if (!fs::exists(written, ec) && !ec) stores::missing(written, "settings");
  }
  kv::kvwindow().show();
  kv::lbwindow().hide();
  kv::cuswindow().hide();
  kv::prefswindow().hide();
  kv::noteswindow().hide();
  Module1::prefshavechanged = false;
}

void usedontsave() {
  auto& p = kv::prefswindow();
  auto& main = kv::kvwindow();
  for (const char* item : {"adat", "dat", "cass", "cd", "zip"})
    main.get<EditField>(std::string(item) + "cost").setText(p.get<EditField>(std::string(item) + "price").text());
  for (const char* name :
       {"adatname", "datname", "cassname", "cdname", "zipname", "companyartist", "countystate", "codezip"})
    main.get<StaticText>(name).setCaption(p.get<EditField>(name).text());
  main.hourlyrate().setText(p.hourlyrate().text());
}

void stockwarnings() {
  using namespace Module1;
  if (!isYes(sw)) return;
  struct Item {
    const char* name;
    std::int32_t inStock, warnAt;
  };
  const std::array<Item, 5> items = {{
      {"adatname", adats, adatsc},
      {"datname", dats, datsc},
      {"cassname", casss, casssc},
      {"cdname", cds, cdsc},
      {"zipname", zips, zipsc},
  }};
  for (const Item& i : items) {
    if (i.inStock > i.warnAt) continue;
    services().beep();
    services().message(kv::prefswindow().get<EditField>(i.name).text() + "... getting low. Don't forget to re-order!");
  }
}

}  // namespace kv
