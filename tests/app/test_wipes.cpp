/*
 * Calls timewipe(), stockwipe(), songwipe() and peoplewipe() directly, without the dialog, and
 * checks what each empties and what it leaves. The time, songs and people tests fill the session,
 * take a snapshot, wipe and take a second one; emptied values are read from the main window and
 * Module1's arrays, and kept ones are compared between the snapshots. The stock test plants wrong
 * totals instead, to prove that they are recalculated. One further test wipes the songs during the
 * info view, then calls song() and saves, to show that the titles put aside do not return.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/sessionfile.h"
#include "app/wipes.h"
#include "session/totals.h"
#include "session_fixture.h"

namespace kv {
namespace {

using testing::Snapshot;
namespace fs = std::filesystem;
using Wipes = testing::SessionTest;

// True when a row's number label carries neither bold nor underline. The time and the song wipe
// must both leave it so, as the two share these labels.
bool plain(const StaticText& num) { return !num.font().bold && !num.font().underline; }

TEST_F(Wipes, TimeEmptiesTheDateRowsAndTheirNotes) {
  testing::populateSession();
  const Snapshot before = testing::snapshot();
  auto& w = kvwindow();
  timewipe();
  for (int r = 0; r < 20; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(w.date1(r).text(), "");
    EXPECT_EQ(w.starttime1(r).text(), "");
    EXPECT_EQ(w.stoptime1(r).text(), "");
    EXPECT_EQ(w.total1(r).text(), "");
    EXPECT_EQ(Module1::inf[r], "?");
    EXPECT_TRUE(plain(w.num(r)));
  }
  // The total is reset to "00.00" and not to an empty text, unlike the row totals above.
  EXPECT_EQ(w.showtotalhours().text(), "00.00");
  // The songs are untouched.
  const Snapshot after = testing::snapshot();
  for (int s = 0; s < 20; ++s) {
    const std::string i = "(" + std::to_string(s) + ")";
    EXPECT_EQ(after.fields.at("songtitle" + i), before.fields.at("songtitle" + i));
    EXPECT_EQ(after.fields.at("songlen" + i), before.fields.at("songlen" + i));
  }
  EXPECT_EQ(after.td, before.td);
  EXPECT_EQ(after.lyrics, before.lyrics);
  EXPECT_EQ(after.tMarkers, before.tMarkers);
  EXPECT_EQ(after.ledMarkers, before.ledMarkers);
  EXPECT_EQ(after.playerdata, before.playerdata);
}

TEST_F(Wipes, StockEmptiesTheCountsAndRecomputesTheCosts) {
  testing::populateSession();
  auto& w = kvwindow();
  // Planted values that a calculation from empty counts should not give, so a wipe that forgot to
  // recalculate would leave them standing.
  w.adatcosttotal().setText("9999.99");
  w.showtotalstock().setText("9999.99");
  stockwipe();
  for (EditField* count : {&w.adatcount(), &w.datcount(), &w.casscount(), &w.cdcount(), &w.zipcount()})
    EXPECT_EQ(count->text(), "") << count->name();
  EXPECT_EQ(w.adatcost().text(), "10.00");
  EXPECT_EQ(w.zipcost().text(), "7.00");
  // The costs stand as a fresh calculation from the emptied counts leaves them.
  const std::string cost = w.adatcosttotal().text(), total = w.showtotalstock().text();
  EXPECT_NE(cost, "9999.99");
  // Calculating once more must change nothing, which shows that the wipe had already done it
  // without fixing here what the totals should read.
  calcstock();
  EXPECT_EQ(w.adatcosttotal().text(), cost);
  EXPECT_EQ(w.showtotalstock().text(), total);
}

TEST_F(Wipes, SongsEmptiesTheSongsAndTheDateNotes) {
  testing::populateSession();
  const Snapshot before = testing::snapshot();
  auto& w = kvwindow();
  songwipe();
  // The song is the last index in the arrays with several, as in td[track][song], so each pass
  // covers one song throughout. The wiped value differs by kind: "00.00" for times, "?" for names
  // and comments, and empty for lyrics, effects and MIDI data.
  for (int s = 0; s < 20; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(w.songtitle(s).text(), "");
    EXPECT_EQ(w.songlen(s).text(), "00.00");
    EXPECT_FALSE(w.led(s).visible());
    EXPECT_FALSE(w.t(s).visible());
    EXPECT_TRUE(plain(w.num(s)));
    for (int c = 0; c < 10; ++c) {
      EXPECT_EQ(Module1::sqc[c][s], "00.00");
      EXPECT_EQ(Module1::sqt[c][s], "?");
    }
    for (int f = 0; f < 4; ++f) EXPECT_EQ(Module1::si[f][s], "?");
    for (int k = 0; k < 32; ++k) EXPECT_EQ(Module1::td[k][s], "?");
    EXPECT_EQ(Module1::ct[s], "?");
    EXPECT_EQ(Module1::lyrics[s], "");
    EXPECT_EQ(Module1::inf[s], "?");
    for (int x = 0; x < 10; ++x)
      for (int g = 0; g < 12; ++g) EXPECT_EQ(Module1::fxdata[x][g][s], "");
    for (int m = 0; m < 20; ++m)
      for (int g = 0; g < 12; ++g) EXPECT_EQ(Module1::mididata[m][g][s], "");
  }
  // The date rows, the client block and the people stay.
  const Snapshot after = testing::snapshot();
  // Snapshot keys carry the control's index, with -1 on the single fields. at() throws on an
  // unknown key, so a misspelt name fails the test instead of passing unnoticed.
  for (const char* name :
       {"date1(3)", "starttime1(3)", "stoptime1(3)", "total1(3)", "projectname(-1)", "hourlyrate(-1)", "paidfield(-1)"})
    EXPECT_EQ(after.fields.at(name), before.fields.at(name)) << name;
  EXPECT_EQ(after.playerdata, before.playerdata);
  EXPECT_EQ(after.workers, before.workers);
  EXPECT_EQ(after.notes, before.notes);
  EXPECT_EQ(after.captions, before.captions);
}

TEST_F(Wipes, SongsEndsTheInfoViewForGood) {
  auto& w = kvwindow();
  for (int i = 0; i < 20; ++i) w.songtitle(i).setText("Wiped Title " + std::to_string(i));
  // Puts the titles aside while the column shows the date notes. From here on a wipe of the
  // visible column alone would not be enough.
  info();
  Module1::songflag = true;
  songwipe();
  EXPECT_FALSE(Module1::songflag);

  // Neither the "Q" label's song() nor the next save brings the wiped titles back.
  song();
  const fs::path file = dir / "wiped.kvn";
  savefile(file);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(w.songtitle(i).text(), "") << i;
  EXPECT_EQ(testing::readAll(file).find("Wiped Title"), std::string::npos);
}

TEST_F(Wipes, PeopleEmptiesThePeopleAndMarksNothing) {
  // Both starting values are needed: false reveals a wipe that sets the flag, true one that clears
  // it.
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed);
    testing::populateSession();
    const Snapshot before = testing::snapshot();
    // Set after the filling, so that populateSession() cannot disturb the value under test.
    Module1::TextHasChanged = changed;
    peoplewipe();
    EXPECT_EQ(Module1::TextHasChanged, changed);
    for (int s = 0; s < 20; ++s) {
      for (int p = 0; p < 20; ++p) {
        EXPECT_EQ(Module1::playerdata[p][s], "");
        EXPECT_EQ(Module1::instdata[p][s], "");
        EXPECT_EQ(Module1::hourdata[p][s], "");
        EXPECT_EQ(Module1::datedata[p][s], "");
      }
      for (int r = 0; r < 3; ++r) EXPECT_EQ(Module1::workers[r][s], "");
    }
    const Snapshot after = testing::snapshot();
    EXPECT_EQ(after.fields, before.fields);
    EXPECT_EQ(after.td, before.td);
    EXPECT_EQ(after.fxdata, before.fxdata);
  }
}

}  // namespace
}  // namespace kv
