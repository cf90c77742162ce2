/*
 * Turns held function keys into modal tool windows, asking for the keys' present state rather than
 * taking a key event.
 */
#include "tools/toolkeys.h"

#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "platform/application.h"
#include "songs/midiwindow.h"
#include "tools/calwindow.h"
#include "tools/dmdisplaywindow.h"
#include "tools/dwindow.h"
#include "tools/noteswindow.h"

namespace kv {

void showToolWindowsForHeldKeys(std::initializer_list<int> keys) {
  for (const int key : keys) {
    // Asked anew at each turn, after any earlier window was shown, so with two keys down the
    // windows come in the order of the list.
    if (!app().keyIsDown(key)) continue;
    switch (key) {
      case kKeyF1:
        kv::Pbwindow().showModal();
        break;
      case kKeyF2:
        kv::Midiwindow().showModal();
        break;
      case kKeyF3:
        kv::Dwindow().showModal();
        break;
      case kKeyF7:
        kv::noteswindow().showModal();
        break;
      case kKeyHelp:
        kv::DMDisplayWindow().showModal();
        break;
      case kKeyF5:
        kv::peoplewindow().showModal();
        break;
      case kKeyF6:
        kv::Calwindow().showModal();
        break;
      default:
        break;
    }
  }
}

}  // namespace kv
