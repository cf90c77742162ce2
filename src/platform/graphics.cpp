#include "platform/graphics.h"

#include <algorithm>

#include "platform/strings.h"

namespace kv {

StyledText styledTextOf(const EditField& field) {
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

// ------------------------------------------------------------------------------------------ recording

RecordingPage::Entry RecordingPage::make(Op op, int x, int y, int x2, int y2, std::string text) const {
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
  // Words (with the blanks that follow them) are the units a line is filled with; a hard line break ends a
  // line, and a word wider than the whole width stands on a line of its own.
  struct Word {
    std::string text;
    const StyledRun* run;
    bool breakAfter;
  };
  std::vector<Word> words;
  for (const StyledRun& run : text) {
    std::string current;
    bool inBlanks = false;
    auto flush = [&](bool hardBreak) {
      if (!current.empty() || hardBreak) words.push_back({current, &run, hardBreak});
      current.clear();
      inBlanks = false;
    };
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      const char c = run.text[i];
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < run.text.size() && run.text[i + 1] == '\n') ++i;
        flush(true);
        continue;
      }
      if (c != ' ' && inBlanks) flush(false);
      current += c;
      if (c == ' ') inBlanks = true;
    }
    flush(false);
  }

  std::vector<LaidLine> lines;
  LaidLine line;
  double x = 0;
  int lineSize = 0;
  const StyledRun* pieceRun = nullptr;
  auto finish = [&](int fallbackSize) {
    const int size = lineSize > 0 ? lineSize : fallbackSize;
    line.ascent = size;
    line.height = size * 1.25;
    lines.push_back(std::move(line));
    line = LaidLine{};
    x = 0;
    lineSize = 0;
    pieceRun = nullptr;
  };
  for (const Word& w : words) {
    const double wide = fixedTextWidth(RTrim(w.text), w.run->font.size);
    if (x > 0 && x + wide > width) finish(w.run->font.size);
    if (!w.text.empty()) {
      if (!line.pieces.empty() && pieceRun == w.run)
        line.pieces.back().text += w.text;
      else
        line.pieces.push_back({x, w.text, w.run->font, w.run->color});
      pieceRun = w.run;
      x += fixedTextWidth(w.text, w.run->font.size);
      lineSize = std::max(lineSize, w.run->font.size);
    }
    if (w.breakAfter) finish(w.run->font.size);
  }
  if (!line.pieces.empty()) finish(0);
  // Blanks at the end of a line take no room on the page.
  for (LaidLine& l : lines)
    if (!l.pieces.empty()) l.pieces.back().text = RTrim(l.pieces.back().text);
  return lines;
}

std::vector<std::string> RecordingPage::texts(int onPage) const {
  std::vector<std::string> out;
  for (const Entry& e : entries)
    if (e.op == Op::Text && (onPage == 0 || e.page == onPage)) out.push_back(e.text);
  return out;
}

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
