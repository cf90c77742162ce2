#include "songs/editheadings.h"

#include "app/module1.h"
#include "session/kvwindow.h"
#include "songs/editheadings_design.h"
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
  applyDesign(*this, editheadingsDesign());
  build(*this, editheadingsControls());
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
