#pragma once
// The page on screen: a QPainter on a printer from the print dialog, or on a PDF file. The page's points
// are mapped onto the printer's printable area so that x 576 and y 792 fit on A4 and on US Letter alike,
// scaled down evenly where the printable area is smaller, never up. Fonts are pinned by name, whatever the
// font matcher would pick, so that lines and page breaks come out the same on every machine.
#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics.h"

class QPagedPaintDevice;
class QPrinter;

namespace kv::qt {

// The installed family a font name of the program's forms and pages stands for: "Times" Liberation Serif,
// "Courier" Liberation Mono, every other name ("System", "Geneva" ...) the sans font.
QString pinnedFamily(const std::string& name);
// The font in points of the page (a pixel size, so that the page's mapping scales it with everything else).
QFont pinnedFont(const Font& font);

class QtPicture final : public Picture {
 public:
  explicit QtPicture(QImage image) : image_(std::move(image)) {}
  int width() const override { return image_.width(); }
  int height() const override { return image_.height(); }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
};

// The picture in a file, or nothing when Qt cannot read it (PICT among them).
std::shared_ptr<Picture> readPicture(const std::filesystem::path& file);

// What the print dialog asks of a job besides its paper: the pages of the document to print (every page when
// `from` is 0), whether the last of them comes first, and how many copies, each copy a whole run of those
// pages (collated) or each page's copies together.
struct PrintChoice {
  int from = 0, to = 0;
  int copies = 1;
  bool collate = true;
  bool reverse = false;
};
// The pages, their order and the copies the print dialog set on the printer; the printer is left to print one
// copy in the document's order, since the page makes the choice, to a printer and to a file alike.
PrintChoice takePrintChoice(QPrinter& printer);

class QtPage final : public Graphics {
 public:
  // Starts drawing on the device, which the page keeps; active() tells whether that worked. A PDF writer
  // writes into `pdf`, which the page keeps too, and the job puts the whole of it in `file` as it ends. The
  // pages are kept as they are drawn and put on the device as the job ends, as many times and in the order
  // `choice` asks; the device itself makes no copies.
  QtPage(std::unique_ptr<QPagedPaintDevice> device, PrintChoice choice = {}, std::unique_ptr<QBuffer> pdf = nullptr,
         std::filesystem::path file = {});
  // A job that was never ended (an exception on its way) ends without a word; a PDF's is not written.
  ~QtPage() override;
  bool active() const { return painter_.isActive(); }
  // Points of the page per point of paper (1 unless the printable area is too small).
  double scale() const { return scale_; }
  // Draws every colour in its grey.
  void setGrayscale(bool gray) { grayscale_ = gray; }

  void drawString(const std::string& text, int x, int y) override;
  void drawLine(int x1, int y1, int x2, int y2) override;
  void drawRect(int x, int y, int width, int height) override;
  void fillRect(int x, int y, int width, int height) override;
  void drawPicture(const Picture& picture, int x, int y, int width = -1, int height = -1) override;
  void nextPage() override;
  double stringWidth(const std::string& text) override;
  std::vector<LaidLine> layOut(const StyledText& text, int width) override;
  bool endJob(std::string& why) override;

 private:
  using Stroke = std::function<void(QPainter&)>;
  void mapPoints();
  // Keeps a stroke of the current page, unless the job leaves that page out.
  void keep(Stroke stroke);
  bool chosen(std::size_t pageNumber) const;
  // Puts the chosen pages on the device and ends the drawing; false when the device or the file did not take
  // all of it, with the system's reason in `why` where a call of the system's gave one.
  bool finish(std::string& why);
  QColor ink(Color c) const;
  QFont currentFont() const;
  QPen currentPen() const;
  std::unique_ptr<QBuffer> pdf_;
  std::filesystem::path file_;
  std::unique_ptr<QPagedPaintDevice> device_;
  PrintChoice choice_;
  // The document's pages as drawn, each with its strokes (none kept for a page the job leaves out).
  std::vector<std::vector<Stroke>> pages_{1};
  QPainter painter_;
  double scale_ = 1;
  bool grayscale_ = false;
  bool ended_ = false;
};

// A page that writes a PDF file, with a quarter-inch margin all round; the file is written beside its name
// and takes the name only once it is whole, as the program's stores are written.
std::shared_ptr<QtPage> pdfPage(const std::filesystem::path& file, QPageSize::PageSizeId size = QPageSize::A4);
// The page of a printer from the print dialog, with the pages and copies chosen there: a printer prints it, a
// print to a PDF file is written as pdfPage writes, on the dialog's paper, margins, resolution and colour mode.
// Nothing when the printer cannot start.
std::shared_ptr<QtPage> printerPage(std::unique_ptr<QPrinter> printer);

}  // namespace kv::qt
