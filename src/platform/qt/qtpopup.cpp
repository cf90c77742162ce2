#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringList>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qtstyle.h"
#include "platform/qt/qtview.h"

namespace kv::qt {

namespace {

// The widest of a list's rows in `font`, as Qt measures a popped-up list row by row to make it wide enough,
// found while shaping only a few rows: a row of letters that need no shaping is first summed letter by
// letter from a table, and only the rows whose sums come out widest, and the rows that need shaping, are
// measured whole.
constexpr std::size_t kMeasured = 64;
int widestRow(const QStringList& rows, const QFont& font) {
  const QFontMetrics whole(font);
  const QFontMetricsF letters(font);
  constexpr char16_t kTabled = 0x3000;  // past the alphabets, punctuation and symbols that need no shaping
  constexpr float kUnknown = -1, kShaped = -2;
  std::vector<float> advance(kTabled, kUnknown);
  const auto letterAdvance = [&](QChar c) {
    const QChar::Script script = c.script();
    const bool plain = !c.isMark() && !c.isSurrogate() && c.direction() != QChar::DirR &&
                       c.direction() != QChar::DirAL &&
                       (script == QChar::Script_Common || script == QChar::Script_Latin ||
                        script == QChar::Script_Greek || script == QChar::Script_Cyrillic);
    return advance[c.unicode()] = plain ? static_cast<float>(letters.horizontalAdvance(c)) : kShaped;
  };
  // The rows whose letters add up widest, the narrowest of them first. Kerning and joined letters move a
  // row's width a little from its sum, far less than the many rows after these would need.
  using Sum = std::pair<float, qsizetype>;
  std::priority_queue<Sum, std::vector<Sum>, std::greater<>> widest;
  int width = 0;
  for (qsizetype r = 0; r < rows.size(); ++r) {
    float sum = 0;
    bool shaped = false;
    for (const QChar *c = rows[r].constData(), *end = c + rows[r].size(); c != end; ++c) {
      const char16_t u = c->unicode();
      float a = u < kTabled ? advance[u] : kShaped;
      if (a == kUnknown) a = letterAdvance(*c);
      if (a == kShaped) {
        shaped = true;
        break;
      }
      sum += a;
    }
    if (shaped) {
      width = std::max(width, whole.horizontalAdvance(rows[r]));
    } else if (widest.size() < kMeasured) {
      widest.emplace(sum, r);
    } else if (sum > widest.top().first) {
      widest.pop();
      widest.emplace(sum, r);
    }
  }
  for (; !widest.empty(); widest.pop()) width = std::max(width, whole.horizontalAdvance(rows[widest.top().second]));
  return width;
}

// A popup's rows in the popup's own font. The open list draws a row in the font its model gives it and
// otherwise in the box's, which is fitted to the chosen row and would shrink every row with a long one.
class RowsInFont final : public QStringListModel {
 public:
  RowsInFont(QStringList rows, const QFont& font) : QStringListModel(std::move(rows)), font_(font) {
    // A long list is measured as it is built, while its rows are at hand, rather than at its first opening.
    if (static_cast<std::size_t>(rowCount()) > kMeasured) widest();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    return role == Qt::FontRole ? QVariant(font_) : QStringListModel::data(index, role);
  }
  const QFont& font() const { return font_; }
  // A list lays its rows out asking for each row's index, which the model's own checks make dearer.
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
    return row >= 0 && column == 0 && !parent.isValid() && row < rowCount() ? createIndex(row, 0) : QModelIndex();
  }
  // The rows are never changed once shown, so the widest is measured once for every box that shows them.
  int widest() const {
    if (!widest_) widest_ = widestRow(stringList(), font_);
    return *widest_;
  }

 private:
  const QFont font_;
  mutable std::optional<int> widest_;
};

// Every row of a popup's list is as tall as the others and as wide as the list, so that the list lays its
// rows out from one row's measure rather than measuring each; the style's own rows are drawn.
class EvenRows final : public QAbstractItemDelegate {
 public:
  EvenRows(QAbstractItemDelegate* drawn, QObject* parent) : QAbstractItemDelegate(parent), drawn_(drawn) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (drawn_) drawn_->paint(painter, option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {0, drawn_ ? drawn_->sizeHint(option, index).height() : 0};
  }
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    return drawn_ && drawn_->editorEvent(event, model, option, index);
  }

 private:
  QPointer<QAbstractItemDelegate> drawn_;  // the style's, which the list owns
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
// row; the rows are drawn in the popup's own font, and the list is made for that. A list taller than the
// screen would cost Qt a measure of every row at each opening, so it is opened as a drop-down, which Qt
// measures by the rows it shows, and then placed where Qt places a popped-up list that tall: over the
// whole height of the screen, as wide as its widest row.
class PopupBox final : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    const auto* rows = dynamic_cast<const RowsInFont*>(model());
    if (!rows) return QComboBox::showPopup();
    QWidget* list = view()->parentWidget();
    if (list && fillsTheScreen()) {
      const QRect frame = overTheScreen(rows->widest(), rows->font());
      {
        const PlaceWhenShown place(list, frame);
        const AppStyle::DropDown dropDown(this);
        QComboBox::showPopup();
      }
      if (!list->isVisible()) return;
      // A list that was open already is moved.
      if (list->geometry() != frame) list->setGeometry(frame);
      // The list's scroll arrows and place in its rows, in the steps Qt takes with a list it pops up.
      view()->scrollToTop();
      QMetaObject::invokeMethod(list, "hideScrollers");
      QMetaObject::invokeMethod(list, "updateScrollers");
      view()->scrollTo(view()->currentIndex(), QAbstractItemView::PositionAtCenter);
      return;
    }
    const QFont chosen = font();
    if (chosen == rows->font()) return QComboBox::showPopup();
    setFont(rows->font());
    QComboBox::showPopup();
    setFont(chosen);
  }

 private:
  // Gives a window its place as it is shown, before the screen has it.
  class PlaceWhenShown final : public QObject {
   public:
    PlaceWhenShown(QWidget* window, const QRect& frame) : window_(window), frame_(frame) {
      window_->installEventFilter(this);
    }
    ~PlaceWhenShown() override { window_->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (watched == window_ && event->type() == QEvent::Show) window_->setGeometry(frame_);
      return false;
    }

   private:
    QWidget* window_;
    QRect frame_;
  };

  QRect popupScreen(const QPoint& at) const {
    const QScreen* s = QGuiApplication::screenAt(at);
    if (!s) s = screen();
    return s ? s->availableGeometry() : QRect();
  }

  bool fillsTheScreen() const {
    if (count() <= 0 || window()->testAttribute(Qt::WA_DontShowOnScreen)) return false;
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    if (!style()->styleHint(QStyle::SH_ComboBox_Popup, &opt, this)) return false;
    const int rowHeight = view()->visualRect(model()->index(0, modelColumn(), rootModelIndex())).height();
    return static_cast<qint64>(rowHeight) * count() > popupScreen(mapToGlobal(QPoint())).height();
  }

  // Where Qt puts a popped-up list taller than the screen: as wide as the box or its widest row measured as
  // the box measures it, moved sideways onto the screen, and from the screen's top to its bottom.
  QRect overTheScreen(int widestRow, const QFont& rowsFont) {
    QWidget* list = view()->parentWidget();
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    QRect rect = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxListBoxPopup, this);
    const QRect screen = popupScreen(mapToGlobal(rect.topLeft()));
    opt.fontMetrics = QFontMetrics(rowsFont);
    const int wanted = style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widestRow, 0), this).width();
    if (wanted > width()) rect.setWidth(rect.width() + wanted - width());
    list->layout()->activate();
    rect.setWidth(std::min(std::max(rect.width(), list->minimumWidth()), list->maximumWidth()));
    rect.setWidth(std::min(rect.width(), screen.width()));
    int x = mapToGlobal(rect.topLeft()).x();
    if (mapToGlobal(rect.bottomRight()).x() > screen.right()) x = screen.x() + screen.width() - rect.width();
    if (mapToGlobal(rect.topLeft()).x() < screen.x()) x = screen.x();
    return {x, screen.top(), rect.width(), screen.height()};
  }
};

class PopupBinding final : public ControlBinding {
 public:
  PopupBinding(QtWindowView& view, PopupMenu& p, QWidget* content)
      : ControlBinding(view, p, new PopupBox(content)), popup_(p) {
    widget_->setFocusPolicy(Qt::NoFocus);
    if (auto* list = qobject_cast<QListView*>(combo()->view())) {
      list->setUniformItemSizes(true);
      combo()->setItemDelegate(new EvenRows(combo()->itemDelegate(), list));
    }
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
