#pragma once
// A window's named accessors checked against the window its design builds. An accessor looks its control
// up by name and kind when it is called, so a control renamed in a design, an array that lost a member or
// a typing slip in an accessor compiles and fails only where the program first reaches for it. Calling
// every accessor of every window here fails it at once instead.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fixture_support.h"
#include "platform/window.h"

namespace kv::testing {

// One accessor of a window of class W and the control it must reach: a single control (first < 0), or the
// members first..last of a control array.
template <class W>
struct Accessor {
  std::string name;
  int first = -1, last = -1;
  std::function<Control&(W&, int)> get;
};

// The accessor named as its control, for a single control and for an array with members first..last.
#define KV_ACCESSOR(x)                                               \
  {                                                                  \
#x, -1, -1, [](auto& w, int) -> ::kv::Control& { return w.x(); } \
  }
#define KV_ARRAY_ACCESSOR(x, first, last)                                    \
  {                                                                          \
#x, first, last, [](auto& w, int i) -> ::kv::Control& { return w.x(i); } \
  }

// The control an accessor reaches, or nullptr (failing the test) when it reaches none or one of another kind.
template <class W>
Control* reach(const Accessor<W>& a, W& w, int index) {
  try {
    return &a.get(w, index);
  } catch (const std::logic_error& e) {
    ADD_FAILURE() << "the accessor of " << a.name << " reaches nothing: " << e.what();
    return nullptr;
  }
}

// Every accessor reaches the control of its name (each array member the one of its index, and nothing past
// either end), and every control of the window is reached by one, except the plain ones the program never
// touches by name (separators, lines, fixed labels), which the design must still hold.
template <class W>
void expectAccessorsResolve(W& w, const std::vector<Accessor<W>>& accessors,
                            const std::set<std::string>& withoutAccessor = {}) {
  std::set<std::pair<std::string, int>> reached;
  for (const Accessor<W>& a : accessors) {
    if (a.first < 0) {
      if (Control* c = reach(a, w, -1)) {
        EXPECT_EQ(c->name(), a.name);
        EXPECT_EQ(c, w.find(a.name)) << a.name << " is a single control";
        reached.insert({c->name(), c->index()});
      }
      continue;
    }
    for (int i = a.first; i <= a.last; ++i) {
      if (Control* c = reach(a, w, i)) {
        EXPECT_EQ(c->name(), a.name);
        EXPECT_EQ(c->index(), i) << a.name;
        reached.insert({c->name(), c->index()});
      }
    }
    EXPECT_THROW(a.get(w, a.last + 1), std::logic_error) << a.name << " has a member past " << a.last;
    if (a.first > 0) {
      EXPECT_THROW(a.get(w, a.first - 1), std::logic_error) << a.name << " has a member before " << a.first;
    }
  }
  for (const Control* c : w.controls()) {
    if (withoutAccessor.count(c->name())) continue;
    EXPECT_TRUE(reached.count({c->name(), c->index()}))
        << c->name() << (c->index() < 0 ? "" : "(" + std::to_string(c->index()) + ")") << " has no accessor";
  }
  for (const std::string& name : withoutAccessor) EXPECT_GT(w.memberCount(name), 0) << "no control " << name;
}

// One window's case for a parameterised test: the window's name and the check on its accessors.
struct WindowAccessors {
  std::string window;
  std::function<void()> check;
};

// The case of the window that `open` references (building it from its design the first time).
template <class W>
WindowAccessors accessorsOf(std::string window, W& (*open)(), std::vector<Accessor<W>> accessors,
                            std::set<std::string> withoutAccessor = {}) {
  return {std::move(window), [open, accessors = std::move(accessors), withoutAccessor = std::move(withoutAccessor)] {
            expectAccessorsResolve(open(), accessors, withoutAccessor);
          }};
}

// A fresh program with folders of its own, in which each window case builds its window.
class WindowAccessorsTest : public ProgramInFolders, public ::testing::WithParamInterface<WindowAccessors> {
 protected:
  WindowAccessorsTest() : ProgramInFolders("accessors") {}
};

inline void PrintTo(const WindowAccessors& c, std::ostream* os) { *os << c.window; }

inline std::string windowCaseName(const ::testing::TestParamInfo<WindowAccessors>& info) { return info.param.window; }

// The test of a folder's windows: each case of `cases` (WindowAccessors) checked on its own, named
// prefix/WindowAccessorsTest.EveryAccessorReachesItsControl/<window>.
#define KV_WINDOW_ACCESSORS_TEST(prefix, cases)                                       \
  using ::kv::testing::WindowAccessorsTest;                                           \
  TEST_P(WindowAccessorsTest, EveryAccessorReachesItsControl) { GetParam().check(); } \
  INSTANTIATE_TEST_SUITE_P(prefix, WindowAccessorsTest, ::testing::ValuesIn(cases), ::kv::testing::windowCaseName)

}  // namespace kv::testing
