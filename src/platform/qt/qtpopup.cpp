#include <QComboBox>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QStringList>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qtview.h"

namespace kv::qt {

namespace {

// The rows of a popup's list as the screen shows them, built once for every popup that shows the list as
// it is now: the people window's twenty pickers show one player base, and keep it once.
std::shared_ptr<QStringListModel> rowsOnScreen(const std::shared_ptr<const RowList>& list) {
  struct Built {
    std::weak_ptr<const RowList> list;
    unsigned changes;
    std::weak_ptr<QStringListModel> rows;
  };
  static std::vector<Built> built;
  std::erase_if(built, [](const Built& b) { return b.list.expired() || b.rows.expired(); });
  const auto same = [&](const Built& b) {
    return !b.list.owner_before(list) && !list.owner_before(b.list) && b.changes == list->changes();
  };
  if (const auto found = std::find_if(built.begin(), built.end(), same); found != built.end())
    return found->rows.lock();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(list->rows().size()));
  for (const std::string& row : list->rows()) texts.append(toQ(row));
  auto rows = std::make_shared<QStringListModel>(std::move(texts));
  built.push_back({list, list->changes(), rows});
  return rows;
}

class PopupBinding final : public ControlBinding {
 public:
  PopupBinding(QtWindowView& view, PopupMenu& p, QWidget* content)
      : ControlBinding(view, p, new QComboBox(content)), popup_(p) {
    widget_->setFocusPolicy(Qt::NoFocus);
    // The box has the bounds of its control, so nothing needs its size hint, which would measure every row.
    combo()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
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
    // The font first: a box whose font changes lays its list out again, every row of it.
    fitFont();
    if (all || what == Prop::Rows) {
      // The rows shown until now stay alive until the box has let them go.
      std::shared_ptr<QStringListModel> rows = rowsOnScreen(popup_.rowList());
      if (combo()->model() != rows.get()) combo()->setModel(rows.get());
      rows_.swap(rows);
    }
    combo()->setCurrentIndex(popup_.listIndex());
  }

  // A popup is drawn in the font its fitting picks, which is set with each fitting.
  void applyFont() override {}

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(widget_.data()); }

  // A chosen row wider than the room beside the arrow is drawn smaller (fitted), so that it reads whole. The
  // row is the control's, which the box may not show yet.
  void fitFont() {
    QStyleOptionComboBox opt;
    opt.initFrom(combo());
    opt.rect = QRect(0, 0, popup_.width(), popup_.height());
    opt.editable = combo()->isEditable();
    opt.frame = combo()->hasFrame();
    // The style draws the text a pixel inside each side of the edit field's room.
    const int room =
        combo()->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo()).width() - 2;
    const QString t = toQ(popup_.text());
    const QFont f = fitted(qtFont(popup_.font()), t, room);
    if (f != combo()->font()) combo()->setFont(f);
  }

  PopupMenu& popup_;
  std::shared_ptr<QStringListModel> rows_;
};

}  // namespace

std::unique_ptr<ControlBinding> bindPopup(QtWindowView& view, PopupMenu& p, QWidget* content) {
  return std::make_unique<PopupBinding>(view, p, content);
}

}  // namespace kv::qt
