#pragma once
// The wipe dialog: empties the date rows, the songs with their people, the stock counts, or all of these,
// and offers to save the session first, until its first wipe. "Exit..." closes it, so every use starts
// with a new dialog.
#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class Wipeit final : public Window {
 public:
  void Activate() override;
  void Open() override;

  void time_Action();
  void songs_Action();
  void stock_Action();
  void All_Action();
  void dontwipe_Action();
  void save_Action();

  StaticText& Statics() { return get<StaticText>("Statics"); }
  PushButton& time() { return get<PushButton>("time"); }
  PushButton& songs() { return get<PushButton>("songs"); }
  PushButton& stock() { return get<PushButton>("stock"); }
  PushButton& All() { return get<PushButton>("All"); }
  PushButton& dontwipe() { return get<PushButton>("dontwipe"); }
  PushButton& save() { return get<PushButton>("save"); }

 private:
  friend class WindowSlot<Wipeit>;
  Wipeit();
  void Layout();
  void CreateControls();
  void wiped();
};

}  // namespace kv::win

namespace kv {

// The wipe dialog, built on the first reference and again after "Exit..." closed it.
win::Wipeit& Wipeit();

}  // namespace kv
