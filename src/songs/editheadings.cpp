#include "songs/editheadings.h"

#include "app/module1.h"
#include "platform/design.h"
#include "session/kvwindow.h"
#include "songs/songsheet.h"

namespace kv {

namespace {
WindowSlot<win::editheadings> slot;
}  // namespace

win::editheadings& editheadings() { return slot.get(); }

}  // namespace kv

namespace kv::win {

namespace {

// One field for each of a grid's columns.
constexpr int kFields = songs::kGridColumns;

}  // namespace

editheadings::editheadings() : Window("editheadings") {
  applyDesign(*this, dialogDesign("Edit midi headings", Frame::MovableModal, {0, 155, 800, 75}, kWhite));
  setSizeLimits(800, 75, 800, 75);
  DesignRows rows;
  // The unit or device column takes 10 characters, the program 12, each parameter and setting 7: the
  // MIDI sheet prints the first 7 of every heading.
  rows.add(Kind::EditField, "field", 0, {5, 6, 90, 25}).limit = 10;
  rows.add(Kind::EditField, "field", 1, {99, 6, 105, 25}).limit = 12;
  for (int i = 2; i < kFields; ++i) rows.add(Kind::EditField, "field", i, {208 + 59 * (i - 2), 6, 55, 25}).limit = 7;
  ControlDesign& note = rows.add(Kind::StaticText, "lb", -1, {7, 37, 551, 20});
  note.text = "10 chars    12 chars      7 chars each..  Only the 1st 7 print.";
  note.font = "Courier";
  note.size = 14;
  ControlDesign& done = rows.add(Kind::PushButton, "Donebutt", -1, {617, 42, 69, 25});
  done.text = "Done";
  done.isDefault = true;
  done.isCancel = true;
  build(*this, rows.rows);
  for (int i = 0; i < kFields; ++i) field(i).TextChange = [this, i] { field_TextChange(i); };
  Donebutt().Action = [this] { Donebutt_Action(); };
}

void editheadings::Open() { setTop(155); }

void editheadings::Activate() {
  for (int i = 0; i < kFields; ++i) {
    field(i).setTextColor(Module1::inputtext);
    field(i).setBackColor(Module1::inputcell);
    // Put there as typing would, so the settings count as changed by every opening.
    field(i).setTextAndRaise(opener ? opener->heading(i) : field(i).text());
  }
  if (auto c = kv::kvwindow().backColor()) setBackColor(*c);
  lb().setTextColor(Module1::label);
}

void editheadings::field_TextChange(int) { Module1::prefshavechanged = true; }

void editheadings::Donebutt_Action() { hide(); }

}  // namespace kv::win
