// Draws the pictures of the shipped help: the program's own windows, filled with a made-up studio and
// session, rendered on Qt's offscreen platform and written as "<topic>.dmgr" (PNG content) into the help
// folder, where the help viewer shows each beside its topic.
//
//   help_pictures [help folder]
//       writes into the given folder, by default the source's "data/Kestrovane Help.dmfd"
//
// Run it by hand from the build folder after a window's look has changed, look at each picture, and commit
// them. It works in a scratch home of its own, so it neither reads nor writes a studio's settings or diary.
#include "help_pictures.h"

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
#include "tools/dmdisplaywindow.h"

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

// Each picture is the part of its window that the topic speaks of, its edges between controls, and small
// enough that the viewer draws it near its own size.
bool write(const kv::testing::HelpPicture& picture, const fs::path& folder) {
  const fs::path file = folder / (picture.topic + kv::help::kPictureSuffix);
  const kv::Rect r = kv::testing::onWholeControls(picture.window, picture.part);
  const QRect part(r.left, r.top, r.width, r.height);
  const kv::Size box = kv::testing::kHelpPictureBox;
  const double least = kv::testing::kHelpPictureLeastScale;
  if (part != QRect(picture.part.left, picture.part.top, picture.part.width, picture.part.height))
    std::fprintf(stderr, "%s: the part cut controls; drawn from %d,%d %dx%d\n", picture.topic.c_str(), part.x(),
                 part.y(), part.width(), part.height());
  if (part.isEmpty() || part.width() * least > box.width || part.height() * least > box.height) {
    std::fprintf(stderr, "%s: the part %dx%d is empty or too large\n", picture.topic.c_str(), part.width(),
                 part.height());
    return false;
  }
  const QImage whole = kv::qt::renderWindow(picture.window);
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

  bool ok = true;
  for (const kv::testing::HelpPicture& picture : kv::testing::setUpHelpPictures()) ok = write(picture, folder) && ok;

  kv::Application::instance().reset();
  std::error_code ec;
  fs::remove_all(home, ec);
  return ok ? 0 : 1;
}
