/*
 * Describes the dialog as data, which the window's constructor applies and builds. The control
 * names are the keys that ChangedOnDisk's accessors look up, so a name changed here must change
 * there too.
 */
#include "app/changedondisk_design.h"

#include <utility>

namespace kv::win {

namespace {

const Font kTimes14{"times", 14};

}  // namespace

WindowDesign ChangedOnDiskDesign() {
  return dialogDesign("Changed on Disk", Frame::ModalDialog, {300, 240, 440, 150}, Color::hex(0xADADAD));
}

std::vector<ControlDesign> ChangedOnDiskControls() {
  DesignRows rows;
  rows.add(Kind::Canvas, "Canvas1", -1, {13, 13, 46, 46});
  // The text ends at 70 + 356 = 426, in line with the right edge of Cancel at 326 + 100.
  rows.add(Kind::StaticText, "StaticText1", -1, {70, 13, 356, 80}, "", kTimes14);
  // Writing over the other version is never what Return or Escape does.
  rows.add(Kind::PushButton, "WriteOver", -1, {70, 108, 100, 25}, "Write Over", kTimes14);
  rows.add(Kind::PushButton, "SaveAs", -1, {200, 108, 100, 25}, "Save As...", kTimes14);
  rows.add(Kind::PushButton, "Cancel", -1, {326, 108, 100, 25}, "Cancel", {"times", 14, true}).setDefaultAndCancel();
  return std::move(rows.rows);
}

}  // namespace kv::win
