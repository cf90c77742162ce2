#include "printing/windowprints.h"

#include "app/module1.h"
#include "app/surewindow.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "printing/songpages.h"
#include "session/kvwindow.h"

namespace kv {

namespace {

bool answeredYes(const std::string& question) {
  auto& sure = kv::surewindow();
  sure.StaticText1().setCaption(question);
  Module1::sure = "no";
  sure.showModal();
  return TextEquals(Module1::sure, "yes");
}

}  // namespace

void printeverysong(const std::string& question, const std::function<void(Graphics*)>& print) {
  if (!answeredYes(question)) return;
  const auto page = services().printerDialog();
  const int sid = Module1::sid;
  auto& w = kv::kvwindow();
  bool printed = false;
  for (int i = 0; i < Module1::kSongs; ++i) {
    Module1::sid = i;
    if (w.realTitle(i).empty()) continue;
    if (!page) {
      print(nullptr);
      break;
    }
    if (printed) page->nextPage();
    print(page.get());
    printed = true;
  }
  Module1::sid = sid;
}

void printmidisong() {
  if (const auto page = services().printerDialog()) printmidi(page.get());
}

void printmidiall() {
  printeverysong("Print midi data for all songs?", [](Graphics* g) { printmidi(g); });
}

void printpeoplesong() { printnames("People List", services().printerDialog().get()); }

void printpeopleall() {
  printeverysong("Print the names in all songs?", [](Graphics* g) { printnames("People List", g); });
}

void printlyricssong() {
  if (const auto page = services().printerDialog())
    printlyrics(kv::kvwindow().realTitle(Module1::sid), page.get(), Module1::sid);
}

void printlyricsall() {
  if (!answeredYes("Print the lyrics of all songs?")) return;
  if (const auto page = services().printerDialog()) printallsongs(page.get());
}

void printplayers(int from, int to) {
  if (const auto page = services().printerDialog()) printplayerbase(from, to, page.get());
}

}  // namespace kv
