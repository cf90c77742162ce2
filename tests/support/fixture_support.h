#pragma once
// What the program's test fixtures share: a program with nothing of an earlier test left in it, running on
// scripted services, a scratch folder of the test's own, and whole files read and written byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/module1.h"
#include "app/surewindow.h"
#include "platform/application.h"
#include "platform/control.h"
#include "platform/services.h"
#include "scratch_home.h"
#include "window_as.h"

namespace kv::testing {

namespace fs = std::filesystem;

inline std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The regular files of the named folders under the test data folder (missing folders give none), in order.
inline std::vector<fs::path> dataFiles(std::initializer_list<const char*> folders) {
  std::vector<fs::path> files;
  for (const char* folder : folders) {
    const fs::path d = fs::path(KV_TEST_DATA) / folder;
    if (!fs::is_directory(d)) continue;
    for (const auto& e : fs::directory_iterator(d))
      if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// No windows and empty tables, on new scripted services; returns them so that the test can script them.
inline HeadlessServices* resetProgram() {
  Application::instance().reset();
  Module1::reset();
  auto s = std::make_unique<HeadlessServices>();
  HeadlessServices* hs = s.get();
  app().setServices(std::move(s));
  return hs;
}

// A new, empty folder under the temporary folder. Throws when there is none to be had, which fails the
// test before it writes anywhere else.
inline fs::path makeScratchDir(const std::string& what) {
  fs::path dir = kvbench::scratchFolder("kv-" + what);
  if (dir.empty()) throw std::runtime_error("no scratch folder for " + what);
  return dir;
}

// A fresh program on scripted services, with a preferences folder and an application folder of its own under
// a scratch folder named after the tests that use it; removed again afterwards.
class ProgramInFolders : public ::testing::Test {
 protected:
  explicit ProgramInFolders(std::string what) : what_(std::move(what)) {}
  void SetUp() override {
    hs = resetProgram();
    dir = makeScratchDir(what_);
    fs::create_directory(dir / "prefs");
    fs::create_directory(dir / "app");
    hs->prefsDir = dir / "prefs";
    hs->appDir = dir / "app";
  }
  void TearDown() override {
    Application::instance().reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  HeadlessServices* hs = nullptr;
  fs::path dir;

 private:
  std::string what_;
};

// The next yes/no question is answered as a person does: a click on Yep when yes, on Nope when not. The
// question asked is added to `asked` when one is given.
inline void answerSure(HeadlessServices& hs, bool yes, std::vector<std::string>* asked = nullptr) {
  hs.onModal([yes, asked](Window& w) {
    auto& sure = windowAs<win::surewindow>(w);
    if (asked) asked->push_back(sure.StaticText1().caption());
    (yes ? sure.PushButton2() : sure.PushButton1()).click();
  });
}

// A person clicks into the field, selects whatever it then holds (a date or time field fills itself on
// taking the focus) and types over it; an empty text deletes the selection.
inline void typeInto(EditField& f, const std::string& text) {
  f.click();
  f.selectAll();
  f.typeText(text.empty() ? std::string("\b") : text);
}

}  // namespace kv::testing
