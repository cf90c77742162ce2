#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"

namespace kv::qt {

namespace {

// The table: asks the list before it opens an editor, and lets the binding close one the list has
// already finished.
class ListWidget final : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  void dropEditor(QWidget* editor) { closeEditor(editor, QAbstractItemDelegate::NoHint); }
  // Raised when the cells' area changes size: a scroll bar came or went, or the list was resized.
  std::function<void()> viewportResized;

 protected:
  // A click on a cell of the row already chosen opens the cell's editor at once. Qt would first wait for a
  // possible double click, and the keys typed meanwhile would go to its search by first letter instead.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    return QTableWidget::edit(index, trigger == SelectedClicked ? DoubleClicked : trigger, event);
  }
  bool viewportEvent(QEvent* e) override {
    const bool handled = QTableWidget::viewportEvent(e);
    if (e->type() == QEvent::Resize && viewportResized) viewportResized();
    return handled;
  }
};

// Draws each cell in the colours the list's paint handlers give, and runs the cell editor through the
// list's own entry points: the person's typing, finishing and giving up reach the list once each.
class CellDelegate final : public QStyledItemDelegate {
 public:
  CellDelegate(ListBox& list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}
  QPointer<QLineEdit> editor;
  // While the table hands a finished edit to the list.
  mutable bool committing = false;

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    ListBox::CellLook look;
    Application::instance().dispatch({list_, " cell painting"},
                                     [&] { look = list_.paintCell(index.row(), index.column()); });
    QStyleOptionViewItem opt(option);
    if (look.back) p->fillRect(opt.rect, toQColor(*look.back));
    if (look.text) opt.palette.setColor(QPalette::Text, toQColor(*look.text));
    QStyledItemDelegate::paint(p, opt, index);
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    bool opened = false;
    Application::instance().dispatch({list_, " cell editing"},
                                     [&] { opened = list_.openEditor(index.row(), index.column()); });
    if (!opened) return nullptr;
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    connect(e, &QLineEdit::textEdited, e, [this](const QString& t) {
      Application::instance().dispatch({list_, " cell typing"}, [this, &t] { list_.setEditorText(fromQ(t)); });
    });
    const_cast<CellDelegate*>(this)->editor = e;
    return e;
  }

  void setEditorData(QWidget* e, const QModelIndex&) const override {
    if (auto* line = qobject_cast<QLineEdit*>(e)) line->setText(toQ(list_.editorText()));
  }

  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {
    // The list takes the text it has heard typed; the table's items follow from its refresh. The table
    // closes the editor itself once this returns, and then moves on as the key that finished asks.
    committing = true;
    Application::instance().dispatch({list_, " cell edit kept"}, [this] { list_.commitEdit(); });
    committing = false;
  }

  void destroyEditor(QWidget* e, const QModelIndex& index) const override {
    // An editor closed without finishing (Escape) gives the edit up. The table is closing this editor
    // already: the list's refresh must not close it once more.
    if (e == editor) const_cast<CellDelegate*>(this)->editor = nullptr;
    if (list_.editing() && list_.editorRow() == index.row() && list_.editorColumn() == index.column())
      Application::instance().dispatch({list_, " cell edit cancelled"}, [this] { list_.cancelEdit(); });
    QStyledItemDelegate::destroyEditor(e, index);
  }

 private:
  ListBox& list_;
};

class ListBinding final : public ControlBinding {
 public:
  ListBinding(QtWindowView& view, ListBox& l, QWidget* content)
      : ControlBinding(view, l, new ListWidget(content)), list_(l), delegate_(new CellDelegate(l, this)) {
    table()->setItemDelegate(delegate_);
    table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    table()->setSelectionMode(QAbstractItemView::SingleSelection);
    table()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table()->verticalHeader()->hide();
    table()->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table()->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table()->horizontalHeader()->setHighlightSections(false);
    table()->setWordWrap(false);
    table()->setFocusPolicy(Qt::StrongFocus);
    // Once laid out, the shared columns fill exactly the width the cells really have.
    table()->viewportResized = [this] { writeColumnWidths(table()->viewport()->width()); };
    connect(table(), &QTableWidget::currentCellChanged, this, [this](int row, int) {
      if (writing_) return;
      dispatchWithModifiers(QGuiApplication::keyboardModifiers(), {list_, " row click"},
                            [this, row] { list_.setListIndex(row); });
    });
  }

 protected:
  void refreshOwn(Prop what) override {
    const bool all = what == Prop::All;
    writing_ = true;
    if (all || what == Prop::Rows) writeRows();
    if (all || what == Prop::Rows || what == Prop::Text) writeCells();
    if (all || what == Prop::Rows || what == Prop::Caption) writeHeadings();
    if (all || what == Prop::Rows || what == Prop::Bounds) writeSizes();
    if (all || what == Prop::Rows || what == Prop::Value) writeSelection();
    if (what == Prop::Editor) dropStaleEditor();
    writing_ = false;
  }

  void applyColours() override {
    QPalette pal;
    if (auto c = control_.textColor()) pal.setColor(QPalette::Text, toQColor(*c));
    if (auto c = control_.backColor()) pal.setColor(QPalette::Base, toQColor(*c));
    widget_->setPalette(pal);
  }

 private:
  ListWidget* table() const { return static_cast<ListWidget*>(widget_.data()); }

  // An editor still open on screen after the list ended its editing, and not committing, is let go.
  void dropStaleEditor() {
    if (delegate_->editor && !list_.editing() && !delegate_->committing) table()->dropEditor(delegate_->editor);
  }

  void writeRows() {
    dropStaleEditor();
    table()->setColumnCount(list_.columnCount());
    table()->setRowCount(list_.listCount());
    table()->horizontalHeader()->setVisible(list_.hasHeading());
  }

  void writeCells() {
    for (int r = 0; r < list_.listCount(); ++r)
      for (int c = 0; c < list_.columnCount(); ++c) {
        QTableWidgetItem* item = table()->item(r, c);
        if (!item) {
          item = new QTableWidgetItem;
          table()->setItem(r, c, item);
        }
        item->setText(toDisplay(list_.cell(r, c)));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (list_.cellEditable(r, c)) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
      }
  }

  void writeHeadings() {
    QStringList labels;
    for (int c = 0; c < list_.columnCount(); ++c) labels << toDisplay(list_.heading(c));
    table()->setHorizontalHeaderLabels(labels);
  }

  void writeSizes() {
    // The shared columns fill what the frame and a needed vertical scroll bar leave, so that no
    // horizontal scroll bar is needed for the last column.
    const int frame = 2 * table()->frameWidth();
    const int heading = list_.hasHeading() ? table()->horizontalHeader()->sizeHint().height() : 0;
    const bool scrolls = heading + list_.listCount() * list_.rowHeight() > list_.height() - frame;
    const int bar = scrolls ? table()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table()) : 0;
    writeColumnWidths(std::max(list_.width() - frame - bar, 0));
    // The header clamps its default size to its minimum, which it derives from the font until told
    // otherwise: the minimum goes first, or the first showing gets rows a line of text high.
    table()->verticalHeader()->setMinimumSectionSize(std::min(list_.rowHeight(), 8));
    table()->verticalHeader()->setDefaultSectionSize(list_.rowHeight());
  }

  void writeColumnWidths(int available) {
    const std::vector<int> widths = list_.columnPixelWidths(available);
    for (std::size_t c = 0; c < widths.size(); ++c) table()->setColumnWidth(static_cast<int>(c), widths[c]);
  }

  void writeSelection() {
    const QSignalBlocker block(table()->selectionModel());
    if (list_.listIndex() < 0) {
      table()->clearSelection();
      return;
    }
    // The row is selected whole, but the current cell stays in the column a person clicked: selectRow()
    // would move it to the first column, and typing would then open the editor there.
    const int row = list_.listIndex();
    const int column = std::max(table()->currentColumn(), 0);
    QItemSelectionModel* selection = table()->selectionModel();
    selection->setCurrentIndex(table()->model()->index(row, column), QItemSelectionModel::NoUpdate);
    selection->select(table()->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // With the selection's signals held back the table repaints neither the row let go nor the row chosen:
    // the old highlight would stay on screen beside the new one.
    table()->viewport()->update();
    // The chosen row is always in view, wherever a refill or sort has put it.
    table()->scrollTo(table()->model()->index(row, column));
  }

  ListBox& list_;
  CellDelegate* delegate_;
  // Writing the list's state into the table: the table's signals are echoes, not a person's choices.
  bool writing_ = false;
};

}  // namespace

std::unique_ptr<ControlBinding> bindList(QtWindowView& view, ListBox& l, QWidget* content) {
  return std::make_unique<ListBinding>(view, l, content);
}

}  // namespace kv::qt
