/*
 * Turns styled text into lines, draws those lines on a page, and provides the page that records
 * operations instead of printing them. breakLines uses a LineBreaker once: run cuts the text into
 * words, layParagraph fills the current line with them, and finishLine turns that line into pieces
 * placed by x. drawBlock then draws finished lines from where its last call stopped, setting the
 * page's text state for each piece. RecordingPage goes through the same breaker with a fixed
 * measure, and each operation becomes an entry stamped with the page and text state.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/strings.h"

namespace kv {

StyledText styledTextOf(const EditField& field) {
  // An empty field still gives one run, so its single empty line is as high as the field's font,
  // not a default one.
  return {StyledRun{field.text(), field.font(), field.textColor().value_or(kBlack)}};
}

int StyledTextPrinter::drawBlock(int x, int y, int height) {
  // The pieces are drawn with the page's own string drawing, so the page's text state is put back after.
  const TextState before = page_.textState();

  double used = 0;
  while (!atEnd()) {
    const LaidLine& line = lines_[next_];
    if (used > 0 && used + line.height > height) break;
    for (const LaidLine::Piece& piece : line.pieces) {
      page_.setTextState(
          {piece.font.name, piece.font.size, piece.font.bold, piece.font.italic, piece.font.underline, piece.color});
      page_.drawString(piece.text, x + static_cast<int>(piece.x + 0.5), y + static_cast<int>(used + line.ascent + 0.5));
    }
    used += line.height;
    ++next_;
  }

  page_.setTextState(before);
  return static_cast<int>(used + 0.5);
}

// ------------------------------------------------------------------------------------------ line breaks

namespace {

// One character (a whole UTF-8 sequence): the run it belongs to and where its bytes lie in that run's text.
struct RunChar {
  std::size_t run;
  std::size_t pos, len;
};
using Chars = std::vector<RunChar>;

class LineBreaker {
 public:
  LineBreaker(const StyledText& text, int width, const TextMetric& metric)
      : text_(text), width_(width), metric_(metric) {}

  std::vector<LaidLine> run() {
    Chars word;
    // Both live outside the run loop, because a word, its blanks or a "\r\n" pair may continue
    // from one run into the next.
    bool inBlanks = false, afterCr = false;
    std::optional<std::size_t> base;  // the run the paragraph starts in
    for (std::size_t r = 0; r < text_.size(); ++r) {
      const std::string& t = text_[r].text;
      for (std::size_t i = 0; i < t.size();) {
        const RunChar c{r, i, CharLengthAt(t, i)};
        const std::string_view ch = textOf(c);
        i += c.len;
        if (ch == "\n" && afterCr) {
          afterCr = false;
          continue;
        }
        afterCr = ch == "\r";
        if (!base) base = r;
        if (ch == "\r" || ch == "\n") {
          if (!word.empty()) words_.push_back(std::move(word));
          word.clear();
          inBlanks = false;
          layParagraph(*base);
          // An empty paragraph after this break takes its height from the run that holds the
          // break.
          base = r;
          continue;
        }
        // A word ends at the first character after its blanks, so "ab cd" gives "ab " and "cd";
        // blanks that open a paragraph form a word of their own.
        if (ch != " " && inBlanks) {
          words_.push_back(std::move(word));
          word.clear();
          inBlanks = false;
        }
        if (ch == " ") inBlanks = true;
        word.push_back(c);
      }
    }
    if (!word.empty()) words_.push_back(std::move(word));
    // The text's last paragraph, also an empty one after a final line break.
    layParagraph(base.value_or(lastRun()));
    return std::move(lines_);
  }

 private:
  std::size_t lastRun() const { return text_.empty() ? 0 : text_.size() - 1; }
  Font fontOf(std::size_t run) const { return run < text_.size() ? text_[run].font : Font{}; }
  std::string_view textOf(const RunChar& c) const { return std::string_view(text_[c.run].text).substr(c.pos, c.len); }

  // The width of the characters [from, to) of a word, measured run by run.
  double widthOf(const Chars& chars, std::size_t from, std::size_t to) const {
    double w = 0;
    std::string piece;
    for (std::size_t i = from; i < to; ++i) {
      piece += textOf(chars[i]);
      if (i + 1 == to || chars[i + 1].run != chars[i].run) {
        w += metric_.width(piece, fontOf(chars[i].run));
        piece.clear();
      }
    }
    return w;
  }
  std::size_t withoutBlanks(const Chars& chars) const {
    std::size_t n = chars.size();
    while (n > 0 && textOf(chars[n - 1]) == " ") --n;
    return n;
  }

  void layParagraph(std::size_t base) {
    for (Chars& word : words_) {
      double wide = widthOf(word, 0, withoutBlanks(word));
      // The word's own trailing blanks do not count for the fit, but those already in x_ do: at 5
      // points a character and a width of 30, "cde" fits after "ab " (15 + 15) and "cdef" does
      // not.
      if (!line_.empty() && x_ + wide > width_) finishLine(base);
      // A word wider than the whole width fills line after line, at least one character a line.
      while (line_.empty() && wide > width_ && withoutBlanks(word) > 1) {
        // Searches for the longest prefix that fits, taking a longer prefix to be no narrower. lo
        // starts at 1 untested, so even a character wider than the line is placed, and hi leaves
        // out the full length, already known to be too wide. With eight characters of 5 points and
        // a width of 30, lo and hi go from 1 and 7 to 4 and 7, 6 and 7, then 6 and 6, which leaves
        // two characters for the next line.
        std::size_t lo = 1, hi = withoutBlanks(word) - 1;
        while (lo < hi) {
          // Rounded up: with hi one above lo, a mid equal to lo would repeat for ever.
          const std::size_t mid = (lo + hi + 1) / 2;
          if (widthOf(word, 0, mid) <= width_)
            lo = mid;
          else
            hi = mid - 1;
        }
        line_.insert(line_.end(), word.begin(), word.begin() + static_cast<std::ptrdiff_t>(lo));
        finishLine(base);
        word.erase(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(lo));
        wide = widthOf(word, 0, withoutBlanks(word));
      }
      x_ += widthOf(word, 0, word.size());
      line_.insert(line_.end(), word.begin(), word.end());
    }
    words_.clear();
    if (!line_.empty() || !laidInParagraph_) finishLine(base);
    laidInParagraph_ = false;
  }

  void finishLine(std::size_t base) {
    LaidLine line;
    double x = 0;
    for (std::size_t i = 0; i < line_.size();) {
      std::size_t j = i;
      std::string piece;
      while (j < line_.size() && line_[j].run == line_[i].run) piece += textOf(line_[j++]);
      const Font font = fontOf(line_[i].run);
      const double wide = metric_.width(piece, font);
      if (j == line_.size()) piece = RTrim(piece);
      // A run whose piece was trimmed to nothing still counts below towards the line's ascent and
      // height.
      if (!piece.empty()) line.pieces.push_back({x, piece, font, text_[line_[i].run].color});
      line.ascent = std::max(line.ascent, metric_.ascent(font));
      line.height = std::max(line.height, metric_.height(font));
      x += wide;
      i = j;
    }
    if (line_.empty()) {
      line.ascent = metric_.ascent(fontOf(base));
      line.height = metric_.height(fontOf(base));
    }
    lines_.push_back(std::move(line));
    line_.clear();
    x_ = 0;
    laidInParagraph_ = true;
  }

  const StyledText& text_;
  const int width_;
  const TextMetric& metric_;
  std::vector<Chars> words_;
  Chars line_;
  double x_ = 0;
  bool laidInParagraph_ = false;
  std::vector<LaidLine> lines_;
};

}  // namespace

std::vector<LaidLine> breakLines(const StyledText& text, int width, const TextMetric& metric) {
  return LineBreaker(text, width, metric).run();
}

// ------------------------------------------------------------------------------------------ recording

RecordingPage::Entry RecordingPage::make(Op op, int x, int y, int x2, int y2, std::string text) const {
  // Copies the text state in force now, so later changes on the page leave the entry as it was.
  return Entry{page, op, x, y, x2, y2, std::move(text), textFont, textSize, bold, italic, underline, foreColor};
}

void RecordingPage::drawString(const std::string& text, int x, int y) {
  entries.push_back(make(Op::Text, x, y, 0, 0, text));
}

void RecordingPage::drawLine(int x1, int y1, int x2, int y2) { entries.push_back(make(Op::Line, x1, y1, x2, y2)); }

void RecordingPage::drawRect(int x, int y, int width, int height) {
  entries.push_back(make(Op::Rect, x, y, width, height));
}

void RecordingPage::fillRect(int x, int y, int width, int height) {
  entries.push_back(make(Op::Fill, x, y, width, height));
}

void RecordingPage::drawPicture(const Picture& picture, int x, int y, int width, int height) {
  entries.push_back(
      make(Op::Picture, x, y, width < 0 ? picture.width() : width, height < 0 ? picture.height() : height));
}

double fixedTextWidth(const std::string& text, int size) { return Len(text) * size / 2.0; }

double RecordingPage::stringWidth(const std::string& text) { return fixedTextWidth(text, textSize); }

std::vector<LaidLine> RecordingPage::layOut(const StyledText& text, int width) {
  struct FixedMetric final : TextMetric {
    double width(const std::string& t, const Font& f) const override { return fixedTextWidth(t, f.size); }
    double ascent(const Font& f) const override { return f.size; }
    double height(const Font& f) const override { return f.size * 1.25; }
  };
  return breakLines(text, width, FixedMetric{});
}

std::vector<std::string> RecordingPage::texts(int onPage) const {
  std::vector<std::string> out;
  for (const Entry& e : entries)
    if (e.op == Op::Text && (onPage == 0 || e.page == onPage)) out.push_back(e.text);
  return out;
}

// The pointer leads into entries, so it may dangle once a later operation makes the vector grow.
const RecordingPage::Entry* RecordingPage::find(const std::string& text) const {
  for (const Entry& e : entries)
    if (e.op == Op::Text && e.text == text) return &e;
  return nullptr;
}

std::vector<RecordingPage::Entry> RecordingPage::of(Op op, int onPage) const {
  std::vector<Entry> out;
  for (const Entry& e : entries)
    if (e.op == op && (onPage == 0 || e.page == onPage)) out.push_back(e);
  return out;
}

}  // namespace kv
