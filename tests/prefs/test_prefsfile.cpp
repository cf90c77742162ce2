// The prefs file: its line layout, writing and reading it back, loading and applying the settings at
// start-up, and what happens when the file is missing, damaged or cannot be written.
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "platform/strings.h"
#include "prefs_fixture.h"
#include "printing/cuswindow.h"
#include "songs/lbwindow.h"
#include "songs/midiwindow.h"
#include "tools/noteswindow.h"

namespace kv::testing {
namespace {

std::string state(bool on) { return on ? "true" : "false"; }

const char* const kCutShort =
    "prefs.kvn ends early: the file was cut short. What it held up to there has been read; the settings after "
    "that are empty.";

// Where the customise window's lines land: its fields' texts and its check boxes' ticks.
std::function<std::string()> cus(std::string name) {
  return [name] { return kv::cuswindow().get<EditField>(name).text(); };
}
std::function<std::string()> midiHeading(int c) {
  return [c] { return kv::Midiwindow().Box().heading(c); };
}
std::function<std::string()> fxHeading(int c) {
  return [c] { return kv::lbwindow().Box().heading(c); };
}
std::function<std::string()> tick(std::string name) {
  return [name] { return state(kv::cuswindow().get<CheckBox>(name).value()); };
}

// Files written by the program as it should write them: every kind of line, both ways a save switch can
// stand, "£" and "€", an empty track count, with and without canned notes.
class GoldenFile : public PrefsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenFile, IsReadAndWrittenBackByteForByte) {
  startWith(GetParam());
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_FALSE(Module1::prefshavechanged);
  fs::remove(prefsFile());

  ASSERT_TRUE(saveprefs());
  EXPECT_EQ(written(), readAll(fixture(GetParam())));
}

// Where each line of the file lands when it is read: line numbers after the canned notes count from b, the
// last canned-note line.
TEST_P(GoldenFile, EachLineLandsInItsSetting) {
  const auto lines = fixtureLines(GetParam());
  startWith(GetParam());
  const int b = prefsfile::kCountLine + static_cast<int>(kv::infowindow().infopm().rows().size());
  ASSERT_EQ(static_cast<int>(lines.size()), prefsfile::kFixedLines + b - prefsfile::kCountLine);

  auto& p = kv::prefswindow();
  auto& main = kv::kvwindow();
  auto field = [&p](const char* name) { return [&p, name] { return p.get<EditField>(name).text(); }; };
  auto value = [](const std::string& s) { return [&s] { return s; }; };
  struct Checkpoint {
    int line;
    bool afterNotes;
    std::function<std::string()> target;
  };
  const std::vector<Checkpoint> table = {
      {1, false, field("mystudioname")},
      {2, false, field("myname")},
      {11, false, field("mywebsite")},
      {12, false, field("adatname")},
      {16, false, field("zipname")},
      {17, false, field("adatprice")},
      {21, false, field("zipprice")},
      {22, false, field("countystate")},
      {23, false, field("codezip")},
      {24, false, field("companyartist")},
      {25, false, field("addtext")},
      {26, false, field("hourlyrate")},
      {27, false, value(Module1::hilight)},
      {28, false, value(Module1::pits)},
      {29, false, value(Module1::piin)},
      {30, false, value(Module1::cut)},
      {31, false, value(Module1::addtax)},
      {32, false, field("addtaxfield")},
      {33, false, value(Module1::cid)},
      {34, false, value(Module1::cs)},
      {35, false, value(Module1::sw)},
      {36, false, field("adatsfield")},
      {37, false, field("adatscfield")},
      {38, false, field("datsfield")},
      {45, false, field("zipscfield")},
      {46, false, value(Module1::tc)},
      {47, false, [] { return Str(Module1::at); }},
      {48, false, value(Module1::ss)},
      {49, false, value(Module1::m8)},
      {50, false, cus("midfield")},
      {51, false, cus("srfield")},
      {52, false, cus("tlfield")},
      {53, false, [] { return state(kv::cuswindow().ssbutt().value()); }},
      {54, false, cus("songtitlefield")},
      {58, false, cus("smptefield")},
      {59, false, [] { return state(kv::cuswindow().nsbutt().value()); }},
      {60, false, cus("prodfield")},
      {62, false, cus("assistfield")},
      {63, false, value(Module1::path)},
      {64, false, [] { return state(kv::cuswindow().pqbutt().value()); }},
      {65, false, value(Module1::logop)},
      {66, false, [] { return std::to_string(kv::infowindow().infopm().rows().size()); }},
      {1, true, [&main] { return main.project().caption(); }},
      {2, true, [&main] { return main.name().caption(); }},
      {9, true, [&main] { return main.web().caption(); }},
      {10, true, [] { return std::to_string(Module1::colorscheme); }},
      {11, true, [&p] { return p.fxfield(0).text(); }},
      {20, true, [&p] { return p.fxfield(9).text(); }},
      {21, true, [&p] { return p.midifield(0).text(); }},
      {40, true, [&p] { return p.midifield(19).text(); }},
      {41, true, midiHeading(0)},
      {42, true, fxHeading(0)},
      {43, true, midiHeading(1)},
      {63, true, midiHeading(11)},
      {64, true, fxHeading(11)},
      {65, true, field("abnfield")},
      {66, true, [] { return std::to_string(kv::noteswindow().top()); }},
      {67, true, [] { return std::to_string(kv::noteswindow().left()); }},
      {68, true, [] { return std::to_string(kv::noteswindow().height()); }},
      {69, true, [] { return std::to_string(kv::noteswindow().width()); }},
      {70, true, tick("psrbutt")},
      {71, true, tick("ptlbutt")},
      {72, true, tick("pssbutt")},
      {73, true, tick("pnbutt")},
      {74, true, [] { return state(kv::cuswindow().pqbutt().value()); }},
      {75, true, field("labelfield")},
      {76, true, [&p] { return p.St(3).caption(); }},
      {86, true, [&p] { return p.St(13).caption(); }},
  };
  for (const Checkpoint& c : table) {
    const int line = c.afterNotes ? b + c.line : c.line;
    SCOPED_TRACE("line " + std::to_string(line));
    EXPECT_EQ(c.target(), lines[static_cast<std::size_t>(line - 1)]);
  }
  for (std::size_t i = 0; i < kv::infowindow().infopm().rows().size(); ++i)
    EXPECT_EQ(kv::infowindow().infopm().rows()[i], lines[prefsfile::kCountLine + i]);
}

// A file in which no two lines hold the same value, except the switches and states, which can only be one
// of two values and alternate wherever two of them are neighbours: a reader or writer that swaps two lines
// puts at least one value in the wrong place.
TEST_F(PrefsTest, EveryLineOfAFileOfDistinctValuesLandsInItsOwnPlaceAndIsWrittenBack) {
  const fs::path logo = dir / "letterhead.pct";
  writeAll(logo, "picture");

  auto field = [](std::string name) { return [name] { return kv::prefswindow().get<EditField>(name).text(); }; };
  auto value = [](const std::string& s) { return [&s] { return s; }; };
  auto mainCaption = [](std::string name) { return [name] { return kv::kvwindow().get<StaticText>(name).caption(); }; };
  struct Row {
    std::string line;
    std::function<std::string()> landed;
  };
  std::vector<Row> rows = {
      {"Kestrel Rooms", field("mystudioname")},
      {"Ailsa Brodie", field("myname")},
      {"7 Quarry Lane", field("mystreet")},
      {"Dunoon", field("mycity")},
      {"Argyll", field("mycounty")},
      {"PA23 8QQ", field("mycode")},
      {"Scotland", field("mycountry")},
      {"01369 555 201", field("myphone")},
      {"07700 900 456", field("mymobile")},
      {"bookings@example.org", field("myemail")},
      {"www.example.org", field("mywebsite")},
      {"Adat S-VHS", field("adatname")},
      {"Dat 90", field("datname")},
      {"Chrome C60", field("cassname")},
      {"Cd-R 80", field("cdname")},
      {"Zip 250", field("zipname")},
      {"09.10", field("adatprice")},
      {"06.20", field("datprice")},
      {"01.30", field("cassprice")},
      {"00.40", field("cdprice")},
      {"11.50", field("zipprice")},
      {"County", field("countystate")},
      {"Zip", field("codezip")},
      {"Band", field("companyartist")},
      {"Cheques to A. Brodie", field("addtext")},
      {"30.00", field("hourlyrate")},
      {"yes", value(Module1::hilight)},
      {"no", value(Module1::pits)},
      {"yes", value(Module1::piin)},
      {"no", value(Module1::cut)},
      {"yes", value(Module1::addtax)},
      {"8.25", field("addtaxfield")},
      {"no", value(Module1::cid)},
      {"€", value(Module1::cs)},
      {"yes", value(Module1::sw)},
      {"14", field("adatsfield")},
      {"6", field("adatscfield")},
      {"22", field("datsfield")},
      {"8", field("datscfield")},
      {"31", field("casssfield")},
      {"9", field("cassscfield")},
      {"13", field("cdsfield")},
      {"5", field("cdscfield")},
      {"27", field("zipsfield")},
      {"1", field("zipscfield")},
      {"16", value(Module1::tc)},
      {"12.75", [] { return Str(Module1::at); }},
      {"no", value(Module1::ss)},
      {"yes", value(Module1::m8)},
      {"Radar", cus("midfield")},
      {"96k", cus("srfield")},
      {"90 min", cus("tlfield")},
      {"true", [] { return state(kv::cuswindow().ssbutt().value()); }},
      {"Northern Drift", cus("songtitlefield")},
      {"96", cus("tempoField")},
      {"E flat", cus("keyfield")},
      {"6/8", cus("meterfield")},
      {"30 drop", cus("smptefield")},
      {"true", [] { return state(kv::cuswindow().nsbutt().value()); }},
      {"R. Mackay", cus("prodfield")},
      {"J. Lindqvist", cus("engfield")},
      {"T. Osei", cus("assistfield")},
      {logo.string(), value(Module1::path)},
      {"true", [] { return kv::cuswindow().pqbutt().caption() == "Do print cue list" ? "true" : "false"; }},
      {"right", value(Module1::logop)},
      {"2", [] { return std::to_string(kv::infowindow().infopm().rows().size()); }},
      {"Bring own cables", [] { return kv::infowindow().infopm().rows().at(0); }},
      {"Half day booked", [] { return kv::infowindow().infopm().rows().at(1); }},
      {"Session", mainCaption("project")},
      {"Artist name", mainCaption("name")},
      {"Address", mainCaption("Street")},
      {"Town/City", mainCaption("city")},
      {"Land", mainCaption("country")},
      {"Phone no", mainCaption("phone")},
      {"Mobile no", mainCaption("mobile")},
      {"Email addr", mainCaption("email")},
      {"Homepage", mainCaption("web")},
      {"4", [] { return std::to_string(Module1::colorscheme); }},
  };
  for (int i = 0; i < 10; ++i)
    rows.push_back({"Fx unit " + std::to_string(i), [i] { return kv::prefswindow().fxfield(i).text(); }});
  for (int i = 0; i < 20; ++i)
    rows.push_back({"Synth " + std::to_string(i), [i] { return kv::prefswindow().midifield(i).text(); }});
  for (std::size_t c = 0; c < 12; ++c) {
    rows.push_back({"Midi column " + std::to_string(c), midiHeading(static_cast<int>(c))});
    rows.push_back({"Track column " + std::to_string(c), fxHeading(static_cast<int>(c))});
  }
  const std::vector<Row> tail = {
      {"ABN 11 222 333 444", field("abnfield")},
      {"61", [] { return std::to_string(kv::noteswindow().top()); }},
      {"212", [] { return std::to_string(kv::noteswindow().left()); }},
      {"333", [] { return std::to_string(kv::noteswindow().height()); }},
      {"444", [] { return std::to_string(kv::noteswindow().width()); }},
      {"true", tick("psrbutt")},
      {"false", tick("ptlbutt")},
      {"true", tick("pssbutt")},
      {"false", tick("pnbutt")},
      {"true", [] { return state(kv::cuswindow().pqbutt().value()); }},
      {"Tax invoice", field("labelfield")},
  };
  rows.insert(rows.end(), tail.begin(), tail.end());
  for (int i = 3; i <= 13; ++i)
    rows.push_back({"Address label " + std::to_string(i), [i] { return kv::prefswindow().St(i).caption(); }});

  std::vector<std::string> lines;
  for (const Row& r : rows) lines.push_back(r.line);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(prefsfile::kFixedLines + 2));
  for (const std::string& l : lines) {
    if (l == "yes" || l == "no" || l == "true" || l == "false") continue;
    ASSERT_EQ(std::count(lines.begin(), lines.end(), l), 1) << l;
  }

  startWithText(joinLines(lines));
  EXPECT_TRUE(hs->messages.empty());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_EQ(rows[i].landed(), rows[i].line);
  }

  fs::remove(prefsFile());
  ASSERT_TRUE(saveprefs());
  EXPECT_EQ(written(), joinLines(lines));
}

INSTANTIATE_TEST_SUITE_P(Prefs, GoldenFile, ::testing::Values("golden_notes0.kvn", "golden_notes3.kvn"));

TEST_F(PrefsTest, ASaveSwitchThatIsOffBringsItsFieldsBackEmpty) {
  startWith("golden_notes3.kvn");
  // The name fields were stored empty; the song fields were stored.
  auto& c = kv::cuswindow();
  for (int r = 0; r < 3; ++r) EXPECT_EQ(c.crewfield(r).text(), "") << r;
  EXPECT_EQ(c.nsbutt().caption(), "Dont save this stuff");
  EXPECT_EQ(c.ssbutt().caption(), "Do save this stuff");
  EXPECT_EQ(c.pqbutt().caption(), "Do print cue list");

  c.ssbutt().setValue(false);
  c.songtitlefield().setText("Not kept");
  const auto lines = prefsfile::compose();
  EXPECT_EQ(lines[52], "false");
  for (int line = 54; line <= 58; ++line) EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], "") << line;
}

TEST_F(PrefsTest, AnEmptyLabelFieldIsWrittenAsInvoice) {
  kv::prefswindow().labelfield().setText("");
  const auto lines = prefsfile::compose();
  EXPECT_EQ(lines[prefsfile::kCountLine + 75 - 1], "Invoice");
}

// Files written on classic Mac OS have CR line ends and Mac OS Roman; other editors leave CRLF.
TEST_F(PrefsTest, OldLineEndsAndMacRomanAreRead) {
  const std::string golden = readAll(fixture("golden_notes3.kvn"));
  const auto expected = splitLines(golden);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string macRoman = ReplaceAll(ReplaceAll(ReplaceAll(golden, "\n", "\r"), "£", "\xA3"), "€", "\xDB");
  const std::vector<Case> cases = {{"CR, Mac OS Roman", macRoman}, {"CRLF", ReplaceAll(golden, "\n", "\r\n")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    startWithText(c.bytes);
    EXPECT_TRUE(hs->messages.empty());
    EXPECT_EQ(Module1::cs, "£");
    EXPECT_EQ(kv::infowindow().infopm().rows().at(2), "Deposit 50 € paid");
    EXPECT_EQ(prefsfile::compose(), expected);
  }
}

// The prefs folder as at a start, without the files an earlier case kept.
void emptyFolder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directory(folder);
}

// golden_notes3.kvn with `notes` canned notes in place of its three.
std::vector<std::string> fileWithNotes(int notes) {
  auto lines = fixtureLines("golden_notes3.kvn");
  const auto first = lines.begin() + prefsfile::kCountLine;
  lines.erase(first, first + 3);
  lines[prefsfile::kCountLine - 1] = std::to_string(notes);
  std::vector<std::string> added;
  for (int i = 1; i <= notes; ++i) added.push_back("canned note " + std::to_string(i));
  lines.insert(lines.begin() + prefsfile::kCountLine, added.begin(), added.end());
  return lines;
}

// The notes are the lines between the count line and the 86 settings that end the file: a wrong count must
// neither take settings for notes nor notes for settings, or the next save would make it so for good. A file
// whose lines do not fit its count is read from where its settings stand when they can be told, and kept.
TEST_F(PrefsTest, AFileWhoseLinesDoNotFitItsCountIsReadWhereItsLinesStandAndKept) {
  const auto whole = fixtureLines("golden_notes3.kvn");
  const auto many = fileWithNotes(120);
  auto addedAtEnd = whole;
  addedAtEnd.push_back("");
  // The same file cut short after its first settings line: the settings cannot be told, so only the count can
  // tell its notes, and only a count as the writer writes it.
  const std::vector<std::string> cut(whole.begin(), whole.begin() + 66 + 3 + 1);
  const std::string damaged =
      "prefs.kvn does not match its count of canned notes: the file was damaged. Its notes and settings have "
      "been read from where they stand.";
  const std::string damagedBeforeNotes =
      "prefs.kvn does not match its count of canned notes: the file was damaged. What it held up to its canned "
      "notes has been read; the notes and the settings after them are empty.";
  const std::string keptDamaged = "The settings file was damaged. It was kept as prefs.kvn.unreadable.";
  const std::string keptCut = "The settings file was cut short. It was kept as prefs.kvn.unreadable.";
  struct Case {
    const std::vector<std::string>* file;
    const char* count;  // nullptr: as the file has it
    std::string message;
    std::size_t notes;
    const char* projectCaption;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {&whole, "5", damaged, 3, "Job", keptDamaged},
      {&whole, "4", damaged, 3, "Job", keptDamaged},
      {&whole, "2", damaged, 3, "Job", keptDamaged},
      {&whole, "0", damaged, 3, "Job", keptDamaged},
      {&whole, "-2", damaged, 3, "Job", keptDamaged},
      {&whole, "none", damaged, 3, "Job", keptDamaged},
      {&whole, "999999999", damaged, 3, "Job", keptDamaged},
      {&whole, "1e20", damaged, 3, "Job", keptDamaged},
      {&whole, "1e300", damaged, 3, "Job", keptDamaged},
      {&many, "122", damaged, 120, "Job", keptDamaged},
      {&many, "30", damaged, 120, "Job", keptDamaged},
      {&addedAtEnd, nullptr, damaged, 3, "Job", keptDamaged},
      {&cut, nullptr, kCutShort, 3, "Job", keptCut},
      {&cut, "1e20", damagedBeforeNotes, 0, "", keptDamaged},
      {&cut, "none", damagedBeforeNotes, 0, "", keptDamaged},
      {&cut, "999999999", damagedBeforeNotes, 0, "", keptDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count ? c.count : "the count") + " in a file of " + std::to_string(c.file->size()) +
                 " lines");
    restart();
    emptyFolder(dir / "prefs");
    auto lines = *c.file;
    if (c.count) lines[65] = c.count;
    startWithText(joinLines(lines));
    EXPECT_EQ(hs->messages, std::vector<std::string>{c.message});
    EXPECT_EQ(kv::infowindow().infopm().rows().size(), c.notes);
    EXPECT_EQ(kv::kvwindow().project().caption(), c.projectCaption);
    if (c.message == damaged) {
      EXPECT_EQ(prefsfile::compose(), c.file == &addedAtEnd ? whole : *c.file) << "saved with the right count";
    }
    hs->messages.clear();
    ASSERT_TRUE(saveprefs());
    EXPECT_EQ(hs->messages, std::vector<std::string>{c.kept});
    EXPECT_EQ(readAll(dir / "prefs" / "prefs.kvn.unreadable"), joinLines(lines));
  }
}

// A file cut anywhere after its count line, at a line end or inside a line: each line that is there whole is
// read where the whole file puts it and the rest is empty, the person is told, and the file is kept before it
// is written over. A line cut inside is not what was written and is not read; with 120 notes a cut inside
// the notes leaves more lines after them than the settings take, and these are still notes.
TEST_F(PrefsTest, WhereverAFileIsCutOnlyItsWholeLinesAreReadInTheirOwnPlaces) {
  for (const int notes : {3, 120}) {
    const auto whole = fileWithNotes(notes);
    const int b = prefsfile::kCountLine + notes;
    struct Cut {
      const char* where;
      int line;     // from 1
      bool inside;  // cut inside the line, or at its start
    };
    const std::vector<Cut> cuts = {
        {"inside the last line", b + 86, true},
        {"before the last line", b + 86, false},
        {"inside the last state", b + 74, true},
        {"before the first state", b + 70, false},
        {"inside the note pad's width", b + 69, true},
        {"before the colour scheme", b + 10, false},
        {"inside the first setting", b + 1, true},
        {"before the first setting", b + 1, false},
        {"inside the last note", b, true},
        {"before the last note", b, false},
        {"before the middle note", prefsfile::kCountLine + 1 + notes / 2, false},
        {"inside the first note", prefsfile::kCountLine + 1, true},
        {"before the first note", prefsfile::kCountLine + 1, false},
    };
    for (const Cut& c : cuts) {
      SCOPED_TRACE(std::to_string(notes) + " notes, cut " + c.where);
      const auto line = static_cast<std::size_t>(c.line - 1);
      std::string bytes = joinLines(std::vector<std::string>(whole.begin(), whole.begin() + std::ptrdiff_t(line)));
      if (c.inside) {
        ASSERT_GE(whole[line].size(), 2u);
        bytes += whole[line].substr(0, whole[line].size() / 2);
      }

      // What the file holds whole, with empty lines for the rest and as many notes as are there.
      const int wholeLines = c.line - 1;
      const int notesRead = std::clamp(wholeLines - prefsfile::kCountLine, 0, notes);
      const int settingsRead = std::max(wholeLines - b, 0);
      std::vector<std::string> expected(whole.begin(), whole.begin() + prefsfile::kCountLine);
      expected.back() = std::to_string(notesRead);
      expected.insert(expected.end(), whole.begin() + prefsfile::kCountLine,
                      whole.begin() + prefsfile::kCountLine + notesRead);
      expected.insert(expected.end(), whole.begin() + b, whole.begin() + b + settingsRead);
      expected.resize(static_cast<std::size_t>(prefsfile::kFixedLines + notesRead));
      // A missing scheme is the one of a start without settings.
      if (settingsRead < 10) expected[static_cast<std::size_t>(prefsfile::kCountLine + notesRead + 9)] = "1";
      // A missing second line of the cue-list switch leaves it as line 64 has it.
      if (settingsRead < 74) expected[static_cast<std::size_t>(prefsfile::kCountLine + notesRead + 73)] = whole[64 - 1];
      restart();
      startWithText(joinLines(expected));
      ASSERT_EQ(hs->messages, std::vector<std::string>{});
      const auto expectedRead = prefsfile::compose();

      restart();
      emptyFolder(dir / "prefs");
      startWithText(bytes);
      EXPECT_EQ(hs->messages, std::vector<std::string>{kCutShort});
      EXPECT_EQ(kv::infowindow().infopm().rows().size(), static_cast<std::size_t>(notesRead));
      EXPECT_EQ(prefsfile::compose(), expectedRead);
      EXPECT_GE(Module1::colorscheme, 1);
      EXPECT_LE(Module1::colorscheme, 5);

      hs->messages.clear();
      ASSERT_TRUE(saveprefs());
      EXPECT_EQ(hs->messages,
                std::vector<std::string>{"The settings file was cut short. It was kept as prefs.kvn.unreadable."});
      EXPECT_EQ(readAll(dir / "prefs" / "prefs.kvn.unreadable"), bytes);
    }
  }
}

// The cue-list switch is on two lines, 64 and the 74th setting after the notes. A file cut anywhere before the
// second is read from line 64, which it holds, and one that holds both from the second; either way the caption
// says what the switch is, and the next save writes that on both lines.
TEST_F(PrefsTest, TheCueListSwitchIsReadFromTheLineTheFileHoldsWhereverItIsCut) {
  const int notes = 3;
  const int b = prefsfile::kCountLine + notes;
  const auto first = static_cast<std::size_t>(64 - 1), second = static_cast<std::size_t>(b + 74 - 1);
  for (const bool on : {true, false}) {
    auto whole = fileWithNotes(notes);
    whole[first] = whole[second] = on ? "true" : "false";
    // Every line from the first note to the one after the second switch line, cut at its start and inside it;
    // then the file whole, and whole with its second line saying otherwise.
    struct Cut {
      std::size_t line;  // from 0; whole.size() for none
      bool inside;
      bool secondSaysOtherwise = false;
    };
    std::vector<Cut> cuts;
    for (std::size_t line = prefsfile::kCountLine; line <= second + 1; ++line)
      for (const bool inside : {false, true})
        if (!inside || whole[line].size() >= 2) cuts.push_back({line, inside});
    cuts.push_back({whole.size(), false});
    cuts.push_back({whole.size(), false, true});
    for (const Cut& c : cuts) {
      SCOPED_TRACE(std::string(on ? "on" : "off") + ", cut " + (c.inside ? "inside" : "before") + " line " +
                   std::to_string(c.line + 1) + (c.secondSaysOtherwise ? ", the second line saying otherwise" : ""));
      auto lines = whole;
      if (c.secondSaysOtherwise) lines[second] = on ? "false" : "true";
      std::string bytes = joinLines(std::vector<std::string>(lines.begin(), lines.begin() + std::ptrdiff_t(c.line)));
      if (c.inside) bytes += lines[c.line].substr(0, lines[c.line].size() / 2);
      restart();
      emptyFolder(dir / "prefs");
      startWithText(bytes);
      // The line the file holds whole.
      const bool held = c.line > second;
      const bool expected = TextEquals(lines[held ? second : first], "true");
      auto& pq = kv::cuswindow().pqbutt();
      EXPECT_EQ(pq.value(), expected);
      EXPECT_EQ(pq.caption(), expected ? "Do print cue list" : "Dont print cue list");
      ASSERT_TRUE(saveprefs());
      const auto saved = writtenLines();
      const std::size_t notesSaved = kv::infowindow().infopm().rows().size();
      EXPECT_EQ(saved.at(first), expected ? "true" : "false");
      EXPECT_EQ(saved.at(prefsfile::kCountLine + notesSaved + 73), expected ? "true" : "false");
    }
  }
}

TEST_F(PrefsTest, AShortFileLeavesTheRestEmptyAndTheNotePadAtItsFallbacks) {
  // Cut short after the canned notes' count: what lies before is read, the rest stays empty.
  std::vector<std::string> lines(prefsfile::kCountLine);
  lines[0] = "Studio X";
  lines[1] = "Owner";
  lines.back() = "0";
  startWithText(joinLines(lines));
  EXPECT_EQ(hs->messages, std::vector<std::string>{kCutShort});
  auto& p = kv::prefswindow();
  EXPECT_EQ(p.mystudioname().text(), "Studio X");
  EXPECT_EQ(p.myname().text(), "Owner");
  EXPECT_EQ(p.adatname().text(), "");
  EXPECT_EQ(p.St(13).caption(), "");
  EXPECT_EQ(Module1::tc, "");          // the "24" of a first start is not for a file that was read
  EXPECT_EQ(Module1::colorscheme, 1);  // the scheme a start without settings has: an empty line is none of the five
  EXPECT_EQ(Module1::at, 0);
  EXPECT_FALSE(kv::cuswindow().psrbutt().value());
  EXPECT_FALSE(kv::cuswindow().ssbutt().value());
  EXPECT_EQ(kv::noteswindow().top(), 25);
  EXPECT_EQ(kv::noteswindow().left(), 200);
  EXPECT_EQ(kv::noteswindow().height(), 200);
  EXPECT_EQ(kv::noteswindow().width(), 250);
}

TEST_F(PrefsTest, NotePadBoundsFallBackOnlyAtOrBelowTheirFloors) {
  auto lines = fixtureLines("golden_notes0.kvn");
  const std::size_t top = 66 + 66 - 1;  // b+66, b = 66
  struct Case {
    std::array<const char*, 4> stored;  // top, left, height, width
    std::array<int, 4> read;
  };
  const std::vector<Case> cases = {
      {{"0", "0", "200", "250"}, {25, 200, 200, 250}},
      {{"1", "1", "201", "251"}, {1, 1, 201, 251}},
      {{"-40", "x", "199.9", "2000.7"}, {25, 200, 200, 2000}},
  };
  for (const Case& c : cases) {
    restart();
    // A screen the widest of them fits on: keeping the window on a smaller one is a test of its own.
    hs->screen = {2400, 1600};
    for (std::size_t i = 0; i < 4; ++i) lines[top + i] = c.stored[i];
    startWithText(joinLines(lines));
    auto& n = kv::noteswindow();
    EXPECT_EQ((std::array<int, 4>{n.top(), n.left(), n.height(), n.width()}), c.read) << c.stored[0];
  }
}

TEST_F(PrefsTest, AFirstStartWithoutAFileUsesTheDesignValues) {
  LoadPrefs();
  EXPECT_EQ(hs->messages, std::vector<std::string>{
                              "There is no prefs file. Please open the prefs window and enter your information."});
  EXPECT_EQ(Module1::tc, "24");
  EXPECT_EQ(Module1::colorscheme, 1);
  EXPECT_FALSE(Module1::prefshavechanged);
  EXPECT_FALSE(fs::exists(prefsFile()));

  auto& main = kv::kvwindow();
  EXPECT_TRUE(main.visible());
  EXPECT_EQ(main.adatname().caption(), "Adat");
  EXPECT_EQ(main.zipname().caption(), "Zip disc");
  EXPECT_EQ(main.adatcost().text(), "000.00");
  EXPECT_EQ(main.hourlyrate().text(), "15.00");

  auto& p = kv::prefswindow();
  EXPECT_FALSE(p.visible());
  EXPECT_EQ(p.adatname().text(), "adat");
  EXPECT_EQ(p.zipname().text(), "Dvd");
  EXPECT_EQ(p.adatprice().text(), "08.00");
}

TEST_F(PrefsTest, AFirstStartKeepsATrackCountAlreadySet) {
  Module1::tc = "8";
  LoadPrefs();
  EXPECT_EQ(Module1::tc, "8");
}

TEST_F(PrefsTest, TheApplicationFolderIsReadOnlyWhenThePreferencesFolderHasNoFile) {
  fs::copy_file(fixture("golden_notes3.kvn"), dir / "app" / prefsfile::kFileName);
  LoadPrefs();
  EXPECT_EQ(kv::prefswindow().mystudioname().text(), "Tavish Sound Studio");

  // Saving writes the preferences folder's file, which is read from then on.
  kv::prefswindow().mystudioname().setText("Elsewhere");
  ASSERT_TRUE(saveprefs());
  EXPECT_EQ(readAll(dir / "app" / prefsfile::kFileName), readAll(fixture("golden_notes3.kvn")));
  restart();
  fs::copy_file(fixture("golden_notes3.kvn"), dir / "app" / prefsfile::kFileName);
  fs::copy_file(fixture("golden_notes0.kvn"), prefsFile());
  LoadPrefs();
  EXPECT_EQ(kv::prefswindow().St(3).caption(), "Studio name");
}

TEST_F(PrefsTest, LoadingAppliesTheSettingsToTheMainWindow) {
  startWith("golden_notes3.kvn");
  auto& main = kv::kvwindow();
  EXPECT_TRUE(main.visible());
  EXPECT_FALSE(kv::prefswindow().visible());
  EXPECT_EQ(main.countystate().caption(), "Shire");
  EXPECT_EQ(main.codezip().caption(), "Postcode");
  EXPECT_EQ(main.companyartist().caption(), "Artist");
  EXPECT_EQ(main.adatname().caption(), "Adat Tape");
  EXPECT_EQ(main.zipname().caption(), "Dvd-R");
  EXPECT_EQ(main.adatcost().text(), "08.50");
  EXPECT_EQ(main.cdcost().text(), "00.80");
  EXPECT_EQ(main.hourlyrate().text(), "25.00");
  EXPECT_EQ(kv::infowindow().infopm().listIndex(), 0);
  EXPECT_EQ(Module1::at, 17.5);
  // In stock, then warn at, item by item: 12 4, 3 5, 20 5, 0 5, 7 2.
  using namespace Module1;
  EXPECT_EQ((std::array<std::int32_t, 10>{adats, adatsc, dats, datsc, casss, casssc, cds, cdsc, zips, zipsc}),
            (std::array<std::int32_t, 10>{12, 4, 3, 5, 20, 5, 0, 5, 7, 2}));
}

TEST_F(PrefsTest, StockLevelsAreTakenAsWholeNumbers) {
  auto lines = fixtureLines("golden_notes0.kvn");
  struct Case {
    const char* text;
    std::int32_t level;
  };
  const std::vector<Case> cases = {{"12.9", 12}, {"?", 0}, {"-3.9", -3}, {"", 0}, {"7 boxes", 7}, {"9e99", INT32_MAX}};
  for (const Case& c : cases) {
    restart();
    lines[35] = c.text;
    startWithText(joinLines(lines));
    EXPECT_EQ(Module1::adats, c.level) << c.text;
    EXPECT_EQ(kv::prefswindow().adatsfield().text(), c.text);
  }
}

TEST_F(PrefsTest, NoCannedNotesMeansNoneIsChosen) {
  startWith("golden_notes0.kvn");
  EXPECT_EQ(kv::infowindow().infopm().listIndex(), -1);
}

TEST_F(PrefsTest, TheLogoPositionButtonsFollowTheStoredPosition) {
  auto lines = fixtureLines("golden_notes0.kvn");
  struct Case {
    const char* logop;
    bool tl, tc, tr;
  };
  // The buttons show what is stored, so any other word selects none of them.
  const std::vector<Case> cases = {{"left", true, false, false},
                                   {"", false, true, false},
                                   {"right", false, false, true},
                                   {"middle", false, false, false}};
  for (const Case& c : cases) {
    restart();
    lines[64] = c.logop;
    startWithText(joinLines(lines));
    auto& cus = kv::cuswindow();
    EXPECT_EQ((std::array<bool, 3>{cus.tlbutt().value(), cus.tcbutt().value(), cus.trbutt().value()}),
              (std::array<bool, 3>{c.tl, c.tc, c.tr}))
        << c.logop;
    EXPECT_EQ(Module1::logop, c.logop);
  }
}

TEST_F(PrefsTest, TheHighlightButtonFollowsTheStoredSwitch) {
  auto lines = fixtureLines("golden_notes0.kvn");
  struct Case {
    const char* hilight;
    const char* caption;
    bool pressed;
  };
  const std::vector<Case> cases = {{"yes", "Hilight ON", true},
                                   {"no", "Hilight OFF", false},
                                   {"", "Hilight OFF", false},
                                   {"true", "Hilight OFF", false}};
  for (const Case& c : cases) {
    restart();
    lines[26] = c.hilight;
    startWithText(joinLines(lines));
    EXPECT_EQ(kv::prefswindow().hilightbutton().caption(), c.caption) << c.hilight;
    EXPECT_EQ(kv::prefswindow().hilightbutton().value(), c.pressed) << c.hilight;
  }
}

TEST_F(PrefsTest, AMissingLogoIsReportedAndForgotten) {
  const fs::path logo = dir / "logo.png";
  writeAll(logo, "picture");
  auto lines = fixtureLines("golden_notes0.kvn");
  struct Case {
    std::string path;
    bool present;
  };
  const std::vector<Case> cases = {{logo.string(), true}, {(dir / "gone.png").string(), false}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    restart();
    lines[62] = c.path;
    startWithText(joinLines(lines));
    EXPECT_EQ(kv::cuswindow().thepath().text(), c.path);  // the customise window still shows what was stored
    if (c.present) {
      EXPECT_TRUE(hs->messages.empty());
      EXPECT_EQ(hs->beeps, 0);
      EXPECT_EQ(Module1::path, c.path);
    } else {
      EXPECT_EQ(hs->messages, std::vector<std::string>{"Can't find the logo!"});
      EXPECT_EQ(hs->beeps, 1);
      EXPECT_EQ(Module1::path, "");
      EXPECT_EQ(prefsfile::compose()[62], "");
    }
  }
}

// A file that exists but cannot be read starts the program as without one, and is copied to
// "prefs.kvn.unreadable" before the first write over it (at quit, or when the settings are saved), so that nothing it
// held is lost.
TEST_F(PrefsTest, AFileThatCannotBeReadIsKeptBeforeItIsWrittenOver) {
  const fs::path corpus = fs::path(KV_TEST_DATA) / "prefs-corpus";
  std::vector<std::string> cutShort = fixtureLines("golden_notes0.kvn");
  cutShort.resize(prefsfile::kCountLine - 1);
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"too large",
       [](const fs::path& p) {
         writeAll(p, "x");
         fs::resize_file(p, prefsfile::kMaxFileBytes + 1);
       }},
      {"empty", [](const fs::path& p) { writeAll(p, ""); }},
      {"ending before the canned notes' count", [&](const fs::path& p) { writeAll(p, joinLines(cutShort)); }},
      {"NUL bytes", [&](const fs::path& p) { fs::copy_file(corpus / "nul-bytes.kvn", p); }},
      {"binary bytes without a NUL", [&](const fs::path& p) { fs::copy_file(corpus / "binary-bytes.kvn", p); }},
      {"UTF-16", [&](const fs::path& p) { fs::copy_file(corpus / "utf16-settings.kvn", p); }},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    fs::remove_all(dir / "prefs");
    fs::create_directory(dir / "prefs");
    c.make(prefsFile());
    const bool pipe = fs::is_fifo(prefsFile());
    const std::string before = pipe ? std::string() : readAll(prefsFile());

    LoadPrefs();
    EXPECT_EQ(hs->messages,
              std::vector<std::string>{"prefs.kvn Was nil in loadprefs. Please report this to me. Thanks, Tavish."});
    EXPECT_TRUE(kv::kvwindow().visible());
    EXPECT_EQ(Module1::tc, "24");
    EXPECT_EQ(Module1::colorscheme, 1);

    kv::prefswindow().mystudioname().setText("Changed");
    Module1::prefshavechanged = true;
    EXPECT_TRUE(saveprefsonquit());
    EXPECT_EQ(hs->messages.back(), "The settings file could not be read. It was kept as prefs.kvn.unreadable.");
    const fs::path kept = dir / "prefs" / "prefs.kvn.unreadable";
    if (pipe)
      EXPECT_TRUE(fs::is_fifo(kept));
    else
      EXPECT_TRUE(readAll(kept) == before);
    EXPECT_EQ(writtenLines().at(0), "Changed");
    EXPECT_FALSE(Module1::prefshavechanged);

    // Said once: the file is the program's own from then on.
    hs->messages.clear();
    ASSERT_TRUE(saveprefs());
    EXPECT_TRUE(hs->messages.empty());
    EXPECT_FALSE(fs::exists(dir / "prefs" / "prefs.kvn.unreadable-2"));
  }
}

// A file that ends after the canned notes' count but before its last line is read as far as it goes: each
// line that is there lands where the whole file puts it, the person is told, and the file is kept before the
// first write over it.
TEST_F(PrefsTest, AFileCutShortIsReadAsFarAsItGoesAndKeptBeforeItIsWrittenOver) {
  const fs::path corpus = fs::path(KV_TEST_DATA) / "prefs-corpus";
  const auto whole = fixtureLines("golden_notes3.kvn");
  const int notes = 3;
  // Lines lost at the end: inside the last settings (fewer than the notes, too), every setting after the
  // notes, and the notes as well.
  for (const std::size_t lost : {1, 3, 5, 40, 86, 88, 89}) {
    SCOPED_TRACE(std::to_string(lost) + " lines lost");
    restart();
    fs::remove_all(dir / "prefs");
    fs::create_directory(dir / "prefs");
    const std::vector<std::string> kept(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(lost));
    if (lost == 5)
      fs::copy_file(corpus / "cut-in-last-settings.kvn", prefsFile());
    else
      writeAll(prefsFile(), joinLines(kept));
    const std::string before = readAll(prefsFile());
    ASSERT_EQ(splitLines(decodeText(before)), kept);

    LoadPrefs();
    EXPECT_EQ(hs->messages, std::vector<std::string>{kCutShort});
    const auto& rows = kv::infowindow().infopm().rows();
    EXPECT_EQ(rows,
              std::vector<std::string>(whole.begin() + prefsfile::kCountLine,
                                       whole.begin() + prefsfile::kCountLine +
                                           std::min<std::ptrdiff_t>(notes, std::ssize(kept) - prefsfile::kCountLine)));
    const auto read = prefsfile::compose();
    // The count line written is the notes' count as read.
    if (kept.size() > static_cast<std::size_t>(prefsfile::kCountLine)) {
      EXPECT_EQ(read.at(kept.size() - 1), kept.back()) << "the last line that is there is in its own place";
    }
    EXPECT_EQ(kv::kvwindow().project().caption(), lost < 86 ? "Job" : "");
    EXPECT_FALSE(Module1::prefshavechanged);

    hs->messages.clear();
    ASSERT_TRUE(saveprefs());
    EXPECT_EQ(hs->messages,
              std::vector<std::string>{"The settings file was cut short. It was kept as prefs.kvn.unreadable."});
    EXPECT_EQ(readAll(dir / "prefs" / "prefs.kvn.unreadable"), before);
    EXPECT_EQ(writtenLines(), read);
  }
}

// Only the file that could not be read is kept: one read from the application folder is not the one written.
TEST_F(PrefsTest, AnUnreadableFileInTheApplicationFolderIsLeftWhereItIs) {
  writeAll(dir / "app" / prefsfile::kFileName, "");
  LoadPrefs();
  ASSERT_EQ(hs->messages.size(), 1u);
  hs->messages.clear();
  ASSERT_TRUE(saveprefs());
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_EQ(readAll(dir / "app" / prefsfile::kFileName), "");
  EXPECT_EQ(writtenLines().size(), static_cast<std::size_t>(prefsfile::kFixedLines));
}

TEST_F(PrefsTest, QuittingWritesOnlyChangedSettings) {
  startWith("golden_notes0.kvn");
  fs::remove(prefsFile());
  saveprefsonquit();
  EXPECT_FALSE(fs::exists(prefsFile()));
  Module1::prefshavechanged = true;
  saveprefsonquit();
  EXPECT_TRUE(fs::exists(prefsFile()));
  EXPECT_FALSE(Module1::prefshavechanged);
}

TEST_F(PrefsTest, AFailedWriteKeepsTheChangeFlagAndTheWindow) {
  writeAll(dir / "plainfile", "");
  fs::create_directories(dir / "taken" / prefsfile::kFileName);
  // The system's reason, on a line of its own, when a write failed; none when there was no folder to write to.
  const std::vector<std::pair<fs::path, std::string>> folders = {
      {dir / "plainfile" / "below", "Warning, prefs not saved\rNot a directory"},
      {dir / "taken", "Warning, prefs not saved\rIs a directory"},
      {fs::path(), "Warning, prefs not saved"},
  };
  for (const auto& [folder, message] : folders) {
    SCOPED_TRACE(folder.string());
    hs->prefsDir = folder;
    hs->messages.clear();
    hs->beeps = 0;
    kv::prefswindow().show();
    Module1::prefshavechanged = true;
    EXPECT_FALSE(saveprefs());
    EXPECT_EQ(hs->messages, std::vector<std::string>{message});
    EXPECT_EQ(hs->beeps, 1);
    EXPECT_TRUE(Module1::prefshavechanged);
    EXPECT_TRUE(kv::prefswindow().visible());
  }
}

TEST_F(PrefsTest, ASuccessfulWriteHidesThePreferencesAndClearsTheFlag) {
  kv::prefswindow().show();
  Module1::prefshavechanged = true;
  ASSERT_TRUE(saveprefs());
  EXPECT_FALSE(kv::prefswindow().visible());
  EXPECT_FALSE(Module1::prefshavechanged);
  EXPECT_EQ(writtenLines().size(), static_cast<std::size_t>(prefsfile::kFixedLines));
  // Written through a temporary file that is renamed over the old one: nothing else is left behind.
  ASSERT_TRUE(saveprefs());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "prefs"), fs::directory_iterator()), 1);
}

// A value holding a line break would push every later line out of place.
TEST_F(PrefsTest, LineBreaksInValuesNeverSplitALine) {
  auto& p = kv::prefswindow();
  p.St(3).setCaption("Studio\rname");
  p.St(13).setCaption("Site");
  kv::kvwindow().project().setCaption("Pro\r\nject");
  kv::infowindow().infopm().addRow("two\nlines");
  Module1::path = "odd\rpath";
  Module1::hilight = "ye\ns";
  ASSERT_TRUE(saveprefs());

  const auto lines = writtenLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(prefsfile::kFixedLines + 1));
  EXPECT_EQ(lines[62], "odd path");
  EXPECT_EQ(lines[66], "two lines");
  EXPECT_EQ(lines[67], "Pro ject");
  EXPECT_EQ(lines[67 + 75], "Studio name");
  EXPECT_EQ(lines.back(), "Site");

  restart();
  startWithText(joinLines(lines));
  EXPECT_EQ(kv::prefswindow().St(13).caption(), "Site");
  EXPECT_EQ(kv::infowindow().infopm().rows(), std::vector<std::string>{"two lines"});
}

// Bytes that no text holds make a file unreadable, so no value may bring them in: a pasted control character
// is written as a space, and the file reads back without a word. Tabs stay.
TEST_F(PrefsTest, ControlCharactersInValuesAreWrittenAsSpaces) {
  kv::prefswindow().mystudioname().setText("Studio\x01\x1b\x7fOne");
  kv::prefswindow().myname().setText("Tab\there");
  kv::infowindow().infopm().addRow("Note\x08");
  ASSERT_TRUE(saveprefs());
  const auto lines = writtenLines();
  EXPECT_EQ(lines[0], "Studio   One");
  EXPECT_EQ(lines[1], "Tab\there");
  EXPECT_EQ(lines[prefsfile::kCountLine], "Note ");

  restart();
  startWithText(joinLines(lines));
  EXPECT_TRUE(hs->messages.empty());
  EXPECT_EQ(kv::prefswindow().mystudioname().text(), "Studio   One");
  EXPECT_EQ(kv::prefswindow().myname().text(), "Tab\there");
}

TEST_F(PrefsTest, TheTaxRateIsWrittenAsTheRate) {
  auto& field = kv::prefswindow().addtaxfield();
  field.setFocus();
  field.setText("17.5");
  kv::prefswindow().abnfield().setFocus();
  ASSERT_EQ(Module1::at, 17.5);
  ASSERT_TRUE(saveprefs());
  EXPECT_EQ(writtenLines().at(46), "17.5");
  EXPECT_EQ(Module1::at, 17.5);

  restart();
  Module1::at = 12.25;
  ASSERT_TRUE(saveprefs());
  const auto lines = writtenLines();
  restart();
  startWithText(joinLines(lines));
  EXPECT_EQ(Module1::at, 12.25);
}

}  // namespace
}  // namespace kv::testing
