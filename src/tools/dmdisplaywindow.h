#pragma once
// The help viewer: the topics of the help folder in a popup, the chosen topic's text and, when it has one,
// its picture beside the text. Shown modally; Exit closes it, so every showing starts afresh at the first
// topic.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/graphics.h"
#include "platform/window.h"

namespace kv::win {

class DMDisplayWindow final : public Window {
 public:
  // Fills the popup from the help folder's "Topic List" and chooses the first topic.
  void getTopics();
  // Works out the size the picture is shown at and sizes the canvas to it.
  void scalePicture();

  void Activate() override;
  void Open() override;

  void PopupMenu1_Change();
  void Canvas2_Paint();
  void PushButton2_Action();  // Print
  void PushButton1_Action();  // Exit

  StaticText& StaticText1() { return get<StaticText>("StaticText1"); }
  PopupMenu& PopupMenu1() { return get<PopupMenu>("PopupMenu1"); }
  EditField& EditField1() { return get<EditField>("EditField1"); }
  Canvas& Canvas2() { return get<Canvas>("Canvas2"); }
  GroupBox& GroupBox1() { return get<GroupBox>("GroupBox1"); }
  PushButton& PushButton2() { return get<PushButton>("PushButton2"); }
  PushButton& PushButton1() { return get<PushButton>("PushButton1"); }

  std::string theTopic;
  std::shared_ptr<Picture> thePicture;
  int destW = 0, destH = 0;
  std::optional<std::filesystem::path> projectFolder;

 private:
  friend class WindowSlot<DMDisplayWindow>;
  DMDisplayWindow();
};

}  // namespace kv::win

namespace kv {

// The help viewer, built afresh on the first use after it was closed.
win::DMDisplayWindow& DMDisplayWindow();

namespace help {

inline constexpr const char* kSuffix = ".dmfd";
inline constexpr const char* kTopicList = "Topic List";
inline constexpr const char* kPictureSuffix = ".dmgr";

// The help folder: in the first of the places the platform searches that holds one, the last item (by
// name) whose name ends ".dmfd".
std::optional<std::filesystem::path> findHelpFolder();
// The topics of a "Topic List" file's text, in order. A line that would name a file outside the folder (a
// path separator, "." or "..") is no topic; an empty list is one topic with an empty name.
std::vector<std::string> topicsOf(const std::string& listText);
// A picture's shown size: fitted into the box, never enlarged, keeping its proportions.
Size fittedSize(int pictureWidth, int pictureHeight, int boxWidth, int boxHeight);

}  // namespace help

}  // namespace kv
