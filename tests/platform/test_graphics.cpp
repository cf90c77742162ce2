#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/graphics.h"

using kv::RecordingPage;
using Op = RecordingPage::Op;

TEST(RecordingPage, TextStateCarriesFromOneDrawingToTheNextAndAcrossPages) {
  RecordingPage g;
  g.drawString("plain", 10, 20);
  g.textFont = "Times";
  g.textSize = 24;
  g.bold = true;
  g.foreColor = kv::Color::rgb(200, 0, 0);
  g.drawString("title", 20, 40);
  g.nextPage();
  g.drawLine(10, 770, 576, 770);
  g.drawString("still bold", 10, 780);

  ASSERT_EQ(g.entries.size(), 4u);
  const auto& first = g.entries[0];
  EXPECT_EQ(first.font, "System");
  EXPECT_EQ(first.size, 12);
  EXPECT_FALSE(first.bold);
  const auto& last = g.entries[3];
  EXPECT_EQ(last.page, 2);
  EXPECT_EQ(last.font, "Times");
  EXPECT_EQ(last.size, 24);
  EXPECT_TRUE(last.bold);
  EXPECT_EQ(last.color, kv::Color::rgb(200, 0, 0));
  EXPECT_EQ(g.entries[2].op, Op::Line);
  EXPECT_EQ(g.entries[2].x2, 576);
  EXPECT_EQ(g.texts(2), (std::vector<std::string>{"still bold"}));
}

TEST(RecordingPage, PicturesKeepTheirSizeUnlessScaled) {
  RecordingPage g;
  kv::SizedPicture logo(151, 20);
  g.drawPicture(logo, 20, 20);
  g.drawPicture(logo, 420, 20, 150, 100);
  const auto pictures = g.of(Op::Picture);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].x2, 151);
  EXPECT_EQ(pictures[0].y2, 20);
  EXPECT_EQ(pictures[1].x, 420);
  EXPECT_EQ(pictures[1].x2, 150);
  EXPECT_EQ(pictures[1].y2, 100);
}

// The recording page's measure: each character half the size wide, a line 1.25 times the size high.
TEST(StyledTextPrinter, BreaksAtWordsAndHardBreaksAndDrawsWholeLinesBlockByBlock) {
  RecordingPage g;
  kv::Font f{"System", 10};
  // 10-point characters are 5 points wide, so a 60-point line holds 12 of them.
  kv::StyledText text{{"one two three four\rfive\r\rsix", f}};
  auto printer = g.styledTextPrinter(text, 60);

  // Lines are 12.5 high: a 30-point block holds two of them.
  EXPECT_EQ(printer.drawBlock(10, 100, 30), 25);
  EXPECT_EQ(g.texts(), (std::vector<std::string>{"one two", "three four"}));
  EXPECT_EQ(g.entries[0].y, 110);  // first baseline at the top plus the ascent
  EXPECT_EQ(g.entries[1].y, 123);
  EXPECT_FALSE(printer.atEnd());

  g.nextPage();
  printer.drawBlock(10, 40, 1000);
  EXPECT_TRUE(printer.atEnd());
  // The empty line between "five" and "six" takes its height but draws nothing.
  EXPECT_EQ(g.texts(2), (std::vector<std::string>{"five", "six"}));
  EXPECT_EQ(g.find("six")->y - g.find("five")->y, 25);
}

// The line breaking that printed pages use too: every paragraph is a line at least, and a word wider than
// the line is broken between characters rather than overflowing.
TEST(StyledTextPrinter, LinesBreakAsOnAPrintedPage) {
  struct Case {
    const char* text;
    std::vector<std::vector<std::string>> lines;  // each line's pieces
  };
  const std::vector<Case> cases = {
      {"", {{}}},
      {"abc\r", {{"abc"}, {}}},
      {"abc\r\n", {{"abc"}, {}}},
      {"a\n\nb", {{"a"}, {}, {"b"}}},
      {"one two three", {{"one two"}, {"three"}}},
      {"   ", {{}}},
      {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", {{"xxxxxxxxxxxx"}, {"xxxxxxxxxxxx"}, {"xxxxxx"}}},
      // The long word goes to a line of its own before it is broken.
      {"ab xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx z", {{"ab"}, {"xxxxxxxxxxxx"}, {"xxxxxxxxxxxx"}, {"xxxxxx z"}}},
      // A word is broken between whole characters, however many bytes each takes.
      {"ééééééééééééé ü", {{"éééééééééééé"}, {"é ü"}}},
      {"a🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵", {{"a🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵🎵"}, {"🎵🎵"}}},
      // A byte that starts no UTF-8 character is a character of its own, as the string functions count it.
      {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80",
       {{"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80"}, {"\x80"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingPage g;
    // 10-point characters are 5 points wide: a 60-point line holds 12 of them.
    const auto lines = g.layOut(kv::StyledText{{c.text, kv::Font{"System", 10}}}, 60);
    std::vector<std::vector<std::string>> got;
    for (const kv::LaidLine& line : lines) {
      got.emplace_back();
      for (const auto& piece : line.pieces) got.back().push_back(piece.text);
      EXPECT_EQ(line.height, 12.5);  // an empty line too takes the height of its font
    }
    EXPECT_EQ(got, c.lines);
  }
}

TEST(StyledTextPrinter, ALineTallerThanTheBlockIsDrawnAloneSoLoopsEnd) {
  RecordingPage g;
  auto printer = g.styledTextPrinter(kv::StyledText{{"a\rb", kv::Font{"System", 40}}}, 200);
  int blocks = 0;
  while (!printer.atEnd() && blocks < 10) {
    printer.drawBlock(0, 0, 5);
    ++blocks;
  }
  EXPECT_EQ(blocks, 2);
}

TEST(StyledTextPrinter, RunsKeepTheirStyleAndThePageItsOwn) {
  RecordingPage g;
  g.textFont = "Times";
  g.textSize = 8;
  kv::Font bold{"Courier", 12, true};
  auto printer = g.styledTextPrinter(kv::StyledText{{"plain ", kv::Font{"System", 12}}, {"strong", bold}}, 500);
  printer.drawBlock(0, 0, 100);
  ASSERT_EQ(g.texts(), (std::vector<std::string>{"plain ", "strong"}));
  EXPECT_EQ(g.entries[1].font, "Courier");
  EXPECT_TRUE(g.entries[1].bold);
  EXPECT_EQ(g.entries[1].x, 36);  // six 6-point characters in
  EXPECT_EQ(g.textFont, "Times");
  EXPECT_EQ(g.textSize, 8);
}

TEST(StyledTextPrinter, AnEditFieldPrintsInItsOwnFont) {
  kv::EditField field("afield");
  field.setMultiline(true);
  field.setFont(kv::Font{"System", 12});
  field.setText("la la\rla");
  RecordingPage g;
  auto printer = g.styledTextPrinter(field, 400);
  printer.drawBlock(50, 100, 700);
  EXPECT_EQ(g.texts(), (std::vector<std::string>{"la la", "la"}));
  EXPECT_EQ(g.entries[0].size, 12);
}
