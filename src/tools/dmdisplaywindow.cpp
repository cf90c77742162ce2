#include "tools/dmdisplaywindow.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "app/module1.h"
#include "platform/services.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "printing/textpages.h"
#include "session/kvwindow.h"
#include "tools/dmdisplaywindow_design.h"

namespace kv {

namespace {
WindowSlot<win::DMDisplayWindow> slot;

namespace fs = std::filesystem;

// A topic's text is a page or two; anything near this size is not one.
constexpr std::size_t kMaxTopicBytes = std::size_t{4} << 20;

}  // namespace

win::DMDisplayWindow& DMDisplayWindow() { return slot.get(); }

namespace help {

std::optional<fs::path> findHelpFolder() {
  for (const fs::path& folder : services().dataFolders()) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) continue;
    std::optional<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
      const std::string name = e.path().filename().string();
      if (Len(name) < 5 || !TextEquals(Right(name, 5), kSuffix)) continue;
      // The listing's order is the file system's own; by name, the choice between two is the same on
      // every machine.
      if (!found || e.path().filename() > found->filename()) found = e.path();
    }
    if (found) return found;
  }
  return std::nullopt;
}

std::vector<std::string> topicsOf(const std::string& listText) {
  std::vector<std::string> lines = splitLines(listText);
  if (lines.empty()) lines.emplace_back();
  std::vector<std::string> topics;
  for (std::string& line : lines) {
    // A topic names a file inside the help folder; nothing else is read through the list.
    if (line.find('/') != std::string::npos || line == "." || line == "..") continue;
    topics.push_back(std::move(line));
  }
  return topics;
}

Size fittedSize(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {0, 0};
  const double rw = static_cast<double>(boxWidth) / pictureWidth;
  const double rh = static_cast<double>(boxHeight) / pictureHeight;
  const double factor = (rw > 1 && rh > 1) ? 1.0 : std::min(rw, rh);
  return {static_cast<int>(std::lround(pictureWidth * factor)), static_cast<int>(std::lround(pictureHeight * factor))};
}

}  // namespace help

}  // namespace kv

namespace kv::win {

DMDisplayWindow::DMDisplayWindow() : Window("DMDisplayWindow") {
  applyDesign(*this, DMDisplayWindowDesign());
  build(*this, DMDisplayWindowControls());
  PopupMenu1().Change = [this] { PopupMenu1_Change(); };
  Canvas2().Paint = [this] { Canvas2_Paint(); };
  PushButton2().Action = [this] { PushButton2_Action(); };
  PushButton1().Action = [this] { PushButton1_Action(); };
}

void DMDisplayWindow::Open() {
  projectFolder = help::findHelpFolder();
  getTopics();
}

void DMDisplayWindow::getTopics() {
  if (!projectFolder) return;
  // A folder that is a file, or holds no readable list, leaves the list empty.
  if (const auto bytes = readFileBytes(*projectFolder / help::kTopicList, kMaxTopicBytes)) {
    PopupMenu1().deleteAllRows();
    for (std::string& topic : help::topicsOf(decodeText(*bytes))) PopupMenu1().addRow(std::move(topic));
  }
  if (PopupMenu1().listCount() > 0) PopupMenu1().setListIndex(0);
}

void DMDisplayWindow::scalePicture() {
  if (!thePicture) return;
  const Size s = help::fittedSize(thePicture->width(), thePicture->height(), GroupBox1().width(), GroupBox1().height());
  destW = s.width;
  destH = s.height;
  Canvas2().setBounds({Canvas2().left(), Canvas2().top(), destW, destH});
}

void DMDisplayWindow::PopupMenu1_Change() {
  EditField1().setText("");
  if (!projectFolder) return;
  const std::string topic = PopupMenu1().text();
  const fs::path topicFile = *projectFolder / topic;
  const fs::path pictureFile = *projectFolder / (topic + help::kPictureSuffix);
  std::error_code ec;
  const Rect t = EditField1().bounds();
  if (fs::exists(pictureFile, ec)) {
    thePicture = services().openPicture(pictureFile);
    scalePicture();
    EditField1().setBounds({230, t.top, width() - 245, t.height});
    Canvas2().setVisible(true);
  } else {
    EditField1().setBounds({15, t.top, width() - 30, t.height});
    Canvas2().setVisible(false);
  }
  // A topic whose file cannot be read shows nothing and leaves the topic last shown as it was.
  if (topic.empty() || !fs::is_regular_file(topicFile, ec)) return;
  const auto bytes = readFileBytes(topicFile, kMaxTopicBytes);
  if (!bytes) return;
  // The multi-line field turns every line end into the program's line break.
  EditField1().setText(decodeText(*bytes));
  EditField1().scrollToTop();
  Canvas2().paint();
  refresh();
  theTopic = PopupMenu1().text();
}

void DMDisplayWindow::Canvas2_Paint() {
  if (thePicture) Canvas2().drawPicture(thePicture, 0, 0, destW, destH);
}

void DMDisplayWindow::Activate() {
  if (auto c = kv::kvwindow().backColor()) setBackColor(*c);
  StaticText1().setTextColor(Module1::label);
}

void DMDisplayWindow::PushButton2_Action() {
  const StyledText text = styledTextOf(EditField1());
  std::shared_ptr<Graphics> page = services().printerDialog();
  if (page) printhelptopic(page.get(), theTopic, text);
  endPrint(page);
}

void DMDisplayWindow::PushButton1_Action() { close(); }

}  // namespace kv::win
