#include "platform/qt/qtcontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QValidator>
#include <functional>
#include <optional>

#include "platform/application.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qtpage.h"
#include "platform/qt/qtview.h"
#include "platform/window.h"

namespace kv::qt {

namespace {

Qt::Alignment horizontal(Align a) {
  switch (a) {
    case Align::Centre:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

// ------------------------------------------------------------------------------------------ ControlBinding

ControlBinding::ControlBinding(QtWindowView& view, Control& c, QWidget* widget)
    : view_(view), control_(c), widget_(widget) {
  control_.attachView(this);
  watch(widget);
}

ControlBinding::~ControlBinding() {
  if (control_.view() == this) control_.attachView(nullptr);
}

void ControlBinding::watch(QWidget* w) { w->installEventFilter(this); }

void ControlBinding::refresh(Prop what) {
  if (!widget_) return;
  switch (what) {
    case Prop::Bounds:
      applyBounds();
      break;
    case Prop::Visible:
      view_.updateVisibility();
      break;
    case Prop::Enabled:
      applyEnabled();
      break;
    case Prop::Colours:
      applyColours();
      break;
    case Prop::Font:
      applyFont();
      break;
    case Prop::Help:
      applyHelp();
      break;
    case Prop::All:
      applyBounds();
      applyVisibility();
      applyEnabled();
      applyColours();
      applyFont();
      applyHelp();
      break;
    default:
      break;
  }
  refreshOwn(what);
}

void ControlBinding::takeFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void ControlBinding::applyVisibility() {
  if (!widget_) return;
  bool shown = control_.visible();
  for (const Control* p = control_.parent(); p && shown; p = p->parent()) shown = p->visible();
  if (!shown) keepFocusOff();
  widget_->setVisible(shown);
}

void ControlBinding::applyEnabled() {
  if (!control_.enabled()) keepFocusOff();
  widget_->setEnabled(control_.enabled());
}

void ControlBinding::applyFont() { widget_->setFont(qtFont(control_.font())); }

void ControlBinding::applyHelp() {
  widget_->setToolTip(toDisplay(control_.helpTag().empty() ? control_.helpText() : control_.helpTag()));
}

void ControlBinding::keepFocusOff() {
  // Qt hands the focus of a widget that is hidden or disabled to the next field, which the window would
  // hear of as a person's focus change; the window keeps its focus where it was, as without a screen.
  const QWidget* f = widget_->window()->focusWidget();
  if (f && (f == widget_ || widget_->isAncestorOf(f))) view_.parkFocus();
}

void ControlBinding::applyBounds() {
  const Rect& r = control_.bounds();
  widget_->setGeometry(r.left, r.top, r.width, r.height);
}

void ControlBinding::applyColours() {
  // Roles left unset keep following the window's palette.
  QPalette pal;
  if (auto c = control_.textColor()) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(role, toQColor(*c));
  }
  if (auto c = control_.backColor()) {
    pal.setColor(QPalette::Window, toQColor(*c));
    pal.setColor(QPalette::Button, toQColor(*c));
  }
  widget_->setPalette(pal);
  widget_->setAutoFillBackground(control_.backColor().has_value());
}

bool ControlBinding::mousePressed(QPoint at, Qt::KeyboardModifiers mods) {
  // A click brings its window to the front before anything in it hears of the click.
  view_.activated();
  // A disabled control takes no click, and the click is not the window's either.
  if (!control_.enabled()) return true;
  QPointer<ControlBinding> alive(this);
  bool consumed = false;
  // A click whose handling failed is abandoned there, as if consumed.
  const bool completed = dispatchWithModifiers(mods, control_.describe() + " MouseDown", [&] {
    consumed = control_.MouseDown && control_.MouseDown(at.x(), at.y());
  });
  if (!alive || !widget_) return true;
  if (consumed || !completed) return true;
  // Fields take the focus only from clicks MouseDown leaves alone, so Qt's own click-focus is off for
  // them and given here instead.
  if (control_.takesFocus() && widget_->isEnabled()) widget_->setFocus(Qt::MouseFocusReason);
  return false;
}

bool ControlBinding::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || !widget_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() != Qt::LeftButton) break;
      QPoint at = m->position().toPoint();
      if (w != widget_) at = w->mapTo(widget_, at);
      return mousePressed(at, m->modifiers());
    }
    case QEvent::Enter:
      if (w == widget_)
        Application::instance().dispatch(control_.describe() + " MouseEnter", [this] { control_.mouseEnter(); });
      break;
    case QEvent::Leave:
      if (w == widget_)
        Application::instance().dispatch(control_.describe() + " MouseExit", [this] { control_.mouseExit(); });
      break;
    case QEvent::FocusIn:
      if (w == widget_) view_.personFocused(control_);
      break;
    case QEvent::KeyPress: {
      if (w != widget_) break;
      auto* k = static_cast<QKeyEvent*>(event);
      if (keyPressed(k)) return true;
      // Function keys open the program's tool windows from wherever the focus is; no control may take one
      // for a use of its own (Qt opens a popup's list on F4 and a table cell's editor on F2).
      if (!isFunctionKey(k->key())) break;
      view_.keyPressed(k);
      return true;
    }
    default:
      break;
  }
  return false;
}

namespace {

// ------------------------------------------------------------------------------------------ EditField

// The colour halfway between two.
QColor blend(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Whether a person's edit may not put this character into the field.
bool refusedIn(const EditField& f, QChar c) {
  return c.unicode() < 0x80 && f.refused().find(static_cast<char>(c.unicode())) != std::string::npos;
}

// Binds the character limit to a person's edits only: an edit that makes the text longer than the limit
// is refused, while deleting (or code setting a longer text, which the field then already holds) passes.
// A single-line field's edits lose their line breaks and refused characters here, so a paste arrives as
// one line without them.
class FieldValidator : public QValidator {
 public:
  FieldValidator(const EditField& f, QObject* parent) : QValidator(parent), field_(f) {}

  State validate(QString& input, int& pos) const override {
    for (qsizetype i = input.size(); i-- > 0;) {
      if (input[i] != QLatin1Char('\r') && input[i] != QLatin1Char('\n') && !refusedIn(field_, input[i])) continue;
      input.remove(i, 1);
      if (pos > i) --pos;
    }
    const int n = codePointCount(input);
    if (field_.limit() > 0 && n > field_.limit() && n > codePointCount(toQ(field_.text()))) return Invalid;
    return Acceptable;
  }

 private:
  const EditField& field_;
};

// The multi-line editor: pasted or dragged-in text comes in as plain text without the field's refused
// characters, every form of line break becoming one paragraph break.
class PlainEditor final : public QPlainTextEdit {
 public:
  PlainEditor(const EditField& f, QWidget* parent) : QPlainTextEdit(parent), field_(f) {}

  // The text as the field holds it but with "\n" breaks; unlike toPlainText() it keeps no-break spaces.
  QString text() const {
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
  }

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    // Qt's own insertion refuses a read-only editor; this one replaces it, so it must refuse too.
    if (isReadOnly() || !source || !source->hasText()) return;
    QString t = source->text();
    t.removeIf([this](QChar c) { return refusedIn(field_, c); });
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!t.isEmpty()) insertPlainText(t);
  }

 private:
  const EditField& field_;
};

// The local files a drag carries.
QStringList localFiles(const QMimeData* m) {
  QStringList files;
  if (!m || !m->hasUrls()) return files;
  for (const QUrl& u : m->urls())
    if (u.isLocalFile()) files << u.toLocalFile();
  return files;
}

class FieldBinding final : public ControlBinding {
 public:
  FieldBinding(QtWindowView& view, EditField& f, QWidget* content)
      : ControlBinding(view, f, makeWidget(f, content)),
        field_(f),
        line_(qobject_cast<QLineEdit*>(widget_)),
        multi_(dynamic_cast<PlainEditor*>(widget_.data())) {
    widget_->setFocusPolicy(Qt::TabFocus);
    widget_->setAcceptDrops(true);
    if (line_) {
      line_->setValidator(new FieldValidator(field_, this));
      connect(line_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!writing_)
          Application::instance().dispatch(field_.describe() + " typing",
                                           [this, &t] { field_.editedByPerson(fromQ(t)); });
      });
      connect(line_, &QLineEdit::cursorPositionChanged, this, [this] { readSelection(); });
      connect(line_, &QLineEdit::selectionChanged, this, [this] { readSelection(); });
    } else {
      multi_->setTabChangesFocus(true);
      multi_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      watch(multi_->viewport());
      connect(multi_, &QPlainTextEdit::textChanged, this, [this] { multiEdited(); });
      connect(multi_, &QPlainTextEdit::cursorPositionChanged, this, [this] { readSelection(); });
      connect(multi_, &QPlainTextEdit::selectionChanged, this, [this] { readSelection(); });
    }
  }

 protected:
  void refreshOwn(Prop what) override {
    const bool all = what == Prop::All;
    if (all || what == Prop::Text) writeText();
    if (all || what == Prop::Enabled) {
      if (line_) line_->setReadOnly(field_.readOnly());
      if (multi_) multi_->setReadOnly(field_.readOnly());
    }
    if (all || what == Prop::Font) writeAlignment();
    if (multi_ && (all || what == Prop::Font || what == Prop::Bounds)) writeScrollBars();
    if (all || what == Prop::Selection) writeSelection();
    if (what == Prop::Selection) ++selectionsSet_;
    if (what == Prop::Scroll && multi_) multi_->verticalScrollBar()->setValue(0);
  }

  // Files dragged over the field are its to take while it hears of drops; anything else is the editor's.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool target = watched == widget_ || (multi_ && watched == multi_->viewport());
    const auto type = event->type();
    if (target && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList files = localFiles(drop->mimeData());
      if (!files.isEmpty()) {
        if (!field_.FileDropped || field_.readOnly() || !field_.enabled()) {
          drop->ignore();
          return true;
        }
        drop->acceptProposedAction();
        if (type == QEvent::Drop) {
          view_.activated();
          for (const QString& f : files)
            Application::instance().dispatch(field_.describe() + " file dropped",
                                             [this, &f] { field_.dropFile(f.toStdString()); });
        }
        return true;
      }
    }
    if (target && holdingSelection_) {
      // The rest of the click that took the focus leaves the selection the focus handler made.
      if (type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick) return true;
      if (type == QEvent::MouseButtonRelease) {
        holdingSelection_ = false;
        return true;
      }
    }
    if (watched == widget_ && type == QEvent::FocusIn) {
      const int before = selectionsSet_;
      const bool handled = ControlBinding::eventFilter(watched, event);
      selectionsSetOnFocus_ = selectionsSet_ - before;
      return handled;
    }
    if (target && type == QEvent::MouseButtonPress && !widget_->hasFocus()) {
      selectionsSetOnFocus_ = 0;
      if (ControlBinding::eventFilter(watched, event)) return true;
      // The window selects all of a field that takes the focus, and a click then places the caret. A focus
      // handler that sets the selection once more wants it to stand, after a click as after Tab.
      if (widget_->hasFocus() && selectionsSetOnFocus_ > 1 && field_.selLength() > 0) {
        holdingSelection_ = true;
        return true;
      }
      return false;
    }
    return ControlBinding::eventFilter(watched, event);
  }

  void applyColours() override {
    // Roles left unset keep following the window's palette. A field in its own colours would look the
    // same whether it takes typing or not: disabled, its back turns towards grey and its text fades
    // into the back, whatever the colour scheme.
    QPalette pal;
    const QColor text = control_.textColor() ? toQColor(*control_.textColor()) : pal.color(QPalette::Text);
    const QColor back = control_.backColor() ? toQColor(*control_.backColor()) : pal.color(QPalette::Base);
    if (control_.textColor()) pal.setColor(QPalette::Text, text);
    if (control_.backColor()) pal.setColor(QPalette::Base, back);
    if (control_.textColor() || control_.backColor()) {
      const QColor greyed = blend(back, QColor(128, 128, 128));
      pal.setColor(QPalette::Disabled, QPalette::Base, greyed);
      pal.setColor(QPalette::Disabled, QPalette::Text, blend(text, greyed));
    }
    widget_->setPalette(pal);
  }

  bool keyPressed(QKeyEvent* e) override {
    // The field's KeyDown hears every key first and may swallow it, as it does for typeText.
    const std::string text = fieldKeyText(*e);
    bool swallowed = false;
    const bool completed = Application::instance().dispatch(
        field_.describe() + " KeyDown", [&] { swallowed = !text.empty() && field_.KeyDown && field_.KeyDown(text); });
    return swallowed || !completed;
  }

 private:
  static QWidget* makeWidget(const EditField& f, QWidget* content) {
    if (f.multiline()) return new PlainEditor(f, content);
    return new QLineEdit(content);
  }

  QString widgetText() const { return line_ ? line_->text() : multi_->text(); }

  void writeText() {
    const QString t = line_ ? toQ(field_.text()) : toDisplay(field_.text());
    // The widget already shows a person's edit that the field has just taken; setting it again would
    // move the caret.
    if (widgetText() == t) return;
    writing_ = true;
    if (line_) {
      line_->setText(t);
    } else {
      multi_->setPlainText(t);
      multi_->moveCursor(QTextCursor::End);
    }
    writing_ = false;
  }

  void writeAlignment() {
    const Qt::Alignment h = horizontal(field_.alignment());
    if (line_) {
      line_->setAlignment(h | Qt::AlignVCenter);
      return;
    }
    QTextOption opt = multi_->document()->defaultTextOption();
    opt.setAlignment(h);
    multi_->document()->setDefaultTextOption(opt);
  }

  // A multi-line field one line high is a one-line field to look at: a scroll bar there would take
  // the room of the text and make it look like a spin box. Its text still scrolls with the caret.
  void writeScrollBars() {
    const bool oneLine = field_.height() < 2 * multi_->fontMetrics().height();
    multi_->setVerticalScrollBarPolicy(oneLine ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  }

  void writeSelection() {
    if (reading_) return;
    const QString t = widgetText();
    const int from = utf16Index(t, field_.selStart());
    const int to = utf16Index(t, field_.selStart() + field_.selLength());
    writing_ = true;
    if (line_) {
      if (to > from)
        line_->setSelection(from, to - from);
      else
        line_->setCursorPosition(from);
    } else {
      QTextCursor c = multi_->textCursor();
      c.setPosition(from);
      c.setPosition(to, QTextCursor::KeepAnchor);
      multi_->setTextCursor(c);
    }
    writing_ = false;
  }

  void readSelection() {
    if (writing_) return;
    const QString t = widgetText();
    int from = 0, to = 0;
    if (line_) {
      from = line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
      to = line_->hasSelectedText() ? line_->selectionEnd() : from;
    } else {
      const QTextCursor c = multi_->textCursor();
      from = c.selectionStart();
      to = c.selectionEnd();
    }
    const int start = codePointIndex(t, from);
    const int length = codePointIndex(t, to) - start;
    if (start == field_.selStart() && length == field_.selLength()) return;
    reading_ = true;
    field_.setSelection(start, length);
    reading_ = false;
  }

  // A plain text editor has no validator: an edit past the limit is taken back here.
  void multiEdited() {
    if (writing_) return;
    const QString now = multi_->text();
    const QString before = toDisplay(field_.text());
    const int n = codePointCount(now);
    if (field_.limit() > 0 && n > field_.limit() && n > codePointCount(before)) {
      const int caret = multi_->textCursor().position() - static_cast<int>(now.size() - before.size());
      writing_ = true;
      multi_->setPlainText(before);
      QTextCursor c = multi_->textCursor();
      c.setPosition(std::clamp(caret, 0, static_cast<int>(before.size())));
      multi_->setTextCursor(c);
      writing_ = false;
      return;
    }
    Application::instance().dispatch(field_.describe() + " typing",
                                     [this, &now] { field_.editedByPerson(fromDisplay(now)); });
  }

  EditField& field_;
  // One of the two, by the field's kind.
  QLineEdit* const line_;
  PlainEditor* const multi_;
  // Writing the field's state into the widget: the widget's signals are echoes, not a person's edits.
  bool writing_ = false;
  // Handing the widget's selection to the field: its refresh must not write it back.
  bool reading_ = false;
  // How often the field's selection has been set, and how often while the widget last took the focus.
  int selectionsSet_ = 0;
  int selectionsSetOnFocus_ = 0;
  // Between the press and the release of a click whose focus handler chose the selection.
  bool holdingSelection_ = false;
};

// ------------------------------------------------------------------------------------------ StaticText

class LabelBinding final : public ControlBinding {
 public:
  LabelBinding(QtWindowView& view, StaticText& t, QWidget* content)
      : ControlBinding(view, t, new QLabel(content)), text_(t) {
    label()->setTextFormat(Qt::PlainText);
  }

 protected:
  void refreshOwn(Prop what) override {
    if (what == Prop::All || what == Prop::Caption) label()->setText(toDisplay(text_.caption()));
    if (what == Prop::All || what == Prop::Font) label()->setAlignment(horizontal(text_.alignment()) | Qt::AlignTop);
    label()->setWordWrap(multiLine());
    if (what == Prop::All || what == Prop::Caption || what == Prop::Font || what == Prop::Bounds) fitFont();
    if (what == Prop::All || what == Prop::Caption || what == Prop::Font) applyBounds();
  }

  // The designs were laid out with classic Mac OS font metrics, and our fonts run a little wider or
  // taller. A caption that does not fit its box is drawn a little smaller, just enough that it does.
  void fitFont() {
    const QFont design = qtFont(text_.font());
    QFont f = design;
    const Rect& r = text_.bounds();
    const QString t = label()->text();
    const bool multi = r.height >= 2 * QFontMetrics(design).height();
    const auto fits = [&] {
      const QFontMetrics m(f);
      if (!multi) return m.horizontalAdvance(t) + 2 <= r.width;
      return m.boundingRect(QRect(0, 0, r.width, 1 << 20), Qt::TextWordWrap, t).height() <= r.height;
    };
    const int smallest = std::max(8, design.pixelSize() * 3 / 4);
    while (f.pixelSize() > smallest && !fits()) f.setPixelSize(f.pixelSize() - 1);
    label()->setFont(f);
  }

  // Past the smallest size it may be drawn at, a one-line caption overflows its box (towards the side its
  // alignment leaves free, and downwards) rather than be cut.
  void applyBounds() override {
    const Rect& r = text_.bounds();
    int left = r.left, width = r.width, height = r.height;
    if (!multiLine()) {
      height = std::max(height, label()->fontMetrics().height());
      const int needed = label()->fontMetrics().horizontalAdvance(label()->text()) + 2;
      if (needed > width) {
        const int extra = needed - width;
        if (text_.alignment() == Align::Right) left -= extra;
        if (text_.alignment() == Align::Centre) left -= extra / 2;
        width = needed;
      }
    }
    widget_->setGeometry(left, r.top, width, height);
  }

 private:
  QLabel* label() const { return static_cast<QLabel*>(widget_.data()); }
  bool multiLine() const { return text_.height() >= 2 * QFontMetrics(qtFont(text_.font())).height(); }
  StaticText& text_;
};

// ------------------------------------------------------------------------------------------ buttons

QAbstractButton* makeButton(const ButtonBase& b, QWidget* content) {
  switch (b.kind()) {
    case Kind::CheckBox:
      return new QCheckBox(content);
    case Kind::RadioButton: {
      // The radio buttons' group is the platform's to keep.
      auto* r = new QRadioButton(content);
      r->setAutoExclusive(false);
      return r;
    }
    default: {
      auto* p = new QPushButton(content);
      // Return reaches the window, which presses its default button; the button never does it itself.
      p->setAutoDefault(false);
      return p;
    }
  }
}

class ButtonBinding final : public ControlBinding {
 public:
  ButtonBinding(QtWindowView& view, ButtonBase& b, QWidget* content)
      : ControlBinding(view, b, makeButton(b, content)), button_(b) {
    // Buttons never take the keyboard focus away from the fields.
    widget_->setFocusPolicy(Qt::NoFocus);
    connect(abutton(), &QAbstractButton::clicked, this, [this](bool checked) {
      QPointer<ButtonBinding> alive(this);
      dispatchWithModifiers(QGuiApplication::keyboardModifiers(), button_.describe() + " click", [&] {
        if (auto* c = dynamic_cast<CheckBox*>(&button_))
          c->setValue(checked);
        else if (auto* r = dynamic_cast<RadioButton*>(&button_))
          r->setValue(true);
        else
          button_.push();
      });
      // Qt toggled the widget on its own; the control has the last word.
      if (alive) refreshOwn(Prop::Value);
    });
  }

 protected:
  void refreshOwn(Prop what) override {
    const bool all = what == Prop::All;
    if (all || what == Prop::Caption) abutton()->setText(withoutMnemonics(button_.caption()));
    if (all || what == Prop::Caption || what == Prop::Font || what == Prop::Bounds) fitFont();
    if (all || what == Prop::Value) {
      const QSignalBlocker block(abutton());
      if (auto* c = dynamic_cast<CheckBox*>(&button_)) abutton()->setChecked(c->value());
      if (auto* r = dynamic_cast<RadioButton*>(&button_)) abutton()->setChecked(r->value());
      if (auto* b = dynamic_cast<BevelButton*>(&button_)) {
        abutton()->setCheckable(b->type() != BevelButton::Type::Push || b->value());
        abutton()->setChecked(b->value());
      }
      if (auto* p = dynamic_cast<PushButton*>(&button_))
        static_cast<QPushButton*>(abutton())->setDefault(p->isDefault());
    }
  }

 private:
  QAbstractButton* abutton() const { return static_cast<QAbstractButton*>(widget_.data()); }

  // A push button's caption that is wider than the room inside its frame is drawn a little smaller, just
  // enough that the whole caption shows.
  void fitFont() {
    if (!qobject_cast<QPushButton*>(abutton())) return;
    const QFont design = qtFont(button_.font());
    QFont f = design;
    const QStyle* st = abutton()->style();
    const int room = button_.width() - 2 * st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, abutton()) -
                     2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, abutton());
    const int smallest = std::max(8, design.pixelSize() * 3 / 4);
    while (f.pixelSize() > smallest && QFontMetrics(f).horizontalAdvance(abutton()->text()) > room)
      f.setPixelSize(f.pixelSize() - 1);
    abutton()->setFont(f);
  }

  ButtonBase& button_;
};

// ------------------------------------------------------------------------------------------ PopupMenu

class PopupBinding final : public ControlBinding {
 public:
  PopupBinding(QtWindowView& view, PopupMenu& p, QWidget* content)
      : ControlBinding(view, p, new QComboBox(content)), popup_(p) {
    widget_->setFocusPolicy(Qt::NoFocus);
    connect(combo(), &QComboBox::activated, this, [this](int i) {
      QPointer<PopupBinding> alive(this);
      dispatchWithModifiers(QGuiApplication::keyboardModifiers(), popup_.describe() + " choice",
                            [&] { popup_.choose(i); });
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

// ------------------------------------------------------------------------------------------ ListBox

class ListBinding;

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
    Application::instance().dispatch(list_.describe() + " cell painting",
                                     [&] { look = list_.paintCell(index.row(), index.column()); });
    QStyleOptionViewItem opt(option);
    if (look.back) p->fillRect(opt.rect, toQColor(*look.back));
    if (look.text) opt.palette.setColor(QPalette::Text, toQColor(*look.text));
    QStyledItemDelegate::paint(p, opt, index);
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    bool opened = false;
    Application::instance().dispatch(list_.describe() + " cell editing",
                                     [&] { opened = list_.openEditor(index.row(), index.column()); });
    if (!opened) return nullptr;
    auto* e = new QLineEdit(parent);
    e->setFrame(false);
    connect(e, &QLineEdit::textEdited, e, [this](const QString& t) {
      Application::instance().dispatch(list_.describe() + " cell typing",
                                       [this, &t] { list_.setEditorText(fromQ(t)); });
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
    Application::instance().dispatch(list_.describe() + " cell edit kept", [this] { list_.commitEdit(); });
    committing = false;
  }

  void destroyEditor(QWidget* e, const QModelIndex& index) const override {
    // An editor closed without finishing (Escape) gives the edit up. The table is closing this editor
    // already: the list's refresh must not close it once more.
    if (e == editor) const_cast<CellDelegate*>(this)->editor = nullptr;
    if (list_.editing() && list_.editorRow() == index.row() && list_.editorColumn() == index.column())
      Application::instance().dispatch(list_.describe() + " cell edit cancelled", [this] { list_.cancelEdit(); });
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
      dispatchWithModifiers(QGuiApplication::keyboardModifiers(), list_.describe() + " row click",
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
    if (what == Prop::Editor && !list_.editing() && delegate_->editor && !delegate_->committing)
      table()->dropEditor(delegate_->editor);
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

  void writeRows() {
    if (delegate_->editor && !list_.editing() && !delegate_->committing) table()->dropEditor(delegate_->editor);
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
    // The chosen row is always in view, wherever a refill or sort has put it.
    table()->scrollTo(table()->model()->index(row, column));
  }

  ListBox& list_;
  CellDelegate* delegate_;
  // Writing the list's state into the table: the table's signals are echoes, not a person's choices.
  bool writing_ = false;
};

// ------------------------------------------------------------------------------------------ PopupArrow

class ArrowWidget : public QWidget {
 public:
  using QWidget::QWidget;
  int facing = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    QPolygonF tri;
    // Facings in the designs' order: east, west, north, south.
    switch (facing) {
      case 1:
        tri << QPointF(w, 0) << QPointF(w, h) << QPointF(0, h / 2);
        break;
      case 2:
        tri << QPointF(0, h) << QPointF(w, h) << QPointF(w / 2, 0);
        break;
      case 3:
        tri << QPointF(0, 0) << QPointF(w, 0) << QPointF(w / 2, h);
        break;
      default:
        tri << QPointF(0, 0) << QPointF(0, h) << QPointF(w, h / 2);
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::WindowText));
    p.drawPolygon(tri);
  }
};

class ArrowBinding final : public ControlBinding {
 public:
  ArrowBinding(QtWindowView& view, PopupArrow& a, QWidget* content)
      : ControlBinding(view, a, new ArrowWidget(content)), arrow_(a) {}

 protected:
  void refreshOwn(Prop) override {
    static_cast<ArrowWidget*>(widget_.data())->facing = arrow_.facing();
    widget_->update();
  }
  void applyColours() override {
    QPalette pal;
    pal.setColor(QPalette::WindowText, control_.textColor() ? toQColor(*control_.textColor()) : QColor(Qt::black));
    widget_->setPalette(pal);
  }

 private:
  PopupArrow& arrow_;
};

// ------------------------------------------------------------------------------------------ LittleArrows

class ArrowsBinding final : public ControlBinding {
 public:
  ArrowsBinding(QtWindowView& view, LittleArrows& a, QWidget* content)
      : ControlBinding(view, a, new QWidget(content)), arrows_(a) {
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = arrowButton(Qt::UpArrow, [this] { arrows_.pressUp(); });
    down_ = arrowButton(Qt::DownArrow, [this] { arrows_.pressDown(); });
    layout->addWidget(up_);
    layout->addWidget(down_);
  }

  QToolButton* up() const { return up_; }
  QToolButton* down() const { return down_; }

 protected:
  void refreshOwn(Prop) override {}

 private:
  // Held down, an arrow goes on stepping, as little arrows do.
  QToolButton* arrowButton(Qt::ArrowType type, std::function<void()> press) {
    auto* b = new QToolButton(widget_);
    b->setArrowType(type);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    watch(b);
    connect(b, &QToolButton::clicked, this, [this, press = std::move(press)] {
      Application::instance().dispatch(arrows_.describe() + " click", press);
    });
    return b;
  }

  LittleArrows& arrows_;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
};

// ------------------------------------------------------------------------------------------ shapes

class ShapeWidget : public QWidget {
 public:
  using QWidget::QWidget;
  Kind kind = Kind::Rectangle;
  std::optional<QColor> fill;
  int border = 1;
  QColor topLeft = Qt::black, bottomRight = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int w = width(), h = height();
    switch (kind) {
      case Kind::Rectangle:
        if (fill) p.fillRect(rect(), *fill);
        if (border > 0) {
          // A raised or sunken frame: the top and left edges in one colour, bottom and right in the other.
          p.fillRect(0, h - border, w, border, bottomRight);
          p.fillRect(w - border, 0, border, h, bottomRight);
          p.fillRect(0, 0, w, border, topLeft);
          p.fillRect(0, 0, border, h, topLeft);
        }
        break;
      case Kind::RoundRectangle: {
        p.setRenderHint(QPainter::Antialiasing);
        const double inset = border / 2.0;
        constexpr double r = 8;
        p.setPen(border > 0 ? QPen(topLeft, border) : QPen(Qt::NoPen));
        p.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(QRectF(inset, inset, w - border, h - border), r, r);
        break;
      }
      case Kind::Line:
        // A rule as thick as its box is level (or upright) all along; a pen drawn corner to corner in
        // a box two pixels high would step halfway.
        if (h <= std::max(border, 1) || w <= std::max(border, 1)) {
          p.fillRect(rect(), topLeft);
          break;
        }
        p.setPen(QPen(topLeft, std::max(border, 1)));
        p.drawLine(0, 0, w - 1, h - 1);
        break;
      default: {
        // An etched separator: a shadow line with a light line beside it.
        const QColor dark = palette().color(QPalette::Mid), light = palette().color(QPalette::Light);
        if (h > w) {
          p.fillRect(0, 0, 1, h, dark);
          if (w > 1) p.fillRect(1, 0, 1, h, light);
        } else {
          p.fillRect(0, 0, w, 1, dark);
          if (h > 1) p.fillRect(0, 1, w, 1, light);
        }
        break;
      }
    }
  }
};

class ShapeBinding final : public ControlBinding {
 public:
  ShapeBinding(QtWindowView& view, Shape& s, QWidget* content)
      : ControlBinding(view, s, new ShapeWidget(content)), shape_(s) {
    // A separator only marks a place; clicks go to what lies under it.
    if (s.kind() == Kind::Separator) widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void refreshOwn(Prop) override {}
  void applyColours() override {
    auto* w = static_cast<ShapeWidget*>(widget_.data());
    w->kind = shape_.kind();
    w->fill = shape_.fillColor() ? std::optional<QColor>(toQColor(*shape_.fillColor())) : std::nullopt;
    w->border = shape_.borderWidth();
    w->topLeft = toQColor(shape_.topLeftColor());
    w->bottomRight = toQColor(shape_.bottomRightColor());
    w->update();
  }
  void applyBounds() override {
    // A line or separator of no thickness would not show at all.
    const Rect& r = control_.bounds();
    widget_->setGeometry(r.left, r.top, std::max(r.width, 1), std::max(r.height, 1));
  }

 private:
  Shape& shape_;
};

// ------------------------------------------------------------------------------------------ Canvas

class CanvasWidget : public QWidget {
 public:
  using QWidget::QWidget;
  // Cleared when the canvas goes, since the widget itself is deleted later.
  Canvas* canvas = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!canvas) return;
    Application::instance().dispatch(canvas->describe() + " Paint", [this] { canvas->paint(); });
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Canvas::PictureDrawing& d : canvas->pictures())
      if (const auto* picture = dynamic_cast<const QtPicture*>(d.picture.get()))
        p.drawImage(QRect(d.x, d.y, d.width, d.height), picture->image());
    for (const Canvas::IconDrawing& d : canvas->icons()) {
      const QStyle::StandardPixmap which = QStyle::SP_MessageBoxWarning;
      p.drawPixmap(d.x, d.y, style()->standardIcon(which, nullptr, this).pixmap(32, 32));
    }
  }
};

class CanvasBinding final : public ControlBinding {
 public:
  CanvasBinding(QtWindowView& view, Canvas& c, QWidget* content) : ControlBinding(view, c, new CanvasWidget(content)) {
    static_cast<CanvasWidget*>(widget_.data())->canvas = &c;
  }
  ~CanvasBinding() override {
    if (widget_) static_cast<CanvasWidget*>(widget_.data())->canvas = nullptr;
  }

 protected:
  void refreshOwn(Prop) override { widget_->update(); }
};

// ------------------------------------------------------------------------------------------ Slider

class SliderBinding final : public ControlBinding {
 public:
  SliderBinding(QtWindowView& view, Slider& s, QWidget* content)
      : ControlBinding(view, s, new QSlider(Qt::Horizontal, content)), slider_(s) {
    // Sliders never take the keyboard: the arrows and Page keys belong to the window.
    widget_->setFocusPolicy(Qt::NoFocus);
    connect(qslider(), &QSlider::valueChanged, this, [this](int v) {
      if (writing_) return;
      QPointer<SliderBinding> alive(this);
      Application::instance().dispatch(slider_.describe() + " drag", [&] { slider_.drag(v); });
      if (alive) refreshOwn(Prop::Value);
    });
  }

 protected:
  void refreshOwn(Prop what) override {
    if (what != Prop::All && what != Prop::Value) return;
    writing_ = true;
    qslider()->setRange(slider_.minimum(), slider_.maximum());
    qslider()->setValue(slider_.value());
    writing_ = false;
  }

 private:
  QSlider* qslider() const { return static_cast<QSlider*>(widget_.data()); }
  Slider& slider_;
  // Writing the slider's state into the widget: its signals are echoes, not a person's drag.
  bool writing_ = false;
};

// ------------------------------------------------------------------------------------------ GroupBox

class GroupBinding final : public ControlBinding {
 public:
  GroupBinding(QtWindowView& view, GroupBox& g, QWidget* content)
      : ControlBinding(view, g, new QGroupBox(content)), group_(g) {
    // A group box only frames what it encloses; clicks go to what lies under it.
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget_->setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void refreshOwn(Prop what) override {
    if (what == Prop::All || what == Prop::Caption)
      static_cast<QGroupBox*>(widget_.data())->setTitle(withoutMnemonics(group_.caption()));
  }

 private:
  GroupBox& group_;
};

}  // namespace

std::unique_ptr<ControlBinding> bindControl(QtWindowView& view, Control& c, QWidget* content) {
  std::unique_ptr<ControlBinding> b;
  switch (c.kind()) {
    case Kind::EditField:
      b = std::make_unique<FieldBinding>(view, static_cast<EditField&>(c), content);
      break;
    case Kind::StaticText:
      b = std::make_unique<LabelBinding>(view, static_cast<StaticText&>(c), content);
      break;
    case Kind::PushButton:
    case Kind::BevelButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
      b = std::make_unique<ButtonBinding>(view, static_cast<ButtonBase&>(c), content);
      break;
    case Kind::PopupMenu:
      b = std::make_unique<PopupBinding>(view, static_cast<PopupMenu&>(c), content);
      break;
    case Kind::ListBox:
      b = std::make_unique<ListBinding>(view, static_cast<ListBox&>(c), content);
      break;
    case Kind::PopupArrow:
      b = std::make_unique<ArrowBinding>(view, static_cast<PopupArrow&>(c), content);
      break;
    case Kind::Rectangle:
    case Kind::RoundRectangle:
    case Kind::Line:
    case Kind::Separator:
      if (auto* s = dynamic_cast<Shape*>(&c)) b = std::make_unique<ShapeBinding>(view, *s, content);
      break;
    case Kind::Canvas:
      b = std::make_unique<CanvasBinding>(view, static_cast<Canvas&>(c), content);
      break;
    case Kind::LittleArrows:
      b = std::make_unique<ArrowsBinding>(view, static_cast<LittleArrows&>(c), content);
      break;
    case Kind::GroupBox:
      b = std::make_unique<GroupBinding>(view, static_cast<GroupBox&>(c), content);
      break;
    case Kind::Slider:
      b = std::make_unique<SliderBinding>(view, static_cast<Slider&>(c), content);
      break;
    default:
      // Timers and contextual menus show nothing; the remaining kinds get their views with their objects.
      break;
  }
  if (b) b->refresh(Prop::All);
  return b;
}

}  // namespace kv::qt
