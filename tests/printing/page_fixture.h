#pragma once
// A fresh program with the main window and the preferences window built, a studio's settings filled in and
// a session to print: three dated rows (one with a note longer than a line), a row with times but no
// date, two stock items, a project and a client.
#include <gtest/gtest.h>

#include "app/module1.h"
#include "fixture_support.h"
#include "platform/application.h"
#include "platform/graphics.h"
#include "prefs/prefswindow.h"
#include "printing/pagelayout.h"
#include "session/kvwindow.h"

namespace kv::testing {

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hs = resetProgram();
    hs->dateText = "16/12/2026";
    Module1::cr = "\r";
    Module1::arrayfill();
    kv::kvwindow();
    auto& p = kv::prefswindow();
    p.mystudioname().setText("Blue Room");
    p.mystreet().setText("1 Mill Lane");
    p.mycity().setText("Leeds");
    p.mycounty().setText("Yorks");
    p.mycode().setText("LS1 1AA");
    p.mycountry().setText("UK");
    p.myphone().setText("0113 000");
    p.mymobile().setText("07700 900");
    p.myemail().setText("desk@blueroom.test");
    p.mywebsite().setText("www.blueroom.test");
    p.addtaxfield().setText("17.5");
    Module1::pits = Module1::piin = "yes";
    Module1::cut = Module1::addtax = Module1::cid = "no";
    Module1::cs = "";
    Module1::logop = "";
    Module1::path = "";
    // What the last invoice printed leaves behind, so that no test reads an earlier test's figures.
    printing::pcs.clear();
    printing::printinvoicetotal.clear();
    printing::taxamount = 0;
  }
  void TearDown() override { Application::instance().reset(); }

  win::kvwindow& w() { return kv::kvwindow(); }

  // The session: rows 0, 1 and 3 dated, row 2 with times but no date; adat and cd used. The figures are
  // set as the main window shows them (studio time 100.00, stock 20.00).
  void fillSession() {
    auto& m = w();
    m.projectname().setText("Night Songs");
    m.companyname().setText("Acme Records");
    m.clientname().setText("Jo Bloggs");
    m.clientstreet().setText("2 High St");
    m.clientcity().setText("York");
    m.clientcounty().setText("N Yorks");
    m.clientcode().setText("YO1 2BB");
    m.clientcountry().setText("UK");
    const char* rows[][4] = {{"01/12/26", "10.00", "12.30", "02.30"},
                             {"02/12/26", "09.00", "10.00", "01.00"},
                             {"", "11.00", "12.00", "01.00"},
                             {"04/12/26", "13.00", "14.00", "01.00"}};
    for (int r = 0; r < 4; ++r) {
      m.date1(r).setText(rows[r][0]);
      m.starttime1(r).setText(rows[r][1]);
      m.stoptime1(r).setText(rows[r][2]);
      m.total1(r).setText(rows[r][3]);
    }
    Module1::inf[0] = "Tracking drums";
    Module1::inf[1] = std::string(79, 'a') + "bc";  // 81 characters: the note is cut after the "b"
    Module1::inf[2] = "never printed";
    m.stockCost(0).setText("005.00");
    m.stockCost(3).setText("002.50");
    m.stockCount(0).setText("2");
    m.stockCount(3).setText("4");
    m.showtotalhours().setText("5.30");
    setFigures("0100.00", "0020.00");
  }

  // The main window's computed figures as it shows them.
  void setFigures(const std::string& studio, const std::string& stock) {
    w().showstudiotime().setText(studio);
    w().showtotalstock().setText(stock);
  }

  HeadlessServices* hs = nullptr;
};

}  // namespace kv::testing
