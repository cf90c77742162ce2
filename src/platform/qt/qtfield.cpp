#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <QValidator>
#include <algorithm>

#include "platform/application.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtkeys.h"
#include "platform/qt/qtview.h"

namespace kv::qt {

namespace {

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

// Whether a one-line text is no wider than `room`. A long text is measured from its start a piece at a
// time, only as far as needed: a field shows a few dozen characters of it, and shaping all it holds at
// each size tried would cost more than everything else a change does.
bool fitsIn(const QFontMetrics& m, const QString& t, int room) {
  // The rest of a text cannot make it narrower than a piece of its start, but for the last letters of the
  // piece, which a cut may shape otherwise (joined, or in a ligature): a piece wider than twice the room
  // and a few letters more is a text that does not fit.
  const int clearlyWider = 2 * room + 4 * m.height();
  for (qsizetype n = 256; n < t.size(); n *= 4) {
    const qsizetype cut = t[n - 1].isHighSurrogate() ? n + 1 : n;
    if (m.horizontalAdvance(t.first(cut)) > clearlyWider) return false;
  }
  return m.horizontalAdvance(t) <= room;
}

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
        if (writing_) return;
        const QPointer<FieldBinding> alive(this);
        Application::instance().dispatch({field_, " typing"}, [this, &t] { field_.editedByPerson(fromQ(t)); });
        if (alive) readSelection();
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
    if (line_ && (all || what == Prop::Text || what == Prop::Font || what == Prop::Bounds)) fitFont();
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
            Application::instance().dispatch({field_, " file dropped"},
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

  void focusBack() override {
    // The editor dropped its selection when the focus was parked; the field kept it.
    writeSelection();
    ControlBinding::focusBack();
  }

  bool keyPressed(QKeyEvent* e) override {
    // The field's KeyDown hears every key first and may swallow it, as it does for typeText.
    const std::string text = fieldKeyText(*e);
    bool swallowed = false;
    const bool completed = Application::instance().dispatch(
        {field_, " KeyDown"}, [&] { swallowed = !text.empty() && field_.KeyDown && field_.KeyDown(text); });
    return swallowed || !completed;
  }

 private:
  static QWidget* makeWidget(const EditField& f, QWidget* content) {
    if (f.multiline()) return new PlainEditor(f, content);
    return new QLineEdit(content);
  }

  QString widgetText() const { return line_ ? line_->text() : multi_->text(); }

  // A one-line field's text as far as its editor holds it (its first maxLength() UTF-16 units) and a
  // little more: the editor cuts the rest, and a value may be megabytes long. No UTF-16 unit takes more
  // than four bytes of UTF-8, whatever bytes the text holds, so the bytes taken give the units the
  // editor keeps, unchanged by the cut, and at least one more.
  QString lineText() const {
    const std::string& s = field_.text();
    const std::size_t enough = 4 * static_cast<std::size_t>(line_->maxLength()) + 16;
    if (s.size() <= enough) return toQ(s);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(enough));
  }

  void writeText() {
    const QString t = line_ ? lineText() : toDisplay(field_.text());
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

  // A one-line field's value that is wider than the box is drawn smaller (fitted), so that a total is read
  // whole; a text longer still scrolls with the caret.
  void fitFont() {
    QStyleOptionFrame opt;
    opt.initFrom(line_);
    opt.rect = QRect(0, 0, field_.width(), field_.height());
    opt.lineWidth = line_->hasFrame() ? line_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, line_) : 0;
    // The editor keeps a margin of two pixels each side of its text, and room for the caret after it.
    const QRect inside = line_->style()->subElementRect(QStyle::SE_LineEditContents, &opt, line_);
    const int room = inside.marginsRemoved(line_->textMargins()).width() - 2 * 2 - 2;
    const QString t = line_->text();
    // A short text is measured once, at the size worked out; a long one a piece at a time.
    const QFont design = qtFont(field_.font());
    const QFont f = t.size() > 256 ? fitted(design, [&](const QFontMetrics& m) { return fitsIn(m, t, room); })
                                   : fitted(design, t, room);
    if (f != line_->font()) line_->setFont(f);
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
    if (writing_ || parkingFocus()) return;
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
    const QPointer<FieldBinding> alive(this);
    Application::instance().dispatch({field_, " typing"}, [this, &now] { field_.editedByPerson(fromDisplay(now)); });
    // The editor may have told of its new caret before its new text, when the field could not yet hold a
    // caret past its old end: the field takes the caret where the editor has it now.
    if (alive) readSelection();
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

}  // namespace

std::unique_ptr<ControlBinding> bindField(QtWindowView& view, EditField& e, QWidget* content) {
  return std::make_unique<FieldBinding>(view, e, content);
}

}  // namespace kv::qt
