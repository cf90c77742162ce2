#pragma once
// The page on screen: a QPainter on a printer from the print dialog, or on a PDF file. The page's points
// are mapped onto the printer's printable area so that x 576 and y 792 fit on A4 and on US Letter alike,
// scaled down evenly where the printable area is smaller, never up. Fonts are pinned by name, whatever the
// font matcher would pick, so that lines and page breaks come out the same on every machine.
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <filesystem>
#include <memory>

#include "platform/graphics.h"

class QFile;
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

class QtPage final : public Graphics {
 public:
  // Starts drawing on the device, which the page keeps; active() tells whether that worked. A PDF writer
  // writes through `file`, which the page keeps too, so that it knows whether the whole file reached the
  // disk.
  explicit QtPage(std::unique_ptr<QPagedPaintDevice> device, std::unique_ptr<QFile> file = nullptr);
  // Ends the drawing: the printer prints, the PDF file is complete. A job that did not reach the printer or
  // its file whole is told with the print failure message and the system's reason.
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

 private:
  void mapPoints();
  // Ends the drawing; false when the device or its file did not take all of it, with the system's reason
  // in `why` where there is one.
  bool finish(std::string& why);
  QColor ink(Color c) const;
  QFont currentFont() const;
  QPen currentPen() const;
  std::unique_ptr<QFile> file_;
  std::unique_ptr<QPagedPaintDevice> device_;
  QPainter painter_;
  double scale_ = 1;
  bool grayscale_ = false;
};

// A page that writes a PDF file, with a quarter-inch margin all round; nothing when the file cannot be
// written.
std::shared_ptr<QtPage> pdfPage(const std::filesystem::path& file, QPageSize::PageSizeId size = QPageSize::A4);
// The page of a print to a PDF file chosen in the print dialog: the dialog's file, paper, margins,
// resolution and colour mode, written as pdfPage writes; nothing when the file cannot be written.
std::shared_ptr<QtPage> pdfPage(const QPrinter& printToFile);

}  // namespace kv::qt
