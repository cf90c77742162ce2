#include "platform/qt/qtpage.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <algorithm>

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

QtPage::QtPage(std::unique_ptr<QPagedPaintDevice> device) : device_(std::move(device)) {
  if (!device_ || !painter_.begin(device_.get())) return;
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
  mapPoints();
}

QtPage::~QtPage() {
  if (painter_.isActive()) painter_.end();
}

void QtPage::mapPoints() {
  // The painter starts at the top left of the printable area, in device pixels.
  const QRectF printable = device_->pageLayout().paintRect(QPageLayout::Point);
  scale_ = std::min({1.0, printable.width() / kWidth, printable.height() / kHeight});
  const double pixelsPerPoint = device_->logicalDpiX() / 72.0;
  painter_.resetTransform();
  painter_.scale(pixelsPerPoint * scale_, pixelsPerPoint * scale_);
}

QFont QtPage::currentFont() const { return pinnedFont(Font{textFont, textSize, bold, italic, underline}); }

QPen QtPage::currentPen() const {
  QPen pen(toQColor(foreColor));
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
  painter_.fillRect(QRectF(x, y, width, height), toQColor(foreColor));
}

void QtPage::drawPicture(const Picture& picture, int x, int y, int width, int height) {
  const auto* qtPicture = dynamic_cast<const QtPicture*>(&picture);
  if (!active() || !qtPicture) return;
  const QRectF target(x, y, width < 0 ? picture.width() : width, height < 0 ? picture.height() : height);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  painter_.drawImage(target, qtPicture->image());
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

std::shared_ptr<QtPage> pdfPage(const std::filesystem::path& file, QPageSize::PageSizeId size) {
  auto writer = std::make_unique<QPdfWriter>(QFile::decodeName(file.c_str()));
  writer->setCreator(QStringLiteral("Kestrovane"));
  writer->setPageLayout(
      QPageLayout(QPageSize(size), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
  auto page = std::make_shared<QtPage>(std::move(writer));
  if (!page->active()) return nullptr;
  return page;
}

}  // namespace kv::qt
