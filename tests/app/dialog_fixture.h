#pragma once
// What the tests of the shared dialogs have in common: a fresh program with scripted services, the main
// window painted in colours no design uses (so a dialog that copies them shows it), and a check of a
// window's design values as built.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/module1.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "session/kvwindow.h"

namespace kv::testing {

inline constexpr Color kSchemeBack = Color::hex(0x123456);
inline constexpr Color kSchemeLabel = Color::hex(0xA1B2C3);
inline constexpr Color kSchemeCell = Color::hex(0x0F1E2D);
inline constexpr Color kSchemeText = Color::hex(0xF0E1D2);

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { hs = resetProgram(); }
  void TearDown() override { Application::instance().reset(); }

  // The main window as a colour scheme leaves it.
  void paintMainWindow(Color back, Color label, Color cell, Color text) {
    auto& main = kv::kvwindow();
    main.setBackColor(back);
    main.dates().setTextColor(label);
    main.flatfee().setBackColor(cell);
    main.flatfee().setTextColor(text);
    Module1::screens = back;
    Module1::label = label;
    Module1::inputcell = cell;
    Module1::inputtext = text;
  }

  HeadlessServices* hs = nullptr;
};

struct WindowExpect {
  std::string title;
  Frame frame;
  int width, height;
  Color back;
};

inline void expectWindow(const Window& w, const WindowExpect& e) {
  SCOPED_TRACE(w.className());
  EXPECT_EQ(w.title(), e.title);
  EXPECT_EQ(w.frame(), e.frame);
  EXPECT_EQ(w.width(), e.width);
  EXPECT_EQ(w.height(), e.height);
  EXPECT_FALSE(w.resizable());
  EXPECT_EQ(w.minWidth(), 64);
  EXPECT_EQ(w.minHeight(), 64);
  EXPECT_EQ(w.maxWidth(), 32000);
  EXPECT_EQ(w.maxHeight(), 32000);
  EXPECT_EQ(w.backColor(), std::optional<Color>(e.back));
}

enum Role { kNone = 0, kDefault = 1, kCancel = 2 };

struct ControlExpect {
  std::string name;
  int index;
  Kind kind;
  Rect r;
  std::string text;  // caption, or an edit field's text
  std::string font;
  int size;
  bool bold = false, underline = false;
  Align align = Align::Left;
  int role = kNone;
};

inline std::string textOf(const Control& c) {
  if (auto* s = dynamic_cast<const StaticText*>(&c)) return s->caption();
  if (auto* b = dynamic_cast<const ButtonBase*>(&c)) return b->caption();
  if (auto* f = dynamic_cast<const EditField*>(&c)) return f->text();
  return {};
}

inline std::optional<Align> alignOf(const Control& c) {
  if (auto* s = dynamic_cast<const StaticText*>(&c)) return s->alignment();
  if (auto* f = dynamic_cast<const EditField*>(&c)) return f->alignment();
  return std::nullopt;
}

// Checks the controls in creation order: the window holds exactly these, in this order.
inline void expectControls(const Window& w, const std::vector<ControlExpect>& rows) {
  ASSERT_EQ(w.controls().size(), rows.size()) << w.className();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ControlExpect& e = rows[i];
    SCOPED_TRACE(w.className() + "." + e.name + (e.index >= 0 ? "(" + std::to_string(e.index) + ")" : ""));
    const Control* c = w.controls()[i];
    ASSERT_EQ(c, w.find(e.name, e.index)) << "created out of order";
    EXPECT_EQ(c->kind(), e.kind);
    EXPECT_EQ(c->left(), e.r.left);
    EXPECT_EQ(c->top(), e.r.top);
    EXPECT_EQ(c->width(), e.r.width);
    EXPECT_EQ(c->height(), e.r.height);
    EXPECT_EQ(textOf(*c), e.text);
    EXPECT_EQ(c->font().name, e.font);
    EXPECT_EQ(c->font().size, e.size);
    EXPECT_EQ(c->font().bold, e.bold);
    EXPECT_EQ(c->font().underline, e.underline);
    if (auto a = alignOf(*c)) {
      EXPECT_EQ(*a, e.align);
    }
    EXPECT_TRUE(c->visible());
    EXPECT_TRUE(c->enabled());
    auto* b = dynamic_cast<const PushButton*>(c);
    EXPECT_EQ(b && b->isDefault(), (e.role & kDefault) != 0);
    EXPECT_EQ(b && b->isCancel(), (e.role & kCancel) != 0);
  }
}

}  // namespace kv::testing
