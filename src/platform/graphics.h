#pragma once
// A printed page. Every page routine draws on a Graphics in printer points: x from the left edge of the
// drawable area, y downwards from its top, a text placed by the x of its left end and the y of its baseline,
// on one line however long it is. The current font, size, bold, italic, underline and colour stay set from
// one drawing to the next and across pages; a new page keeps them.
//
// On screen a page is a printer (or Qt's print to PDF file) from the print dialog; in tests it is a
// RecordingPage, which keeps every operation for assertions, or a PDF file for end-to-end checks.
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/control.h"

namespace kv {

// A picture opened from a file, with its size in points (one pixel a point). The view keeps the image.
class Picture {
 public:
  virtual ~Picture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

// A picture that has only a size: what tests hand to the page routines.
class SizedPicture final : public Picture {
 public:
  SizedPicture(int width, int height) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }

 private:
  int width_, height_;
};

// Styled text as an edit field holds it: runs of text, each in one font and colour. Line breaks are "\r"
// (the program's `cr`) or "\n".
struct StyledRun {
  std::string text;
  Font font;
  Color color = kBlack;
};
using StyledText = std::vector<StyledRun>;

// The field's whole text in its own font and text colour.
StyledText styledTextOf(const EditField& field);

// One laid-out line of styled text: its pieces, each placed at its x from the line's left end, and the
// line's ascent and height in points.
struct LaidLine {
  struct Piece {
    double x = 0;
    std::string text;
    Font font;
    Color color = kBlack;
  };
  std::vector<Piece> pieces;
  double ascent = 0, height = 0;
};

// What breaking a text into lines needs to know of its fonts: the width of a text, and the ascent and height
// of a line.
class TextMetric {
 public:
  virtual ~TextMetric() = default;
  virtual double width(const std::string& text, const Font& font) const = 0;
  virtual double ascent(const Font& font) const = 0;
  virtual double height(const Font& font) const = 0;
};

// Breaks a styled text into lines no wider than width, by one rule for every page: each hard line break
// ("\r", "\n" or "\r\n") ends a paragraph, and every paragraph is at least one line, an empty one as high as
// the font it stands in (so "" is one line and "abc\r" two). A paragraph is filled word by word (a word with
// the blanks after it); a word wider than the whole width is broken between characters. Blanks at the end
// of a line take no room: they are left out of its pieces. A line is as high as its largest font.
std::vector<LaidLine> breakLines(const StyledText& text, int width, const TextMetric& metric);

class Graphics;

// Prints a styled text block by block: each drawBlock draws the next whole lines that fit in the height
// given, the first line's top at y, until atEnd. A line taller than the whole height is drawn on its own,
// so that a caller's loop of blocks and pages always comes to an end.
class StyledTextPrinter {
 public:
  StyledTextPrinter(Graphics& page, std::vector<LaidLine> lines) : page_(page), lines_(std::move(lines)) {}
  bool atEnd() const { return next_ >= lines_.size(); }
  // Returns the height the drawn lines take.
  int drawBlock(int x, int y, int height);

 private:
  Graphics& page_;
  std::vector<LaidLine> lines_;
  std::size_t next_ = 0;
};

// The font, size, style and colour the next text is drawn in. As made, what a new page starts in.
struct TextState {
  std::string font = "System";
  int size = 12;
  bool bold = false, italic = false, underline = false;
  Color color = kBlack;
};

// The program's print failure message: a page that never came, or a print job that did not reach its printer
// or its file whole.
inline constexpr const char* kPrintFailure = "There's a problem with the printer.";

class Graphics {
 public:
  virtual ~Graphics() = default;
  Graphics() { setTextState(TextState{}); }
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The drawable area every page routine may use: x 0 to 576, y 0 to 790 (plus the descent of a text on
  // the last baseline).
  static constexpr int kWidth = 576, kHeight = 792;

  // The current text state, a new page's at first.
  std::string textFont;
  int textSize = 0;
  bool bold = false, italic = false, underline = false;
  Color foreColor = kBlack;

  TextState textState() const { return {textFont, textSize, bold, italic, underline, foreColor}; }
  void setTextState(const TextState& state) {
    textFont = state.font;
    textSize = state.size;
    bold = state.bold;
    italic = state.italic;
    underline = state.underline;
    foreColor = state.color;
  }

  virtual void drawString(const std::string& text, int x, int y) = 0;
  virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
  virtual void drawRect(int x, int y, int width, int height) = 0;
  virtual void fillRect(int x, int y, int width, int height) = 0;
  // At its own size, or scaled to width and height when they are given (not below 0).
  virtual void drawPicture(const Picture& picture, int x, int y, int width = -1, int height = -1) = 0;
  virtual void nextPage() = 0;
  // The width of a text in the current font, in points.
  virtual double stringWidth(const std::string& text) = 0;
  // Breaks a styled text into lines no wider than width.
  virtual std::vector<LaidLine> layOut(const StyledText& text, int width) = 0;
  // Ends the print job: the printer prints, the file takes its name. False when the job did not reach its
  // printer or its file whole, with the system's reason in `why` where a call of the system's gave one.
  // Nothing drawn after it is printed.
  virtual bool endJob(std::string& /*why*/) { return true; }

  StyledTextPrinter styledTextPrinter(const StyledText& text, int width) {
    return StyledTextPrinter(*this, layOut(text, width));
  }
  StyledTextPrinter styledTextPrinter(const EditField& field, int width) {
    return styledTextPrinter(styledTextOf(field), width);
  }
};

// The fixed text measure that tests lay out by, free of the machine's fonts: every character half the text
// size wide.
double fixedTextWidth(const std::string& text, int size);

// Keeps every operation with the text state it was drawn in. Its text measure is a fixed one (every
// character half the text size wide, an ascent of the size, a line 1.25 times the size high) and it breaks
// lines by breakLines as a printed page does, so that line and page breaks in tests do not depend on the
// machine's fonts.
class RecordingPage final : public Graphics {
 public:
  enum class Op { Text, Line, Rect, Fill, Picture };
  struct Entry {
    int page = 1;
    Op op = Op::Text;
    int x = 0, y = 0, x2 = 0, y2 = 0;  // a line's end, or a rectangle's or picture's width and height
    std::string text;
    std::string font;
    int size = 0;
    bool bold = false, italic = false, underline = false;
    Color color = kBlack;
  };
  std::vector<Entry> entries;
  int page = 1;

  void drawString(const std::string& text, int x, int y) override;
  void drawLine(int x1, int y1, int x2, int y2) override;
  void drawRect(int x, int y, int width, int height) override;
  void fillRect(int x, int y, int width, int height) override;
  void drawPicture(const Picture& picture, int x, int y, int width = -1, int height = -1) override;
  void nextPage() override { ++page; }
  double stringWidth(const std::string& text) override;
  std::vector<LaidLine> layOut(const StyledText& text, int width) override;

  // ---- for assertions ----
  // The texts drawn, in order (on one page when page > 0).
  std::vector<std::string> texts(int onPage = 0) const;
  // The first text entry that equals text, or nullptr.
  const Entry* find(const std::string& text) const;
  std::vector<Entry> of(Op op, int onPage = 0) const;
  // Where a text entry ends, by the fixed measure.
  static double rightEnd(const Entry& e) { return e.x + fixedTextWidth(e.text, e.size); }

 private:
  Entry make(Op op, int x, int y, int x2, int y2, std::string text = {}) const;
};

}  // namespace kv
