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
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qtstyle.h"
#include "platform/qt/qtview.h"

namespace kv::qt {

namespace {

// How many rows have been measured whole to find the widest row of a list.
std::size_t rowsMeasured = 0;

// The widest of a list's rows in `font`, as Qt measures a popped-up list row by row to make it wide enough
// (QFontMetrics::horizontalAdvance of each), found while measuring whole only the rows that could be it.
//
// Each row is first given a bound from its letters, each letter and each pair measured once in a font (and
// kept for the lists shown in it after): a letter of an alphabet that needs no shaping adds its advance and what the
// font kerns it by with the letter before, which may widen the pair as well as narrow it, and, after marks or format
// characters, what the font kerns it by with the letter before them where that widens the pair, as a font may kern
// across them; a letter of a script that joins its letters adds the advance of the form it takes joined to its
// neighbours, or alone; any other letter or mark adds its own advance. A font that shapes a row only so is measured
// exactly: the bound is the row's width. The rows are then measured whole in the order of their bounds, widest first,
// until no bound is left that could beat the widest row measured; rows that tie with it are not measured again.
class RowBounds {
 public:
  // Widths in 64ths of a pixel, the unit Qt lays text out in, so that adding them up is exact.
  using Width = std::int64_t;

  explicit RowBounds(const QFont& font)
      : letters_(font), index_(0x10000, kUnmet), kerned_(kKerned * kKerned, kUnmeasured) {}

  // The bound of `row`: its width is at most this.
  Width of(const QString& row) {
    Width sum = 0;
    std::uint32_t before = kUnmet;   // the letter before, when it is of an alphabet that needs no shaping
    std::uint32_t across = kUnmet;   // such a letter before the marks or format characters since, kerned across them
    bool passed = false;             // whether marks or format characters have come since `across`
    std::uint32_t waiting = kUnmet;  // the letter of another script before, marks aside, whose form waits for
    int waitingForm = 0;             // the next letter's, and the side it is joined on already
    const QChar* text = row.constData();
    const qsizetype length = row.size();
    for (qsizetype i = 0, size = 1; i < length; i += size) {
      size = 1;
      std::uint32_t unit = index_[text[i].unicode()];
      if (unit == kUnmet) unit = unitAt(row, i, size);
      if (!(unit & kOther)) {
        if (waiting != kUnmet) sum += form(waiting, waitingForm);
        waiting = kUnmet;
        sum += plain_[unit].advance;
        if (before != kUnmet) sum += kerning(before, unit);
        if (plain_[unit].passed) {
          passed = true;
        } else {
          if (passed && across != kUnmet) sum += std::max(kerning(across, unit), 0);
          across = unit;
          passed = false;
        }
        before = unit;
        continue;
      }
      before = kUnmet;
      const std::uint32_t other = unit & ~kOther;
      if (others_[other].passed)
        passed = true;
      else
        across = kUnmet;
      const QChar::JoiningType joins = others_[other].joins;
      if (joins == QChar::Joining_Transparent) {
        sum += form(other, 0);
        continue;
      }
      bool joined = false;
      if (waiting != kUnmet) {
        joined = joinsAfter(others_[waiting].joins) && joinsBefore(joins);
        sum += form(waiting, waitingForm | (joined ? kJoinedAfter : 0));
      }
      waiting = other;
      waitingForm = joined ? kJoinedBefore : 0;
    }
    if (waiting != kUnmet) sum += form(waiting, waitingForm);
    return sum;
  }

 private:
  // A letter's entry: its place among the letters that need no shaping, or kOther and its place among the
  // others; kUnmet until it is met, and always for the halves of a surrogate pair.
  static constexpr std::uint32_t kUnmet = 0xffffffff, kOther = 0x80000000;
  static constexpr std::size_t kKerned = 256;  // letters whose pairs are kept in a table rather than a map
  static constexpr std::int32_t kUnmeasured = std::numeric_limits<std::int32_t>::min();
  static constexpr int kJoinedBefore = 1, kJoinedAfter = 2;

  struct Plain {
    QChar letter;
    std::int32_t advance;
    bool passed;  // kerning may pass over it, as over a mark
  };
  struct Other {
    char32_t letter;
    QChar::JoiningType joins;
    bool passed;
    std::array<std::int32_t, 4> forms;  // by kJoinedBefore and kJoinedAfter, kUnmeasured until measured
  };

  std::int32_t measure(const QString& text) const {
    return static_cast<std::int32_t>(std::lround(letters_.horizontalAdvance(text) * 64));
  }

  // The entry of the letter that starts at `i`, `size` UTF-16 units long.
  std::uint32_t unitAt(const QString& row, qsizetype i, qsizetype& size) {
    const QChar c = row[i];
    size = 1;
    if (c.isSurrogate()) {
      // A pair's letter, or a half on its own, which is drawn as a letter of its own.
      char32_t u = c.unicode();
      if (c.isHighSurrogate() && i + 1 < row.size() && row[i + 1].isLowSurrogate()) {
        size = 2;
        u = QChar::surrogateToUcs4(c, row[i + 1]);
      }
      const auto [found, added] = astral_.try_emplace(u, kUnmet);
      if (added) found->second = addOther(u);
      return found->second;
    }
    std::uint32_t& entry = index_[c.unicode()];
    if (entry == kUnmet) entry = add(c);
    return entry;
  }

  std::uint32_t add(QChar c) {
    const QChar::Script script = c.script();
    const bool plain = !c.isMark() && c.direction() != QChar::DirR && c.direction() != QChar::DirAL &&
                       c.joiningType() == QChar::Joining_None &&
                       (script == QChar::Script_Common || script == QChar::Script_Latin ||
                        script == QChar::Script_Greek || script == QChar::Script_Cyrillic);
    if (!plain) return addOther(c.unicode());
    plain_.push_back({c, measure(QString(c)), passedOver(c.category())});
    return static_cast<std::uint32_t>(plain_.size() - 1);
  }

  std::uint32_t addOther(char32_t u) {
    others_.push_back({u,
                       QChar::joiningType(u),
                       passedOver(QChar::category(u)),
                       {kUnmeasured, kUnmeasured, kUnmeasured, kUnmeasured}});
    return kOther | static_cast<std::uint32_t>(others_.size() - 1);
  }

  // Marks and format characters (joiners, soft hyphens, direction marks): a font's kerning of the letters on
  // either side of them may still apply.
  static bool passedOver(QChar::Category c) {
    return c == QChar::Mark_NonSpacing || c == QChar::Mark_SpacingCombining || c == QChar::Mark_Enclosing ||
           c == QChar::Other_Format;
  }

  static bool joinsBefore(QChar::JoiningType t) {
    return t == QChar::Joining_Dual || t == QChar::Joining_Right || t == QChar::Joining_Causing;
  }
  static bool joinsAfter(QChar::JoiningType t) {
    return t == QChar::Joining_Dual || t == QChar::Joining_Left || t == QChar::Joining_Causing;
  }

  // What the font adds to the advances of two letters of alphabets that need no shaping set side by side.
  std::int32_t kerning(std::uint32_t a, std::uint32_t b) {
    if (a < kKerned && b < kKerned) {
      std::int32_t& k = kerned_[a * kKerned + b];
      if (k == kUnmeasured) k = pair(a, b);
      return k;
    }
    const auto [found, added] = kernedMore_.try_emplace(static_cast<std::uint64_t>(a) << 32 | b, 0);
    if (added) found->second = pair(a, b);
    return found->second;
  }
  std::int32_t pair(std::uint32_t a, std::uint32_t b) const {
    const QChar both[] = {plain_[a].letter, plain_[b].letter};
    return measure(QString(both, 2)) - plain_[a].advance - plain_[b].advance;
  }

  // The advance of a letter of any other script, or of a mark, in the form it takes joined to the letter
  // before it, after it, both or neither, which a zero width joiner on that side asks for.
  std::int32_t form(std::uint32_t other, int f) {
    std::int32_t& advance = others_[other].forms[static_cast<std::size_t>(f)];
    return advance != kUnmeasured ? advance : advance = measureForm(others_[other].letter, f);
  }
  std::int32_t measureForm(char32_t u, int f) const {
    const QString zwj(QChar(0x200d));
    const std::int32_t joiner = measure(zwj);
    QString letter = QString::fromUcs4(&u, 1);
    std::int32_t joiners = 0;
    if (f & kJoinedBefore) {
      letter.prepend(zwj);
      joiners += joiner;
    }
    if (f & kJoinedAfter) {
      letter.append(zwj);
      joiners += joiner;
    }
    return std::max(measure(letter) - joiners, 0);
  }

  const QFontMetricsF letters_;
  std::vector<std::uint32_t> index_;                    // the entry of each UTF-16 unit
  std::unordered_map<char32_t, std::uint32_t> astral_;  // the entry of each letter past U+FFFF, and lone halves
  std::vector<Plain> plain_;
  std::vector<Other> others_;
  std::vector<std::int32_t> kerned_;  // the kerning of pairs of the first kKerned plain letters
  std::unordered_map<std::uint64_t, std::int32_t> kernedMore_;  // the kerning of pairs of the others
};

// The letters' and pairs' advances measured in each of the last few fonts that long lists were shown in, kept
// for the lists shown after: a refill's rows are mostly of letters and pairs met before, and measuring them
// costs far more than bounding the rows. Never deleted, so that no font outlives the application at exit.
RowBounds& boundsIn(const QFont& font) {
  constexpr std::size_t kFontsKept = 4;
  static auto& kept = *new std::vector<std::pair<QFont, std::unique_ptr<RowBounds>>>;
  for (auto& [f, bounds] : kept)
    if (f == font) return *bounds;
  if (kept.size() == kFontsKept) kept.erase(kept.begin());
  kept.emplace_back(font, std::make_unique<RowBounds>(font));
  return *kept.back().second;
}

// The widest of `rows` in `font`, given the bound of each.
int widestRow(const QStringList& rows, const QFont& font, const std::vector<RowBounds::Width>& bound) {
  if (rows.isEmpty()) return 0;
  const QFontMetrics whole(font);
  int width = 0;
  const auto measure = [&](std::size_t r) {
    width = std::max(width, whole.horizontalAdvance(rows[static_cast<qsizetype>(r)]));
    ++rowsMeasured;
  };
  // A row is wider in whole pixels only if its width, and so its bound, rounds to more.
  const auto couldBeWider = [&](RowBounds::Width b) { return b >= RowBounds::Width{width} * 64 + 32; };
  // The row of the widest bound first, then the few whose bounds could still beat it, widest first.
  const std::size_t first = static_cast<std::size_t>(std::max_element(bound.begin(), bound.end()) - bound.begin());
  measure(first);
  std::vector<std::size_t> rest;
  for (std::size_t r = 0; r < bound.size(); ++r)
    if (r != first && couldBeWider(bound[r])) rest.push_back(r);
  std::sort(rest.begin(), rest.end(), [&](std::size_t a, std::size_t b) { return bound[a] > bound[b]; });
  for (const std::size_t r : rest) {
    if (!couldBeWider(bound[r])) break;
    measure(r);
  }
  return width;
}

// A popup's rows in the popup's own font. The open list draws a row in the font its model gives it and
// otherwise in the box's, which is fitted to the chosen row and would shrink every row with a long one.
class RowsInFont final : public QStringListModel {
 public:
  // `bounds` holds each row's bound, or nothing for a list whose rows are bounded at its first opening.
  RowsInFont(QStringList rows, const QFont& font, std::vector<RowBounds::Width> bounds)
      : QStringListModel(std::move(rows)), font_(font), bounds_(std::move(bounds)) {}
  QVariant data(const QModelIndex& index, int role) const override {
    return role == Qt::FontRole ? QVariant(font_) : QStringListModel::data(index, role);
  }
  const QFont& font() const { return font_; }
  // A list lays its rows out asking for each row's index, which the model's own checks make dearer.
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
    return row >= 0 && column == 0 && !parent.isValid() && row < rowCount() ? createIndex(row, 0) : QModelIndex();
  }
  // The rows are never changed once shown, so the widest is found once for every box that shows them, at the
  // first opening that needs it: a refill measures no row whole.
  int widest() const {
    if (!widest_) {
      const QStringList& rows = stringList();
      if (bounds_.size() != static_cast<std::size_t>(rows.size())) {
        RowBounds& bounds = boundsIn(font_);
        bounds_.clear();
        bounds_.reserve(static_cast<std::size_t>(rows.size()));
        for (const QString& row : rows) bounds_.push_back(bounds.of(row));
      }
      widest_ = widestRow(rows, font_, bounds_);
      bounds_ = {};
    }
    return *widest_;
  }

 private:
  const QFont font_;
  mutable std::vector<RowBounds::Width> bounds_;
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

// Lists longer than this are bounded row by row as they are made.
constexpr std::size_t kBoundedAsMade = 1000;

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
  // A long list's rows are bounded as they are made, while each is at hand; a short one's at its opening.
  RowBounds* bounder = list->rows().size() > kBoundedAsMade ? &boundsIn(font) : nullptr;
  std::vector<RowBounds::Width> bounds;
  if (bounder) bounds.reserve(list->rows().size());
  for (const std::string& row : list->rows()) {
    texts.append(toQ(row));
    if (bounder) bounds.push_back(bounder->of(texts.back()));
  }
  std::shared_ptr<QStringListModel> rows = std::make_shared<RowsInFont>(std::move(texts), font, std::move(bounds));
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

std::size_t popupRowsMeasured() { return rowsMeasured; }

}  // namespace kv::qt
