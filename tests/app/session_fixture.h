#pragma once
// What the session tests have in common: a fresh program with scripted services and a folder of its own,
// a fully populated session, and a snapshot of the whole session record to compare.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/module1.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "session/kvwindow.h"
#include "tools/notepad_text.h"

namespace kv::testing {

// A fresh program as the start-up leaves it: the tables with their defaults, cr set, the change flag clear.
inline void freshProgram() {
  Application::instance().reset();
  Module1::reset();
  notepad::text.clear();
  Module1::cr = "\r";
  Module1::arrayfill();
  kv::kvwindow();
  Module1::TextHasChanged = false;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hs = resetProgram();
    freshProgram();
    dir = makeScratchDir("session");
  }
  void TearDown() override {
    Application::instance().reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  HeadlessServices* hs = nullptr;
  fs::path dir;
};

// A distinct text for every table element, named after it ("sqt 3 17").
inline std::string cell(const char* table, int a, int b = -1, int c = -1) {
  std::string s = std::string(table) + " " + std::to_string(a);
  if (b >= 0) s += " " + std::to_string(b);
  if (c >= 0) s += " " + std::to_string(c);
  return s;
}

// Every value of the session set to something of its own: every main-window field and saved caption, every
// element of the saved tables (some track names, lyrics and notes left empty or "?" so that the markers
// differ between rows), the "or" choice and notes with line breaks. Fields go in file order and the amount
// paid and the choice last, as the reader sets them, so that what the fields' change handling makes of
// them is what the reader makes of the saved file.
inline void populateSession() {
  auto& w = kv::kvwindow();
  const std::string two[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09",
                             "10", "11", "12", "13", "14", "15", "16", "17", "18", "19"};
  for (int i = 0; i < 20; ++i) {
    w.songtitle(i).setText("Song Title " + std::to_string(i + 1));
    w.songlen(i).setText("03." + two[i]);
    w.date1(i).setText(two[i] + "/11/2026");
    w.starttime1(i).setText("10." + two[i]);
    w.stoptime1(i).setText("12.3" + std::to_string(i % 10));
    w.total1(i).setText("02." + two[i]);
  }
  w.showtotalrecorded().setText("61.30");
  w.showtotalhours().setText("41.50");
  w.projectname().setText("Blue Album");
  w.companyname().setText("Quiet Records");
  w.clientname().setText("Ann Example");
  w.clientstreet().setText("1 High Street");
  w.clientcity().setText("Bristol");
  w.clientcounty().setText("Avon");
  w.clientcode().setText("BS1 4AA");
  w.clientcountry().setText("UK");
  w.clientphone().setText("0117 000 000");
  w.clientmobile().setText("07700 900000");
  w.clientemail().setText("ann@example.org");
  w.clientwebsite().setText("www.example.org");
  w.adatcount().setText("1");
  w.adatcost().setText("10.00");
  w.datcount().setText("2");
  w.datcost().setText("5.50");
  w.casscount().setText("3");
  w.casscost().setText("1.25");
  w.cdcount().setText("4");
  w.cdcost().setText("0.80");
  w.zipcount().setText("5");
  w.zipcost().setText("7.00");
  w.adatcosttotal().setText("0010.00");
  w.datcosttotal().setText("0011.00");
  w.casscosttotal().setText("0003.75");
  w.cdcosttotal().setText("0003.20");
  w.zipcosttotal().setText("0035.00");
  w.showtotalstock().setText("0062.95");
  w.hourlyrate().setText("25.00");
  w.flatfee().setText("300.00");
  w.showstudiotime().setText("0300.00");
  w.adatname().setCaption("Tape 2in");
  w.datname().setCaption("DAT");
  w.cassname().setCaption("Cassette");
  w.cdname().setCaption("CD-R");
  w.zipname().setCaption("Zip");
  w.companyartist().setCaption("Band");
  w.countystate().setCaption("State");
  w.codezip().setCaption("Zip code");

  for (int s = 0; s < 20; ++s) {
    for (int c = 0; c < 10; ++c) {
      Module1::sqc[c][s] = cell("sqc", c, s);
      Module1::sqt[c][s] = cell("sqt", c, s);
    }
    for (int f = 0; f < 4; ++f) Module1::si[f][s] = cell("si", f, s);
    // Songs 0 mod 3 have no track names: only "?" and empty ones.
    for (int k = 0; k < 32; ++k) Module1::td[k][s] = s % 3 == 0 ? (k % 2 ? "?" : "") : cell("td", k, s);
    Module1::ct[s] = "comment" + Chr(177) + "line two " + std::to_string(s);
    // Songs 0 mod 4 have no lyrics.
    Module1::lyrics[s] = s % 4 == 0 ? "" : "verse " + std::to_string(s) + "\rchorus\r\rend";
    Module1::inf[s] = s % 5 == 0 ? "?" : s % 5 == 1 ? "" : cell("inf", s);
    for (int p = 0; p < 20; ++p) {
      Module1::playerdata[p][s] = cell("player", p, s);
      Module1::instdata[p][s] = cell("inst", p, s);
      Module1::hourdata[p][s] = cell("hours", p, s);
      Module1::datedata[p][s] = cell("date", p, s);
    }
    for (int r = 0; r < 3; ++r) Module1::workers[r][s] = cell("crew", r, s);
  }
  for (int x = 0; x < 10; ++x)
    for (int g = 0; g < 12; ++g)
      for (int s = 0; s < 20; ++s) Module1::fxdata[x][g][s] = cell("fx", x, g, s);
  for (int m = 0; m < 20; ++m)
    for (int g = 0; g < 12; ++g)
      for (int s = 0; s < 20; ++s) Module1::mididata[m][g][s] = cell("midi", m, g, s);
  notepad::text = "Notes: caf\xC3\xA9\r\rsecond paragraph\rlast line\r";
  // The markers as the song and date-notes windows leave them when they close.
  for (int i = 0; i < 20; ++i) {
    bool tracks = false;
    for (int k = 0; k < 32; ++k) tracks = tracks || (!Module1::td[k][i].empty() && Module1::td[k][i] != "?");
    w.t(i).setVisible(tracks);
    w.led(i).setVisible(!Module1::lyrics[i].empty());
    const bool note = !Module1::inf[i].empty() && Module1::inf[i] != "?";
    w.num(i).setBold(note);
    w.num(i).setUnderline(note);
  }

  w.paidfield().setText("150.00");
  w.orbutt().setValue(true);
}

// The whole session record as it stands, markers included.
struct Snapshot {
  std::map<std::string, std::string> fields;  // every edit field of the main window, "name(index)"
  std::vector<std::string> captions;
  std::vector<bool> tMarkers, ledMarkers, numMarked;
  bool andOn = false, orOn = false;
  Module1::Texts2<10, 20> sqc, sqt;
  Module1::Texts2<4, 20> si;
  Module1::Texts2<32, 20> td;
  Module1::Texts<20> ct, lyrics, inf;
  Module1::Texts2<20, 20> playerdata, instdata, hourdata, datedata;
  Module1::Texts2<3, 20> workers;
  Module1::Texts3<11, 12, 20> fxdata;
  Module1::Texts3<20, 12, 20> mididata;
  std::string notes;
};

inline Snapshot snapshot() {
  auto& w = kv::kvwindow();
  Snapshot s;
  for (Control* c : w.controls())
    if (auto* f = dynamic_cast<EditField*>(c)) s.fields[f->name() + "(" + std::to_string(f->index()) + ")"] = f->text();
  for (StaticText* c : {&w.adatname(), &w.datname(), &w.cassname(), &w.cdname(), &w.zipname(), &w.companyartist(),
                        &w.countystate(), &w.codezip()})
    s.captions.push_back(c->caption());
  for (int i = 0; i < 20; ++i) {
    s.tMarkers.push_back(w.t(i).visible());
    s.ledMarkers.push_back(w.led(i).visible());
    s.numMarked.push_back(w.num(i).font().bold && w.num(i).font().underline);
  }
  s.andOn = w.andbutt().value();
  s.orOn = w.orbutt().value();
  s.sqc = Module1::sqc;
  s.sqt = Module1::sqt;
  s.si = Module1::si;
  s.td = Module1::td;
  s.ct = Module1::ct;
  s.lyrics = Module1::lyrics;
  s.inf = Module1::inf;
  s.playerdata = Module1::playerdata;
  s.instdata = Module1::instdata;
  s.hourdata = Module1::hourdata;
  s.datedata = Module1::datedata;
  s.workers = Module1::workers;
  s.fxdata = Module1::fxdata;
  s.mididata = Module1::mididata;
  s.notes = notepad::text;
  return s;
}

inline void expectSameSession(const Snapshot& want, const Snapshot& got) {
  EXPECT_EQ(got.fields, want.fields);
  EXPECT_EQ(got.captions, want.captions);
  EXPECT_EQ(got.tMarkers, want.tMarkers);
  EXPECT_EQ(got.ledMarkers, want.ledMarkers);
  EXPECT_EQ(got.numMarked, want.numMarked);
  EXPECT_EQ(got.andOn, want.andOn);
  EXPECT_EQ(got.orOn, want.orOn);
  EXPECT_EQ(got.sqc, want.sqc);
  EXPECT_EQ(got.sqt, want.sqt);
  EXPECT_EQ(got.si, want.si);
  EXPECT_EQ(got.td, want.td);
  EXPECT_EQ(got.ct, want.ct);
  EXPECT_EQ(got.lyrics, want.lyrics);
  EXPECT_EQ(got.inf, want.inf);
  EXPECT_EQ(got.playerdata, want.playerdata);
  EXPECT_EQ(got.instdata, want.instdata);
  EXPECT_EQ(got.hourdata, want.hourdata);
  EXPECT_EQ(got.datedata, want.datedata);
  EXPECT_EQ(got.workers, want.workers);
  // Effects rows 0 to 9 are the session's; row 10 is never used.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(got.fxdata[x], want.fxdata[x]) << "effects row " << x;
  EXPECT_EQ(got.mididata, want.mididata);
  EXPECT_EQ(got.notes, want.notes);
}

// Every marker shown and every row number marked, so that a reader that fails to hide or plain them shows.
inline void markEverything() {
  auto& w = kv::kvwindow();
  for (int i = 0; i < 20; ++i) {
    w.t(i).setVisible(true);
    w.led(i).setVisible(true);
    w.num(i).setBold(true);
    w.num(i).setUnderline(true);
  }
}

}  // namespace kv::testing
