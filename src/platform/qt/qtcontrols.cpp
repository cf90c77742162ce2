/*
 * Picks the binding that fits a control's kind and brings its new widget fully up to date before
 * handing it over.
 */
#include "platform/qt/qtcontrols.h"

namespace kv::qt {

std::unique_ptr<ControlBinding> bindControl(QtWindowView& view, Control& c, QWidget* content) {
  std::unique_ptr<ControlBinding> b;
  // The static casts below are unchecked: a class must report the kind that matches its type.
  switch (c.kind()) {
    case Kind::EditField:
      b = bindField(view, static_cast<EditField&>(c), content);
      break;
    case Kind::StaticText:
      b = bindLabel(view, static_cast<StaticText&>(c), content);
      break;
    // One binding serves all four; it picks the widget by kind, a push and a bevel button both
    // becoming a QPushButton.
    case Kind::PushButton:
    case Kind::BevelButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
      b = bindButton(view, static_cast<ButtonBase&>(c), content);
      break;
    case Kind::PopupMenu:
      b = bindPopup(view, static_cast<PopupMenu&>(c), content);
      break;
    case Kind::ListBox:
      b = bindList(view, static_cast<ListBox&>(c), content);
      break;
    case Kind::PopupArrow:
      b = bindPopupArrow(view, static_cast<PopupArrow&>(c), content);
      break;
    case Kind::Rectangle:
    case Kind::RoundRectangle:
    case Kind::Line:
    case Kind::Separator:
      // A control of these kinds that is no Shape gets no binding.
      if (auto* s = dynamic_cast<Shape*>(&c)) b = bindShape(view, *s, content);
      break;
    case Kind::Canvas:
      b = bindCanvas(view, static_cast<Canvas&>(c), content);
      break;
    case Kind::LittleArrows:
      b = bindLittleArrows(view, static_cast<LittleArrows&>(c), content);
      break;
    case Kind::GroupBox:
      b = bindGroupBox(view, static_cast<GroupBox&>(c), content);
      break;
    case Kind::Slider:
      b = bindSlider(view, static_cast<Slider&>(c), content);
      break;
    default:
      // Timers and contextual menus show nothing; the remaining kinds get their views with their objects.
      break;
  }
  // This waits until the binding is fully built, since a refresh from the base constructor could
  // not reach the kind's own overrides.
  if (b) b->refresh(Prop::All);
  return b;
}

}  // namespace kv::qt
