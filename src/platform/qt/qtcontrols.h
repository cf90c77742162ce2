#pragma once
// The binding of each kind of control that shows on screen.
#include <QWidget>
#include <cstddef>
#include <memory>

#include "platform/control.h"
#include "platform/qt/qtbinding.h"

namespace kv::qt {

// The binding of a control, with its widget made as a child of the content widget; null for a control
// that shows nothing.
std::unique_ptr<ControlBinding> bindControl(QtWindowView& view, Control& c, QWidget* content);

// The binding of each kind, made in the kind's own file; bindControl gives the binding its first refresh.
std::unique_ptr<ControlBinding> bindField(QtWindowView& view, EditField& e, QWidget* content);
std::unique_ptr<ControlBinding> bindLabel(QtWindowView& view, StaticText& s, QWidget* content);
std::unique_ptr<ControlBinding> bindButton(QtWindowView& view, ButtonBase& b, QWidget* content);
std::unique_ptr<ControlBinding> bindPopup(QtWindowView& view, PopupMenu& p, QWidget* content);
std::unique_ptr<ControlBinding> bindList(QtWindowView& view, ListBox& l, QWidget* content);
// How many rows the popups have measured whole, since the program started, to find how wide to open lists
// taller than the screen.
std::size_t popupRowsMeasured();
std::unique_ptr<ControlBinding> bindPopupArrow(QtWindowView& view, PopupArrow& p, QWidget* content);
std::unique_ptr<ControlBinding> bindLittleArrows(QtWindowView& view, LittleArrows& l, QWidget* content);
std::unique_ptr<ControlBinding> bindShape(QtWindowView& view, Shape& s, QWidget* content);
std::unique_ptr<ControlBinding> bindCanvas(QtWindowView& view, Canvas& c, QWidget* content);
std::unique_ptr<ControlBinding> bindSlider(QtWindowView& view, Slider& s, QWidget* content);
std::unique_ptr<ControlBinding> bindGroupBox(QtWindowView& view, GroupBox& g, QWidget* content);

}  // namespace kv::qt
