#pragma once
// What the printing tests share: a fresh program on scripted services, with a preferences folder and an
// application folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/module1.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "prefs/heldsettings.h"
#include "prefs/prefsfile.h"

namespace kv::testing {

class PrintingTest : public ProgramInFolders {
 protected:
  PrintingTest() : ProgramInFolders("printing") {}

  fs::path prefsFile() const { return dir / "prefs" / prefsfile::kFileName; }
};

}  // namespace kv::testing
