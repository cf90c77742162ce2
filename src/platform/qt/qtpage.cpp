#include "platform/qt/qtpage.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <string_view>
#include <system_error>

#include "platform/qt/qtconvert.h"
#include "platform/textfile.h"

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

QtPage::QtPage(std::unique_ptr<QPagedPaintDevice> device, PrintChoice choice, std::unique_ptr<QBuffer> pdf,
               std::filesystem::path file)
    : pdf_(std::move(pdf)), file_(std::move(file)), device_(std::move(device)), choice_(choice) {
  if (!device_ || !painter_.begin(device_.get())) return;
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
  mapPoints();
}

QtPage::~QtPage() {
  if (ended_) return;
  // A job let go without being ended stopped part-way (an exception on its way out of the drawing): what was
  // drawn of a PDF never takes the file's name, so an earlier file of that name stays whole. No message waits on
  // the person from here: the one who ends the job tells its failure.
  if (pdf_) {
    if (painter_.isActive()) painter_.end();
    return;
  }
  std::string why;
  finish(why);
}

bool QtPage::endJob(std::string& why) {
  if (ended_) return true;
  ended_ = true;
  const bool whole = finish(why);
  // The printer and the file are let go as soon as the job is over.
  device_.reset();
  pdf_.reset();
  return whole;
}

bool QtPage::chosen(std::size_t pageNumber) const {
  return choice_.from <= 0 ||
         (pageNumber >= static_cast<std::size_t>(choice_.from) && pageNumber <= static_cast<std::size_t>(choice_.to));
}

void QtPage::keep(Stroke stroke) {
  if (active() && chosen(pages_.size())) pages_.back().push_back(std::move(stroke));
}

bool QtPage::finish(std::string& why) {
  ended_ = true;
  // A page that never started drew nothing.
  if (!painter_.isActive()) return true;
  std::vector<const std::vector<Stroke>*> run;
  for (std::size_t number = 1; number <= pages_.size(); ++number)
    if (chosen(number)) run.push_back(&pages_[number - 1]);
  if (choice_.reverse) std::reverse(run.begin(), run.end());
  std::vector<const std::vector<Stroke>*> sheets;
  const int copies = std::max(choice_.copies, 1);
  if (choice_.collate)
    for (int copy = 0; copy < copies; ++copy) sheets.insert(sheets.end(), run.begin(), run.end());
  else
    for (const auto* page : run) sheets.insert(sheets.end(), static_cast<std::size_t>(copies), page);
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (i > 0) {
      device_->newPage();
      mapPoints();
    }
    for (const Stroke& stroke : *sheets[i]) stroke(painter_);
  }
  bool whole = painter_.end();
  // A printer's spooler tells no more than that it failed.
  if (const auto* printer = dynamic_cast<const QPrinter*>(device_.get()))
    whole = whole && printer->printerState() != QPrinter::Error;
  if (!pdf_ || !whole) return whole;
  // The file is written beside its name and takes it only when whole, so a failure part-way leaves an
  // earlier file of that name as it was.
  const QByteArray& bytes = pdf_->data();
  std::error_code failure;
  if (writeFileAtomic(file_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), failure))
    return true;
  if (failure) why = failure.message();
  return false;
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
  keep([font = currentFont(), pen = currentPen(), text = toQ(text), x, y](QPainter& p) {
    p.setFont(font);
    p.setPen(pen);
    p.drawText(QPointF(x, y), text);
  });
}

void QtPage::drawLine(int x1, int y1, int x2, int y2) {
  keep([pen = currentPen(), x1, y1, x2, y2](QPainter& p) {
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  });
}

void QtPage::drawRect(int x, int y, int width, int height) {
  keep([pen = currentPen(), x, y, width, height](QPainter& p) {
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(x + 0.5, y + 0.5, width - 1, height - 1));
  });
}

void QtPage::fillRect(int x, int y, int width, int height) {
  keep([color = ink(foreColor), x, y, width, height](QPainter& p) { p.fillRect(QRectF(x, y, width, height), color); });
}

void QtPage::drawPicture(const Picture& picture, int x, int y, int width, int height) {
  const auto* qtPicture = dynamic_cast<const QtPicture*>(&picture);
  if (!active() || !qtPicture || !chosen(pages_.size())) return;
  const QRectF target(x, y, width < 0 ? picture.width() : width, height < 0 ? picture.height() : height);
  QImage image = qtPicture->image();
  if (grayscale_) {
    QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    if (image.hasAlphaChannel()) {
      gray = gray.convertToFormat(QImage::Format_ARGB32);
      gray.setAlphaChannel(image.convertToFormat(QImage::Format_Alpha8));
    }
    image = std::move(gray);
  }
  keep([image = std::move(image), target](QPainter& p) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image);
  });
}

void QtPage::nextPage() {
  if (active()) pages_.emplace_back();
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

// A PDF writer into memory, whose bytes the page writes to the file as the job ends. A resolution of 0 keeps
// the writer's own.
std::shared_ptr<QtPage> writerPage(const std::filesystem::path& file, const QPageLayout& layout, int resolution = 0,
                                   PrintChoice choice = {}) {
  auto pdf = std::make_unique<QBuffer>();
  pdf->open(QIODevice::WriteOnly);
  auto writer = std::make_unique<QPdfWriter>(pdf.get());
  writer->setCreator(QStringLiteral("Kestrovane"));
  if (resolution > 0) writer->setResolution(resolution);
  writer->setPageLayout(layout);
  auto page = std::make_shared<QtPage>(std::move(writer), choice, std::move(pdf), file);
  if (!page->active()) return nullptr;
  return page;
}

}  // namespace

PrintChoice takePrintChoice(QPrinter& printer) {
  PrintChoice choice;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    choice.from = printer.fromPage();
    choice.to = std::max(printer.toPage(), choice.from);
  }
  choice.copies = std::max(printer.copyCount(), 1);
  choice.collate = printer.collateCopies();
  choice.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
  printer.setCopyCount(1);
  printer.setPageOrder(QPrinter::FirstPageFirst);
  return choice;
}

std::shared_ptr<QtPage> pdfPage(const std::filesystem::path& file, QPageSize::PageSizeId size) {
  return writerPage(file,
                    QPageLayout(QPageSize(size), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
}

std::shared_ptr<QtPage> printerPage(std::unique_ptr<QPrinter> printer) {
  const PrintChoice choice = takePrintChoice(*printer);
  // Qt's own PDF file writer keeps a failed write to itself and writes over the chosen file as it starts.
  if (printer->outputFormat() == QPrinter::PdfFormat) {
    auto page = writerPage(std::filesystem::path(QFile::encodeName(printer->outputFileName()).toStdString()),
                           printer->pageLayout(), printer->resolution(), choice);
    if (page) page->setGrayscale(printer->colorMode() == QPrinter::GrayScale);
    return page;
  }
  auto page = std::make_shared<QtPage>(std::move(printer), choice);
  if (!page->active()) return nullptr;
  return page;
}

}  // namespace kv::qt
