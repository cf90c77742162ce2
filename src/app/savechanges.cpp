/*
 * Brings buttons and keys alike to answer(), which records the choice as text and hides the
 * window; nothing is saved or discarded here. The constructor builds the window from the design
 * tables. Activation then takes colours and title from the open session.
 */
#include "app/savechanges.h"

#include "app/module1.h"
#include "app/savechanges_design.h"
#include "platform/strings.h"
#include "session/kvwindow.h"

namespace kv {

namespace {
WindowSlot<win::SaveChanges> slot;
}  // namespace

win::SaveChanges& SaveChanges() { return slot.get(); }

}  // namespace kv

namespace kv::win {

SaveChanges::SaveChanges() : Window("SaveChanges") {
  Layout();
  CreateControls();
}

void SaveChanges::Layout() { applyDesign(*this, SaveChangesDesign()); }

void SaveChanges::CreateControls() {
  // Controls are looked up by name, so they must be built before the handlers below can be
  // attached.
  build(*this, SaveChangesControls());
  Canvas1().Paint = [this] { Canvas1_Paint(); };
  DontSave().Action = [this] { DontSave_Action(); };
  Save().Action = [this] { Save_Action(); };
  PushButton1().Action = [this] { PushButton1_Action(); };
}

bool SaveChanges::KeyDown(const std::string& key) {
  if (TextEquals(key, "d")) answer("DontSave");
  if (TextEquals(key, "s")) answer("Save");
  return false;
}

void SaveChanges::Activate() {
  auto& main = kv::kvwindow();
  if (auto c = main.backColor()) setBackColor(*c);
  if (auto c = main.dates().textColor()) StaticText1().setTextColor(*c);
  // Named after the session it asks about; a session never saved has no name yet.
  setTitle(Module1::Title.empty() ? SaveChangesDesign().title : Module1::Title);
}

PushButton* SaveChanges::cancelButton() const {
  // With "Oops!" hidden or disabled there is no cancel button at all, rather than a fall back to
  // "Don't Save".
  auto& oops = get<PushButton>("PushButton1");
  return oops.visible() && oops.enabled() ? &oops : nullptr;
}

void SaveChanges::Canvas1_Paint() { Canvas1().drawIcon(StandardIcon::Caution, 0, 0); }

void SaveChanges::DontSave_Action() { answer("DontSave"); }

void SaveChanges::Save_Action() { answer("Save"); }

void SaveChanges::PushButton1_Action() { answer("oops"); }

void SaveChanges::answer(const char* what) {
  // Stored before hiding, so code that goes on once the window is hidden finds the answer.
  ButtonPressed = what;
  hide();
}

}  // namespace kv::win
