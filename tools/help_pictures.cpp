// Draws the pictures of the shipped help: the program's own windows, filled with a made-up studio and
// session, rendered on Qt's offscreen platform and written as "<topic>.dmgr" (PNG content) into the help
// folder, where the help viewer shows each beside its topic.
//
//   help_pictures [help folder]
//       writes into the given folder, by default the source's "data/Kestrovane Help.dmfd"
//
// Run it by hand from the build folder after a window's look has changed, look at each picture, and commit
// them. It works in a scratch home of its own, so it neither reads nor writes a studio's settings or diary.
#include <QImage>
#include <QRect>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/module1.h"
#include "app/startup.h"
#include "platform/application.h"
#include "platform/qt/qtapp.h"
#include "platform/qt/qtrender.h"
#include "platform/textfile.h"
#include "prefs/prefsfile.h"
#include "prefs/prefswindow.h"
#include "scratch_home.h"
#include "session/kvwindow.h"
#include "songs/lbwindow.h"
#include "tools/dmdisplaywindow.h"
#include "tools/dwindow.h"
#include "tools/noteswindow.h"

namespace {

namespace fs = std::filesystem;

void set(kv::EditField& f, const std::string& text) { f.setText(text); }

// The studio's details as its owner types them into the preferences, saved as the prefs file that the
// program then starts with.
void writeStudioPrefs() {
  // What a first start without a prefs file sets up.
  kv::Module1::tc = "24";
  kv::Module1::colorscheme = 1;
  auto& p = kv::prefswindow();
  set(p.mystudioname(), "Harbour Sound");
  set(p.myname(), "Tavish Vesk");
  set(p.mystreet(), "12 Harbour Road");
  set(p.mycity(), "Portree");
  set(p.mycounty(), "Isle of Skye");
  set(p.mycode(), "IV51 9XX");
  set(p.mycountry(), "UK");
  set(p.myphone(), "01478 555 010");
  set(p.mymobile(), "07700 900 123");
  set(p.myemail(), "studio@example.com");
  set(p.mywebsite(), "www.example.com");
  set(p.hourlyrate(), "25.00");
  set(p.addtext(), "Payment within 14 days, please.");
  set(p.cdname(), "CD-R");
  set(p.cdprice(), "0.80");
  set(p.zipname(), "USB stick");
  set(p.zipprice(), "6.50");
  // Stock in hand: none of the old tape formats any more.
  for (auto* f : {&p.adatsfield(), &p.datsfield(), &p.casssfield()}) set(*f, "0");
  set(p.cdsfield(), "45");
  set(p.zipsfield(), "12");
  const fs::path folder = kv::services().prefsFolder();
  std::ofstream(folder / kv::prefsfile::kFileName, std::ios::binary) << kv::joinLines(kv::prefsfile::compose());
}

// A day and a half of recording for a band's EP.
void fillSession() {
  auto& w = kv::kvwindow();
  set(w.projectname(), "Harbour Lights EP");
  set(w.companyname(), "The Low Tide");
  set(w.clientname(), "Mara Quinn");
  set(w.clientstreet(), "4 Quay Street");
  set(w.clientcity(), "Inverness");
  set(w.clientcounty(), "Highland");
  set(w.clientcode(), "IV1 1QY");
  set(w.clientcountry(), "UK");
  set(w.clientphone(), "555 214");
  set(w.clientemail(), "mara@example.org");
  set(w.clientwebsite(), "www.example.org");
  const struct {
    const char *date, *start, *stop;
  } days[] = {{"12/03/26", "10:00", "18:30"}, {"13/03/26", "10:00", "14:15"}};
  for (int i = 0; i < 2; ++i) {
    set(w.date1(i), days[i].date);
    set(w.starttime1(i), days[i].start);
    set(w.stoptime1(i), days[i].stop);
  }
  const struct {
    const char *title, *length;
  } songs[] = {{"Harbour Lights", "04.12"}, {"Low Tide", "03.48"}, {"North Wind", "05.03"}, {"Slipway", "03.31"}};
  for (int i = 0; i < 4; ++i) {
    set(w.songtitle(i), songs[i].title);
    set(w.songlen(i), songs[i].length);
  }
  set(w.cdcount(), "4");
  set(w.zipcount(), "1");
  w.calculatehoursbutton().click();
  w.calculatestudiotime().click();
  // The stopwatch has counted the splash's seconds.
  w.resetbutt().click();
}

void fillTrackSheet() {
  // The effects used on the first song, in the grid under the prefs' effects names.
  const char* fx[][3] = {{"Plate", "Decay", "2.4 s"}, {"Slap", "Delay", "90 ms"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) kv::Module1::fxdata[r][c + 1][0] = fx[r][c];
  auto& t = kv::lbwindow();
  t.show();
  const char* cues[][2] = {{"00.00", "Count-in"},  {"00.08", "Verse 1"}, {"00.52", "Chorus"},
                           {"01.20", "Verse 2"},   {"02.04", "Chorus"},  {"02.46", "Middle eight"},
                           {"03.18", "Chorus x2"}, {"04.02", "Ring out"}};
  for (int i = 0; i < 8; ++i) {
    set(t.clock(i), cues[i][0]);
    set(t.qt(i), cues[i][1]);
  }
  const char* facts[] = {"96", "D", "4/4", "25 fps"};
  for (int i = 0; i < 4; ++i) set(t.info(i), facts[i]);
  const char* tracks[] = {"Kick",  "Snare", "Hats",   "OH L",   "OH R",     "Toms",    "Bass DI", "Bass amp",
                          "Gtr 1", "Gtr 2", "Keys L", "Keys R", "Lead vox", "Vox dbl", "BV 1",    "BV 2"};
  for (int i = 0; i < 16; ++i) set(t.t(i), tracks[i]);
  set(t.scfield(), "Capo 2 on the acoustic. Lead vocal comp from takes 3 and 5.");
}

void fillDiary() {
  auto& d = kv::Dwindow();
  d.show();
  d.monthup().setListIndex(2);
  d.dayup().setListIndex(13);
  const std::vector<std::pair<int, const char*>> lines = {{0, "10:00 The Low Tide - vocals, Harbour Lights"},
                                                          {1, "Engineer: Tavish"},
                                                          {3, "12:30 Lunch"},
                                                          {6, "14:00 Mix North Wind"},
                                                          {7, "Bring the reference CD-R"},
                                                          {12, "19:00 Rehearsal room: Sea Glass"}};
  for (const auto& [line, text] : lines) set(d.textfield(line), text);
}

void fillNotePad() {
  auto& n = kv::noteswindow();
  n.show();
  // Resized upright, as the help's picture box is, so that the whole note shows in its picture.
  n.setBounds({n.left(), n.top(), 240, 360});
  set(n.notefield(),
      "Harbour Lights EP\r\rRe-amp Gtr 2 on Low Tide before the mix.\rMara wants a radio edit of North Wind "
      "(under 3:30).\rMasters on CD-R and USB stick.");
}

// The viewer draws a topic's picture in a box of 204 by 307 pixels, shrunk to fit; a whole window would
// shrink past reading. So each picture is the part of its window that the topic speaks of, at most 240 by 360
// pixels: drawn at least 0.85 of its size, its captions still read.
bool write(kv::Window& w, const fs::path& folder, const std::string& topic, const QRect& part) {
  const fs::path file = folder / (topic + kv::help::kPictureSuffix);
  const QImage whole = kv::qt::renderWindow(w);
  if (whole.isNull() || !whole.rect().contains(part) || !whole.copy(part).save(QString::fromStdString(file), "PNG")) {
    std::fprintf(stderr, "could not write %s\n", file.c_str());
    return false;
  }
  std::printf("%s\n", file.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path(KV_HELP_SOURCE);
  if (!fs::is_directory(folder)) {
    std::fprintf(stderr, "no help folder at %s\n", folder.c_str());
    return 1;
  }
  const fs::path home = kvbench::scratchHome("kv-help-pictures");
  if (home.empty()) {
    std::fprintf(stderr, "no scratch folder\n");
    return 1;
  }
  int qtArgc = 1;
  kv::qt::QtRuntime runtime(qtArgc, argv);
  writeStudioPrefs();
  kv::Application::instance().reset();
  kv::Module1::reset();
  kv::startProgram();
  // The event loop's first act in the program: today's date, the day names, the splash (which waits out
  // its few seconds on screen) and the pick lists.
  kv::app().launched({});

  fillSession();
  // The client block, the rates and the first stock rows.
  bool ok = write(kv::kvwindow(), folder, "The main window", QRect(538, 0, 240, 360));
  fillTrackSheet();
  // The song's cue points and facts, and its first tracks.
  ok = write(kv::lbwindow(), folder, "Track sheet", QRect(0, 0, 240, 320)) && ok;
  fillDiary();
  // The month and the day, and the day's lines under am, pm and late.
  ok = write(kv::Dwindow(), folder, "Session diary", QRect(14, 10, 240, 360)) && ok;
  fillNotePad();
  ok = write(kv::noteswindow(), folder, "Note pad", QRect(0, 0, 240, 360)) && ok;
  kv::prefswindow().show();
  // The studio's details, which the invoice heading takes.
  ok = write(kv::prefswindow(), folder, "Preferences", QRect(28, 70, 240, 360)) && ok;

  kv::Application::instance().reset();
  std::error_code ec;
  fs::remove_all(home, ec);
  return ok ? 0 : 1;
}
