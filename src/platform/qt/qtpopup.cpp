#include <QComboBox>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QStringList>
#include <string>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"

namespace kv::qt {

namespace {

class PopupBinding final : public ControlBinding {
 public:
  PopupBinding(QtWindowView& view, PopupMenu& p, QWidget* content)
      : ControlBinding(view, p, new QComboBox(content)), popup_(p) {
    widget_->setFocusPolicy(Qt::NoFocus);
    connect(combo(), &QComboBox::activated, this, [this](int i) {
      QPointer<PopupBinding> alive(this);
      dispatchWithModifiers(QGuiApplication::keyboardModifiers(), {popup_, " choice"}, [&] { popup_.choose(i); });
      if (alive) refreshOwn(Prop::Value);
    });
  }

 protected:
  void refreshOwn(Prop what) override {
    const bool all = what == Prop::All;
    if (!all && what != Prop::Rows && what != Prop::Value) return;
    const QSignalBlocker block(combo());
    if (all || what == Prop::Rows) {
      combo()->clear();
      QStringList rows;
      rows.reserve(static_cast<qsizetype>(popup_.rows().size()));
      for (const std::string& row : popup_.rows()) rows.append(toQ(row));
      combo()->addItems(rows);
    }
    combo()->setCurrentIndex(popup_.listIndex());
  }

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(widget_.data()); }
  PopupMenu& popup_;
};

}  // namespace

std::unique_ptr<ControlBinding> bindPopup(QtWindowView& view, PopupMenu& p, QWidget* content) {
  return std::make_unique<PopupBinding>(view, p, content);
}

}  // namespace kv::qt
