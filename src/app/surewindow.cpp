#include "app/surewindow.h"

#include "app/module1.h"
#include "app/surewindow_design.h"
#include "platform/strings.h"
#include "session/kvwindow.h"

namespace kv {

namespace {
WindowSlot<win::surewindow> slot;
}  // namespace

win::surewindow& surewindow() { return slot.get(); }

bool confirmed(const std::string& question) {
  auto& sure = surewindow();
  sure.StaticText1().setCaption(question);
  Module1::sure = "no";
  sure.showModal();
  return TextEquals(Module1::sure, "yes");
}

bool confirmed(const std::string& question, const std::string& yes, const std::string& no) {
  auto& sure = surewindow();
  const std::string yep = sure.PushButton2().caption(), nope = sure.PushButton1().caption();
  sure.PushButton2().setCaption(yes);
  sure.PushButton1().setCaption(no);
  const bool answer = confirmed(question);
  // Asked afresh: a dialog closed by its close box is another one now.
  auto& after = surewindow();
  after.PushButton2().setCaption(yep);
  after.PushButton1().setCaption(nope);
  return answer;
}

}  // namespace kv

namespace kv::win {

surewindow::surewindow() : Window("surewindow") {
  Layout();
  CreateControls();
}

void surewindow::Layout() { applyDesign(*this, surewindowDesign()); }

void surewindow::CreateControls() {
  build(*this, surewindowControls());
  PushButton1().Action = [this] { PushButton1_Action(); };
  PushButton2().Action = [this] { PushButton2_Action(); };
  Canvas1().Paint = [this] { Canvas1_Paint(); };
}

void surewindow::Activate() {
  // Until a button answers, the answer is "no": a question left by any other way (the window manager
  // closing it, code hiding it) must never read as a "yes" left over from an earlier question.
  Module1::sure = "no";
  auto& main = kv::kvwindow();
  if (auto c = main.backColor()) setBackColor(*c);
  if (auto c = main.dates().textColor()) StaticText1().setTextColor(*c);
}

void surewindow::PushButton1_Action() {
  Module1::sure = "no";
  hide();
}

void surewindow::PushButton2_Action() {
  Module1::sure = "yes";
  hide();
}

void surewindow::Canvas1_Paint() { Canvas1().drawIcon(StandardIcon::Caution, 0, 0); }

}  // namespace kv::win
