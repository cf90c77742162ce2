// An edit field tells its change handler whether a person or code made the change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/control.h"

namespace kv {
namespace {

struct Seen {
  std::string text;
  bool byPerson;
  bool operator==(const Seen&) const = default;
};

TEST(ChangeOrigin, PersonEditsAndCodeAreToldApart) {
  EditField f("f");
  std::vector<Seen> seen;
  f.TextChange = [&] { seen.push_back({f.text(), f.changedByPerson()}); };

  f.typeText("ab");
  f.typeText("\b");
  f.editedByPerson("pasted");
  f.setText("code");

  const std::vector<Seen> expected = {
      {"a", true}, {"ab", true}, {"a", true}, {"pasted", true}, {"code", false},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(f.changedByPerson()) << "the flag lasts only while the handler runs";
}

TEST(ChangeOrigin, CodeInsideAPersonsEditCountsAsCode) {
  EditField f("f");
  EditField other("other");
  std::vector<Seen> seen;
  f.TextChange = [&] {
    seen.push_back({f.text(), f.changedByPerson()});
    // A handler that rewrites its own field and another one.
    if (f.text() == "x") f.setText("X");
    other.setText(f.text());
  };
  other.TextChange = [&] { seen.push_back({"other " + other.text(), other.changedByPerson()}); };

  f.typeText("x");

  const std::vector<Seen> expected = {
      {"x", true},
      {"X", false},
      {"other X", false},
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace kv
