#include <QComboBox>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <string>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qtview.h"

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
    if (what == Prop::Font || what == Prop::Bounds) fitFont();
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
    fitFont();
  }

  // A popup is drawn in the font its fitting picks, which is set with each fitting.
  void applyFont() override {}

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(widget_.data()); }

  // A chosen row wider than the room beside the arrow is drawn smaller (fitted), so that it reads whole.
  void fitFont() {
    QStyleOptionComboBox opt;
    opt.initFrom(combo());
    opt.rect = QRect(0, 0, popup_.width(), popup_.height());
    opt.editable = combo()->isEditable();
    opt.frame = combo()->hasFrame();
    // The style draws the text a pixel inside each side of the edit field's room.
    const int room =
        combo()->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo()).width() - 2;
    const QString t = combo()->currentText();
    const QFont f = fitted(qtFont(popup_.font()), t, room);
    if (f != combo()->font()) combo()->setFont(f);
  }

  PopupMenu& popup_;
};

}  // namespace

std::unique_ptr<ControlBinding> bindPopup(QtWindowView& view, PopupMenu& p, QWidget* content) {
  return std::make_unique<PopupBinding>(view, p, content);
}

}  // namespace kv::qt
