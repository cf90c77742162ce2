#pragma once
// What a file read into the program can change on a window, kept as the window was built and put back
// before the next input, so that a fuzz target can build its windows once for the whole run: building them
// is most of what an input would cost otherwise. Values are put back without their change handling, since a
// freshly built window's controls never ran any.
#include <string>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/window.h"

namespace kv::fuzzing {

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
        k.text = static_cast<ButtonBase&>(c).caption();
        break;
      case Kind::BevelButton:
        k.text = static_cast<ButtonBase&>(c).caption();
        k.value = static_cast<BevelButton&>(c).value();
        break;
      case Kind::CheckBox:
        k.text = static_cast<ButtonBase&>(c).caption();
        k.value = static_cast<CheckBox&>(c).value();
        break;
      case Kind::RadioButton:
        k.text = static_cast<ButtonBase&>(c).caption();
        k.value = static_cast<RadioButton&>(c).value();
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

}  // namespace kv::fuzzing
