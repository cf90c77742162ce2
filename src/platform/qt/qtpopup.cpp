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

// A popup's rows in the popup's own font. The open list draws a row in the font its model gives it and
// otherwise in the box's, which is fitted to the chosen row and would shrink every row with a long one.
class RowsInFont final : public QStringListModel {
 public:
  RowsInFont(QStringList rows, const QFont& font) : QStringListModel(std::move(rows)), font_(font) {}
  QVariant data(const QModelIndex& index, int role) const override {
    return role == Qt::FontRole ? QVariant(font_) : QStringListModel::data(index, role);
  }

 private:
  const QFont font_;
};

// The rows of a popup's list as the screen shows them, built once for every popup that shows the list as
// it is now in one font: the people window's twenty pickers show one player base, and keep it once.
std::shared_ptr<QStringListModel> rowsOnScreen(const std::shared_ptr<const RowList>& list, const QFont& font) {
  struct Built {
    std::weak_ptr<const RowList> list;
    unsigned changes;
    QFont font;
    std::weak_ptr<QStringListModel> rows;
  };
  static std::vector<Built> built;
  std::erase_if(built, [](const Built& b) { return b.list.expired() || b.rows.expired(); });
  const auto same = [&](const Built& b) {
    return !b.list.owner_before(list) && !list.owner_before(b.list) && b.changes == list->changes() && b.font == font;
  };
  if (const auto found = std::find_if(built.begin(), built.end(), same); found != built.end())
    return found->rows.lock();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(list->rows().size()));
  for (const std::string& row : list->rows()) texts.append(toQ(row));
  std::shared_ptr<QStringListModel> rows = std::make_shared<RowsInFont>(std::move(texts), font);
  built.push_back({list, list->changes(), font, rows});
  return rows;
}

// Qt makes the open list as wide as its widest row measured in the box's font, which is fitted to the chosen
// row; the rows are drawn in the popup's own font, and the list is made for that.
class PopupBox final : public QComboBox {
 public:
  using QComboBox::QComboBox;
  QFont rowsFont;
  void showPopup() override {
    const QFont chosen = font();
    if (chosen == rowsFont) return QComboBox::showPopup();
    setFont(rowsFont);
    QComboBox::showPopup();
    setFont(chosen);
  }
};

class PopupBinding final : public ControlBinding {
 public:
  PopupBinding(QtWindowView& view, PopupMenu& p, QWidget* content)
      : ControlBinding(view, p, new PopupBox(content)), popup_(p) {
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
    if (what == Prop::Bounds) fitFont();
    if (!all && what != Prop::Rows && what != Prop::Value && what != Prop::Font) return;
    const QSignalBlocker block(combo());
    // The font first: a box whose font changes lays its list out again, every row of it.
    fitFont();
    if (all || what == Prop::Rows || what == Prop::Font) {
      // The rows shown until now stay alive until the box has let them go.
      std::shared_ptr<QStringListModel> rows = rowsOnScreen(popup_.rowList(), qtFont(popup_.font()));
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
    const QFont design = qtFont(popup_.font());
    static_cast<PopupBox*>(combo())->rowsFont = design;
    const QFont f = fitted(design, t, room);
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
