// Every named accessor of the preferences window reaches its control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prefs/prefswindow.h"
#include "window_accessors.h"

namespace {

using kv::testing::Accessor;
using kv::testing::accessorsOf;
using kv::testing::WindowAccessors;
using kv::win::prefswindow;

// Builds a table that pairs every accessor name with a way to call it, and hands it to a shared
// test that runs over the entries. accessors() makes the table, windows() joins it to the window's
// name and getter, and the macro at the end turns the result into tests. The table is kept by
// hand, so a control added to the window needs an entry here to be covered.
std::vector<Accessor<prefswindow>> accessors() {
  std::vector<Accessor<prefswindow>> all = {
      KV_ARRAY_ACCESSOR(St, 0, 70),
      KV_ACCESSOR(mystudioname),
      KV_ACCESSOR(myname),
      KV_ACCESSOR(mystreet),
      KV_ACCESSOR(mycity),
      KV_ACCESSOR(mycounty),
      KV_ACCESSOR(mycode),
      KV_ACCESSOR(mycountry),
      KV_ACCESSOR(myphone),
      KV_ACCESSOR(mymobile),
      KV_ACCESSOR(myemail),
      KV_ACCESSOR(mywebsite),
      KV_ACCESSOR(hourlyrate),
      KV_ACCESSOR(companyartist),
      KV_ACCESSOR(countystate),
      KV_ACCESSOR(codezip),
      KV_ACCESSOR(addtext),
      KV_ACCESSOR(save),
      KV_ACCESSOR(use),
      KV_ACCESSOR(hilightbutton),
      KV_ACCESSOR(done),
      KV_ACCESSOR(pitsbut),
      KV_ACCESSOR(t32but),
      KV_ACCESSOR(t24but),
      KV_ACCESSOR(t16but),
      KV_ACCESSOR(t8but),
      KV_ACCESSOR(cusbutt),
      KV_ACCESSOR(piinbut),
      KV_ACCESSOR(cutbut),
      KV_ACCESSOR(addtaxbut),
      KV_ACCESSOR(addtaxfield),
      KV_ACCESSOR(cidbut),
      KV_ACCESSOR(signpopup),
      KV_ACCESSOR(abnfield),
      KV_ACCESSOR(labelfield),
      KV_ACCESSOR(adatname),
      KV_ACCESSOR(adatprice),
      KV_ACCESSOR(adatsfield),
      KV_ACCESSOR(adatscfield),
      KV_ACCESSOR(datname),
      KV_ACCESSOR(datprice),
      KV_ACCESSOR(datsfield),
      KV_ACCESSOR(datscfield),
      KV_ACCESSOR(cassname),
      KV_ACCESSOR(cassprice),
      KV_ACCESSOR(casssfield),
      KV_ACCESSOR(cassscfield),
      KV_ACCESSOR(cdname),
      KV_ACCESSOR(cdprice),
      KV_ACCESSOR(cdsfield),
      KV_ACCESSOR(cdscfield),
      KV_ACCESSOR(zipname),
      KV_ACCESSOR(zipprice),
      KV_ACCESSOR(zipsfield),
      KV_ACCESSOR(zipscfield),
      KV_ACCESSOR(swbut),
      KV_ACCESSOR(ssbut),
      KV_ARRAY_ACCESSOR(fxfield, 0, 9),
      KV_ARRAY_ACCESSOR(midifield, 0, 19),
  };
  // The separators are single controls, numbered in their names.
  for (int n = 1; n <= 7; ++n)
    all.push_back(
        {"Separator" + std::to_string(n), -1, -1, [n](prefswindow& w, int) -> kv::Control& { return w.Separator(n); }});
  // Each separator's lambda captures n by value, since it is called long after the loop has ended.
  return all;
}

// Passes the getter's address instead of calling it, so making the list does not itself build the
// window.
std::vector<WindowAccessors> windows() { return {accessorsOf("prefswindow", &kv::prefswindow, accessors())}; }

KV_WINDOW_ACCESSORS_TEST(Prefs, windows());

}  // namespace
