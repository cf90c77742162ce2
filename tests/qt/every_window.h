#pragma once
// Every window of the program, for the view tests that go through all of them.
#include <QApplication>
#include <QTimer>
#include <vector>

#include "app/aboutwindow.h"
#include "app/changedondisk.h"
#include "app/edit.h"
#include "app/greetings.h"
#include "app/savechanges.h"
#include "app/surewindow.h"
#include "app/wipeit.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing/printselect.h"
#include "session/kvwindow.h"
#include "songs/editheadings.h"
#include "songs/infowindow.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"
#include "tools/calwindow.h"
#include "tools/dmdisplaywindow.h"
#include "tools/dwindow.h"
#include "tools/noteswindow.h"
#include "tools/twindow.h"

namespace kvtest {

// Every window of the program. The splash loads the settings when it is made, and tells of the missing
// settings file in a message box, which is closed here.
inline std::vector<kv::Window*> everyWindow() {
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  closer.start(20);
  kv::greetings();
  closer.stop();
  return {&kv::kvwindow(),        &kv::lbwindow(),    &kv::lyricswindow(), &kv::Midiwindow(),   &kv::twindow(),
          &kv::Dwindow(),         &kv::Calwindow(),   &kv::cuswindow(),    &kv::Pbwindow(),     &kv::peoplewindow(),
          &kv::prefswindow(),     &kv::aboutwindow(), &kv::infowindow(),   &kv::editheadings(), &kv::greetings(),
          &kv::surewindow(),      &kv::edit(),        &kv::Wipeit(),       &kv::SaveChanges(),  &kv::PrintSelect(),
          &kv::DMDisplayWindow(), &kv::noteswindow(), &kv::ChangedOnDisk()};
}

}  // namespace kvtest
