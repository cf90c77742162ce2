// The shipped help against the program it describes: where a topic says that a command asks a question, the
// command is run and must ask that question, and where the command asks one, the topic must say so.
#include <algorithm>
#include <string>
#include <vector>

#include "app/savechanges.h"
#include "app/surewindow.h"
#include "platform/strings.h"
#include "program_fixture.h"
#include "tools/dmdisplaywindow.h"
#include "window_as.h"

namespace kv::testing {
namespace {

class HelpTopics : public ProgramTest {
 protected:
  // The paragraph of the shipped topic that begins with `start`, as the help viewer shows it; empty when
  // there is none.
  static std::string paragraph(const std::string& topic, const std::string& start) {
    auto& w = kv::DMDisplayWindow();
    w.show();
    const std::vector<std::string> topics = w.PopupMenu1().rows();
    const auto listed = std::find(topics.begin(), topics.end(), topic);
    if (listed == topics.end()) return {};
    w.PopupMenu1().setListIndex(static_cast<int>(listed - topics.begin()));
    // A paragraph at the very start of the text begins a line too.
    const std::string text = "\n" + ReplaceAll(ReplaceAll(w.EditField1().text(), "\r\n", "\n"), "\r", "\n");
    w.hide();
    const std::size_t at = text.find("\n" + start);
    if (at == std::string::npos) return {};
    const std::size_t end = text.find("\n\n", at + 1);
    return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  }
};

// The question a modal window asks, and the answers it offers, as a person reads them.
struct Question {
  std::string text;
  std::vector<std::string> answers;
};

Question asked(Window& w) {
  if (w.className() == "SaveChanges") {
    auto& d = windowAs<win::SaveChanges>(w);
    return {d.StaticText1().caption(), {d.Save().caption(), d.DontSave().caption(), d.PushButton1().caption()}};
  }
  if (w.className() == "surewindow") return {windowAs<win::surewindow>(w).StaticText1().caption(), {}};
  return {};
}

// Leaves the window without an answer that changes anything.
void stepBack(Window& w) {
  if (w.className() == "SaveChanges") windowAs<win::SaveChanges>(w).PushButton1().click();
  if (w.className() == "surewindow") windowAs<win::surewindow>(w).PushButton1().click();
}

TEST_F(HelpTopics, TheSessionCommandsAskWhatTheirTopicSaysTheyAsk) {
  const fs::path other = writeSession("other.kvn", [] { main().projectname().setText("Other Album"); });
  struct Case {
    const char* paragraph;  // how the topic's paragraph on the command begins
    const char* item;
    std::vector<fs::path> opened;  // what the file dialog answers
  };
  const std::vector<Case> cases = {
      {"File > Open session", "FileOpen", {other}},
      {"File > New session", "FileNewsession", {}},
      {"When you quit", "FileQuit", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    fresh();
    startQuietly();
    hs->executableDir = KV_SOURCE_DATA;
    main().projectname().setText("Unsaved Work");
    for (const fs::path& f : c.opened) hs->openAnswers.push_back(f);
    std::vector<Question> questions;
    hs->onModal([&questions](Window& w) {
      questions.push_back(asked(w));
      stepBack(w);
    });
    app().chooseMenu(c.item);
    ASSERT_EQ(questions.size(), 1u) << "the command asks one question";
    EXPECT_EQ(main().projectname().text(), "Unsaved Work");

    const std::string text = paragraph("Saving and opening sessions", c.paragraph);
    ASSERT_FALSE(text.empty()) << "the topic has no paragraph on the command";
    EXPECT_NE(text.find("\"" + questions[0].text + "\""), std::string::npos) << text;
    for (const std::string& answer : questions[0].answers) EXPECT_NE(text.find(answer), std::string::npos) << answer;
  }
}

// The printed topic stands under its name, which the page prints above it; the text does not print it again.
TEST_F(HelpTopics, APrintedTopicShowsItsNameOnce) {
  startQuietly();
  hs->executableDir = KV_SOURCE_DATA;
  auto& w = kv::DMDisplayWindow();
  w.show();
  const std::vector<std::string> topics = w.PopupMenu1().rows();
  ASSERT_GT(topics.size(), 1u);
  for (std::size_t i = 0; i < topics.size(); ++i) {
    SCOPED_TRACE(topics[i]);
    w.PopupMenu1().setListIndex(static_cast<int>(i));
    auto page = std::make_shared<RecordingPage>();
    hs->printAnswers.push_back(page);
    w.PushButton2().click();
    const auto named = std::count_if(page->entries.begin(), page->entries.end(), [&](const RecordingPage::Entry& e) {
      return e.op == RecordingPage::Op::Text && e.text == topics[i];
    });
    EXPECT_EQ(named, 1);
  }
}

}  // namespace
}  // namespace kv::testing
