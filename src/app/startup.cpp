#include "app/startup.h"

#include <memory>

#include "app/app.h"
#include "app/filetypes.h"
#include "app/greetings.h"
#include "platform/application.h"
#include "prefs/prefswindow.h"
#include "session/kvwindow.h"
#include "tools/tunertones.h"

namespace kv {

void startProgram() {
  // Module1's tables already stand empty, and the bevel buttons are the platform's own controls, so
  // there is no plug-in to look up.
  registerFileTypes();
  // The tuner's tones are the program's own sound resources.
  tones::registerResources();

  auto program = std::make_unique<App>();
  App& a = *program;
  app().setApplicationObject(std::move(program));
  a.bindMenuHandlers();

  // Loads the player base, the diary and the settings; the main window exists from here on.
  kv::greetings();
  kv::kvwindow().StockUsed = [](int item, int used) { takestock(item, used); };
}

}  // namespace kv
