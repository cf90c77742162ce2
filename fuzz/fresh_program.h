#pragma once
// The program as it starts, made once for a fuzz target's whole run and put back before every input:
// building the windows is most of what an input would cost otherwise. Nothing one input leaves behind (a
// field's text, a stock count's measure) may decide what the next one does, so that every finding
// reproduces from its own file in a fresh program.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/module1.h"
#include "platform/application.h"
#include "platform/control.h"
#include "platform/services.h"
#include "platform/window.h"

namespace kv::fuzzing {

// What a file read into the program can change on a window, kept as the window was built. Values are put
// back without their change handling, since a freshly built window's controls never ran any.
class WindowState {
 public:
  explicit WindowState(Window& w) : window_(&w), title_(w.title()), bounds_(w.bounds()) {
    for (Control* c : w.controls()) controls_.push_back(kept(*c));
  }

  void restore() const {
    window_->setTitle(title_);
    if (!(window_->bounds() == bounds_)) window_->setBounds(bounds_);
    for (const Kept& k : controls_) put(k);
  }

 private:
  struct Kept {
    Control* control;
    Rect bounds;
    bool visible, enabled;
    Font font;
    std::string text;  // an edit field's text, a caption
    bool value = false;
    std::vector<std::string> rows;  // a popup menu's rows, a list's headings
    int listIndex = -1;
  };

  // Runs set with the handler unbound.
  template <class Handler, class Set>
  static void quietly(Handler& handler, Set&& set) {
    Handler bound = std::move(handler);
    handler = nullptr;
    set();
    handler = std::move(bound);
  }

  static Kept kept(Control& c) {
    Kept k{&c, c.bounds(), c.visible(), c.enabled(), c.font(), {}, false, {}, -1};
    switch (c.kind()) {
      case Kind::EditField:
        k.text = static_cast<EditField&>(c).text();
        break;
      case Kind::StaticText:
        k.text = static_cast<StaticText&>(c).caption();
        break;
      case Kind::PushButton:
      case Kind::BevelButton:
      case Kind::CheckBox:
      case Kind::RadioButton:
        k.text = static_cast<ButtonBase&>(c).caption();
        if (auto* b = dynamic_cast<BevelButton*>(&c)) k.value = b->value();
        if (auto* b = dynamic_cast<CheckBox*>(&c)) k.value = b->value();
        if (auto* b = dynamic_cast<RadioButton*>(&c)) k.value = b->value();
        break;
      case Kind::PopupMenu:
        k.rows = static_cast<PopupMenu&>(c).rows();
        k.listIndex = static_cast<PopupMenu&>(c).listIndex();
        break;
      case Kind::ListBox: {
        const auto& list = static_cast<ListBox&>(c);
        for (int column = 0; column < list.columnCount(); ++column) k.rows.push_back(list.heading(column));
        break;
      }
      default:
        break;
    }
    return k;
  }

  static void put(const Kept& k) {
    Control& c = *k.control;
    if (!(c.bounds() == k.bounds)) c.setBounds(k.bounds);
    if (c.visible() != k.visible) c.setVisible(k.visible);
    if (c.enabled() != k.enabled) c.setEnabled(k.enabled);
    if (!(c.font() == k.font)) c.setFont(k.font);
    switch (c.kind()) {
      case Kind::EditField: {
        auto& field = static_cast<EditField&>(c);
        if (field.text() != k.text) quietly(field.TextChange, [&] { field.setText(k.text); });
        break;
      }
      case Kind::StaticText:
        static_cast<StaticText&>(c).setCaption(k.text);
        break;
      case Kind::PushButton:
        static_cast<ButtonBase&>(c).setCaption(k.text);
        break;
      case Kind::BevelButton:
        static_cast<ButtonBase&>(c).setCaption(k.text);
        static_cast<BevelButton&>(c).setValue(k.value);
        break;
      case Kind::CheckBox: {
        auto& box = static_cast<CheckBox&>(c);
        box.setCaption(k.text);
        quietly(box.Action, [&] { box.setValue(k.value); });
        break;
      }
      case Kind::RadioButton: {
        auto& radio = static_cast<RadioButton&>(c);
        radio.setCaption(k.text);
        if (k.value && !radio.value()) quietly(radio.Action, [&] { radio.setValue(true); });
        break;
      }
      case Kind::PopupMenu: {
        auto& popup = static_cast<PopupMenu&>(c);
        if (popup.rows() != k.rows) popup.setRows(k.rows);
        quietly(popup.Change, [&] { popup.setListIndex(k.listIndex); });
        break;
      }
      case Kind::ListBox: {
        auto& list = static_cast<ListBox&>(c);
        for (int column = 0; column < static_cast<int>(k.rows.size()); ++column)
          if (list.heading(column) != k.rows[static_cast<std::size_t>(column)])
            list.setHeading(column, k.rows[static_cast<std::size_t>(column)]);
        break;
      }
      default:
        break;
    }
  }

  Window* window_;
  std::string title_;
  Rect bounds_;
  std::vector<Kept> controls_;
};

// A fresh program with no windows and the headless services; the windows kept are put back by restart.
class FreshProgram {
 public:
  FreshProgram() {
    app().reset();
    Module1::reset();
    auto s = std::make_unique<HeadlessServices>();
    services_ = s.get();
    app().setServices(std::move(s));
  }

  HeadlessServices& services() const { return *services_; }
  // Keeps the window, built as the program builds it, to put it back at every restart.
  void keep(Window& w) { windows_.emplace_back(w); }
  // The tables and values as at the start, nothing said yet, and every window kept as it was built.
  void restart() const {
    Module1::reset();
    services_->messages.clear();
    services_->beeps = 0;
    for (const WindowState& w : windows_) w.restore();
  }

 private:
  HeadlessServices* services_ = nullptr;
  std::vector<WindowState> windows_;
};

// Puts the program back when an input is done with it, whichever way its run ends: the next input finds it as
// it started, and what this one took is given back before libFuzzer compares what was taken with what was
// freed to look for a leak.
class PutBackWhenDone {
 public:
  explicit PutBackWhenDone(void (*putBack)()) : putBack_(putBack) {}
  PutBackWhenDone(const PutBackWhenDone&) = delete;
  PutBackWhenDone& operator=(const PutBackWhenDone&) = delete;
  ~PutBackWhenDone() { putBack_(); }

 private:
  void (*putBack_)();
};

}  // namespace kv::fuzzing
