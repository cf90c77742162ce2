#include "platform/qt/qtservices.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImageReader>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

#include "platform/application.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/qtpage.h"
#include "platform/qt/qtview.h"

namespace kv::qt {

namespace {

QString nameFilter(const FileType& t) {
  QStringList patterns;
  for (const std::string& e : t.extensions) patterns << QStringLiteral("*.") + toQ(e);
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  return QStringLiteral("%1 (%2)").arg(toQ(t.name), patterns.join(QLatin1Char(' ')));
}

QStringList nameFilters(const std::vector<FileType>& types) {
  QStringList filters;
  for (const FileType& t : types) filters << nameFilter(t);
  return filters;
}

std::filesystem::path toPath(const QString& s) { return std::filesystem::path(QFile::encodeName(s).toStdString()); }

std::filesystem::path writableFolder(QStandardPaths::StandardLocation where) {
  const std::filesystem::path p = toPath(QStandardPaths::writableLocation(where));
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

// Dialogs and menus belong to the window in front, so they open over it: the one with the keyboard, or
// the program's front window where the window manager left the keyboard with none.
QWidget* dialogParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  const Window* front = Application::instance().front();
  return front ? windowWidget(*front) : nullptr;
}

// When a message or dialog closes, the window it came from has the keyboard again: the window manager may
// leave it with the window that closed, where no key reaches the program until a click.
void keyboardBackTo(const QPointer<QWidget>& from) {
  if (from && from->isVisible()) from->activateWindow();
}

}  // namespace

std::filesystem::path withDefaultExtension(std::filesystem::path chosen, const FileType* type) {
  if (!type || type->extensions.empty() || chosen.filename().has_extension() || chosen.filename().empty())
    return chosen;
  chosen += "." + type->extensions.front();
  return chosen;
}

std::string compactDate(int year, int month, int day, const QString& localeShortFormat) {
  // The order the locale puts the three parts in, and the separator it uses when that is a plain one.
  std::vector<std::pair<qsizetype, QChar>> order;
  for (QChar part : {QChar('d'), QChar('M'), QChar('y')}) {
    const qsizetype at = localeShortFormat.indexOf(part);
    order.emplace_back(at < 0 ? localeShortFormat.size() : at, part);
  }
  // Parts the format lacks keep day, month, year order at the end.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QChar separator('/');
  for (QChar c : localeShortFormat)
    if (c == '/' || c == '.' || c == '-') {
      separator = c;
      break;
    }
  auto two = [](int v) { return QString::number(v % 100).rightJustified(2, '0'); };
  QStringList parts;
  for (const auto& [at, part] : order) parts << (part == 'd' ? two(day) : part == 'M' ? two(month) : two(year));
  return fromQ(parts.join(separator));
}

QtServices::QtServices() = default;

QtServices::~QtServices() {
  for (auto& [timer, q] : timers_) delete q;
}

QtServices* QtServices::current() { return dynamic_cast<QtServices*>(&Application::instance().services()); }

void QtServices::message(const std::string& text) {
  if (quitting_) return;
  const QPointer<QWidget> from = dialogParent();
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), toDisplay(text), QMessageBox::Ok,
                  from);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  keyboardBackTo(from);
  Application::instance().frontReturned();
}

void QtServices::beep() { QApplication::beep(); }

void QtServices::runModal(Window& w) {
  // The window may already have gone again while it was being shown (an Activate handler hid it); a
  // loop started now would never end.
  if (quitting_ || !w.visible()) return;
  QEventLoop loop;
  modalLoops_.push_back({&w, &loop});
  loop.exec(QEventLoop::DialogExec);
  std::erase_if(modalLoops_, [&](const ModalLoop& m) { return m.loop == &loop; });
  if (const Window* front = Application::instance().front(); front && !quitting_) keyboardBackTo(windowWidget(*front));
  collectClosedWindowsSoon();
}

void QtServices::windowHidden(Window& w) {
  for (const ModalLoop& m : modalLoops_)
    if (m.window == &w) m.loop->exit();
}

void QtServices::windowShown(Window& w) { viewOf(w); }

std::optional<std::filesystem::path> QtServices::chooseOpenFile(const std::vector<FileType>& types) {
  if (quitting_) return std::nullopt;
  const QPointer<QWidget> from = dialogParent();
  const QString chosen =
      QFileDialog::getOpenFileName(from, QObject::tr("Open"), QString(), nameFilters(types).join(QStringLiteral(";;")));
  keyboardBackTo(from);
  Application::instance().frontReturned();
  if (chosen.isEmpty()) return std::nullopt;
  return toPath(chosen);
}

std::optional<std::filesystem::path> QtServices::chooseSaveFile(const std::string& prompt,
                                                                const std::string& suggestedName,
                                                                const std::vector<FileType>& types) {
  if (quitting_) return std::nullopt;
  const QStringList filters = nameFilters(types);
  QString selected = filters.isEmpty() ? QString() : filters.front();
  const QPointer<QWidget> from = dialogParent();
  const QString chosen = QFileDialog::getSaveFileName(from, toDisplay(prompt), toQ(suggestedName),
                                                      filters.join(QStringLiteral(";;")), &selected);
  keyboardBackTo(from);
  Application::instance().frontReturned();
  if (chosen.isEmpty()) return std::nullopt;
  const auto at = filters.indexOf(selected);
  const FileType* type = types.empty() ? nullptr : &types[at > 0 ? static_cast<std::size_t>(at) : 0];
  return withDefaultExtension(toPath(chosen), type);
}

int QtServices::popupMenu(const std::vector<std::string>& items, Control& at, int x, int y) {
  if (quitting_) return -1;
  QMenu menu;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == "-") {
      menu.addSeparator();
      continue;
    }
    menu.addAction(withoutMnemonics(items[i]))->setData(static_cast<int>(i));
  }
  // A control without a widget of its own (a contextual menu) pops up where the click that opened it was.
  QWidget* w = widgetOf(at);
  QAction* chosen = menu.exec(w ? w->mapToGlobal(QPoint(x, y)) : QCursor::pos());
  return chosen ? chosen->data().toInt() : -1;
}

std::shared_ptr<Graphics> QtServices::printerDialog() {
  if (quitting_) return nullptr;
  // CUPS printers and Qt's own print to PDF file; the page belongs to the printer the person chose.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  const QPointer<QWidget> from = dialogParent();
  QPrintDialog dialog(printer.get(), from);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  // Pages and copies are chosen here for every document: the page prints only the pages chosen, as many times
  // as asked.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  keyboardBackTo(from);
  if (!accepted) return nullptr;
  return printerPage(std::move(printer));
}

std::shared_ptr<Graphics> QtServices::defaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return printerPage(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}

void QtServices::pageSetup() {
  if (quitting_) return;
  QPrinter printer(QPrinter::HighResolution);
  const QPointer<QWidget> from = dialogParent();
  QPageSetupDialog dialog(&printer, from);
  dialog.exec();
  keyboardBackTo(from);
}

std::shared_ptr<Picture> QtServices::openPicture(const std::filesystem::path& file) { return readPicture(file); }

bool QtServices::readsPictureType(const std::string& mimeType) {
  // TIFF and others come from the image format plug-ins the machine has installed.
  return QImageReader::supportedMimeTypes().contains(QByteArray::fromStdString(mimeType));
}

void QtServices::timerChanged(Timer& t) {
  QTimer*& q = timers_[&t];
  if (!q) {
    q = new QTimer;
    q->setTimerType(Qt::PreciseTimer);
    QObject::connect(q, &QTimer::timeout, q, [&t] {
      Application::instance().dispatch({t, " Action"}, [&t] { t.fire(); });
    });
  }
  if (t.mode() == Timer::Off)
    q->stop();
  else
    q->start(std::max(t.period(), 0));
}

void QtServices::timerGone(Timer& t) {
  auto it = timers_.find(&t);
  if (it == timers_.end()) return;
  QTimer* q = it->second;
  timers_.erase(it);
  q->stop();
  q->disconnect();
  // The timer may be going inside its own timeout.
  q->deleteLater();
}

DateTime QtServices::now() {
  const QDateTime d = QDateTime::currentDateTime();
  return {d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(), d.time().second()};
}

std::string QtServices::shortDate(const DateTime& moment) {
  return compactDate(moment.year, moment.month, moment.day, QLocale().dateFormat(QLocale::ShortFormat));
}

std::string QtServices::shortTime(const DateTime& moment) {
  // The program fills five-character time fields with this and reads hours and minutes from its two ends,
  // so it is the 24-hour clock, hours and minutes, whatever the locale would write (some add the seconds,
  // some "PM", some their own digits).
  return fromQ(QTime(moment.hour, moment.minute).toString(QStringLiteral("HH:mm")));
}

double QtServices::textWidth(const std::string& text, const Font& font) {
  // Measured as a label measures its own caption, so that a text found to fit does fit.
  return QFontMetrics(qtFont(font)).horizontalAdvance(toDisplay(text));
}

Size QtServices::screenSize() {
  const QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return {1024, 768};
  const QSize size = s->availableGeometry().size();
  return {size.width(), size.height()};
}

std::filesystem::path QtServices::prefsFolder() { return writableFolder(QStandardPaths::AppConfigLocation); }

std::filesystem::path QtServices::appFolder() { return writableFolder(QStandardPaths::AppDataLocation); }

std::vector<std::filesystem::path> QtServices::dataFolders() {
  const std::filesystem::path exe = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  // Installed, the executable stands in <prefix>/bin and its data in <prefix>/share/kestrovane.
  return {appFolder(), (exe.parent_path() / "share" / "kestrovane").lexically_normal(), exe};
}

void QtServices::quit() {
  quitting_ = true;
  // Ends every running loop, the modal ones and the outermost (which exit() alone leaves running while
  // the program has not reached it yet).
  for (const ModalLoop& m : modalLoops_) m.loop->exit();
  QCoreApplication::exit(0);
}

}  // namespace kv::qt
