#include "platform/qt/qtpage.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cstdint>
#include <system_error>

#include "platform/application.h"
#include "platform/qt/qtconvert.h"

namespace kv::qt {

QString pinnedFamily(const std::string& name) {
  const QString n = toQ(name).trimmed().toLower();
  if (n == QLatin1String("times")) return QStringLiteral("Liberation Serif");
  if (n == QLatin1String("courier")) return QStringLiteral("Liberation Mono");
  static const QString sans = QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))
                                  ? QStringLiteral("Liberation Sans")
                                  : QStringLiteral("DejaVu Sans");
  return sans;
}

QFont pinnedFont(const Font& font) {
  QFont f(pinnedFamily(font.name));
  // A size of 0 is the platform's default size.
  f.setPixelSize(font.size > 0 ? font.size : 12);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  // No hinting: the advances are the font's own at any resolution, on paper as in the layout.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
  f.setKerning(true);
  return f;
}

std::shared_ptr<Picture> readPicture(const std::filesystem::path& file) {
  QImageReader reader(QFile::decodeName(file.c_str()));
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  return std::make_shared<QtPicture>(std::move(image));
}

// ------------------------------------------------------------------------------------------ the page

QtPage::QtPage(std::unique_ptr<QPagedPaintDevice> device, std::unique_ptr<QFile> file)
    : file_(std::move(file)), device_(std::move(device)) {
  if (!device_ || !painter_.begin(device_.get())) return;
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
  mapPoints();
}

QtPage::~QtPage() {
  std::string why;
  if (finish(why)) return;
  // The printer and the file are let go before the message waits on the person.
  device_.reset();
  file_.reset();
  services().message(withReason(kPrintFailure, why));
}

bool QtPage::finish(std::string& why) {
  // A page that never started drew nothing.
  if (!painter_.isActive()) return true;
  bool whole = painter_.end();
  // A printer's spooler tells no more than that it failed.
  if (const auto* printer = dynamic_cast<const QPrinter*>(device_.get()))
    whole = whole && printer->printerState() != QPrinter::Error;
  if (!file_) return whole;
  // The PDF writer ends all the same when its writes fail, and the last of them sit in the file's buffer
  // until it is flushed: on a full disk the flush or the close fails.
  const qint64 written = file_->flush() ? file_->pos() : -1;
  if (file_->error() == QFileDevice::NoError) file_->close();
  if (written < 0 || file_->error() != QFileDevice::NoError) {
    why = fromQ(file_->errorString());
    file_->close();
    return false;
  }
  // What the disk holds under the file's name is all of it, unless the file or its folder went meanwhile.
  namespace fs = std::filesystem;
  const fs::path path(QFile::encodeName(file_->fileName()).toStdString());
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    why = (ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)).message();
    return false;
  }
  if (fs::is_regular_file(status) && fs::file_size(path, ec) != static_cast<std::uintmax_t>(written)) {
    why = (ec ? ec : std::make_error_code(std::errc::io_error)).message();
    return false;
  }
  return whole;
}

void QtPage::mapPoints() {
  // The painter starts at the top left of the printable area, in device pixels.
  const QRectF printable = device_->pageLayout().paintRect(QPageLayout::Point);
  scale_ = std::min({1.0, printable.width() / kWidth, printable.height() / kHeight});
  const double pixelsPerPoint = device_->logicalDpiX() / 72.0;
  painter_.resetTransform();
  painter_.scale(pixelsPerPoint * scale_, pixelsPerPoint * scale_);
}

QColor QtPage::ink(Color c) const {
  const QColor color = toQColor(c);
  if (!grayscale_) return color;
  const int gray = qGray(color.rgb());
  return QColor(gray, gray, gray);
}

QFont QtPage::currentFont() const { return pinnedFont(Font{textFont, textSize, bold, italic, underline}); }

QPen QtPage::currentPen() const {
  QPen pen(ink(foreColor));
  pen.setWidthF(1.0);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

void QtPage::drawString(const std::string& text, int x, int y) {
  if (!active()) return;
  painter_.setFont(currentFont());
  painter_.setPen(currentPen());
  painter_.drawText(QPointF(x, y), toQ(text));
}

void QtPage::drawLine(int x1, int y1, int x2, int y2) {
  if (!active()) return;
  painter_.setPen(currentPen());
  painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtPage::drawRect(int x, int y, int width, int height) {
  if (!active()) return;
  painter_.setPen(currentPen());
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(QRectF(x + 0.5, y + 0.5, width - 1, height - 1));
}

void QtPage::fillRect(int x, int y, int width, int height) {
  if (!active()) return;
  painter_.fillRect(QRectF(x, y, width, height), ink(foreColor));
}

void QtPage::drawPicture(const Picture& picture, int x, int y, int width, int height) {
  const auto* qtPicture = dynamic_cast<const QtPicture*>(&picture);
  if (!active() || !qtPicture) return;
  const QRectF target(x, y, width < 0 ? picture.width() : width, height < 0 ? picture.height() : height);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!grayscale_) {
    painter_.drawImage(target, qtPicture->image());
    return;
  }
  const QImage& image = qtPicture->image();
  QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  if (image.hasAlphaChannel()) {
    gray = gray.convertToFormat(QImage::Format_ARGB32);
    gray.setAlphaChannel(image.convertToFormat(QImage::Format_Alpha8));
  }
  painter_.drawImage(target, gray);
}

void QtPage::nextPage() {
  if (!active()) return;
  device_->newPage();
  mapPoints();
}

double QtPage::stringWidth(const std::string& text) {
  return QFontMetricsF(currentFont()).horizontalAdvance(toQ(text));
}

std::vector<LaidLine> QtPage::layOut(const StyledText& text, int width) {
  // The pinned fonts' own measures, so that lines break as they print on every machine.
  struct PinnedMetric final : TextMetric {
    double width(const std::string& t, const Font& f) const override {
      return QFontMetricsF(pinnedFont(f)).horizontalAdvance(toQ(t));
    }
    double ascent(const Font& f) const override { return QFontMetricsF(pinnedFont(f)).ascent(); }
    double height(const Font& f) const override { return QFontMetricsF(pinnedFont(f)).height(); }
  };
  return breakLines(text, width, PinnedMetric{});
}

namespace {

// A PDF writer on a file of the page's own, so that the page sees every write to it that fails. A
// resolution of 0 keeps the writer's own.
std::shared_ptr<QtPage> writerPage(const QString& fileName, const QPageLayout& layout, int resolution = 0) {
  auto file = std::make_unique<QFile>(fileName);
  if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) return nullptr;
  auto writer = std::make_unique<QPdfWriter>(file.get());
  writer->setCreator(QStringLiteral("Kestrovane"));
  if (resolution > 0) writer->setResolution(resolution);
  writer->setPageLayout(layout);
  auto page = std::make_shared<QtPage>(std::move(writer), std::move(file));
  if (!page->active()) return nullptr;
  return page;
}

}  // namespace

std::shared_ptr<QtPage> pdfPage(const std::filesystem::path& file, QPageSize::PageSizeId size) {
  return writerPage(QFile::decodeName(file.c_str()),
                    QPageLayout(QPageSize(size), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
}

std::shared_ptr<QtPage> pdfPage(const QPrinter& printToFile) {
  auto page = writerPage(printToFile.outputFileName(), printToFile.pageLayout(), printToFile.resolution());
  if (page) page->setGrayscale(printToFile.colorMode() == QPrinter::GrayScale);
  return page;
}

}  // namespace kv::qt
