// Every named accessor of the dialogs and the greeting reaches its control.
#include <gtest/gtest.h>

#include <vector>

#include "app/aboutwindow.h"
#include "app/changedondisk.h"
#include "app/edit.h"
#include "app/greetings.h"
#include "app/savechanges.h"
#include "app/surewindow.h"
#include "app/wipeit.h"
#include "window_accessors.h"

namespace {

using kv::testing::accessorsOf;
using kv::testing::WindowAccessors;

// Each entry holds a label, the function that yields the window and the accessors to check on it.
// The functions are given by address and are not called in this list. Names such as Canvas1 and
// StaticText1 recur, because an accessor is looked up within its own window's entry and need not
// be unique across windows.
std::vector<WindowAccessors> windows() {
  // The lists are written by hand, so a control added to one of these windows is not covered until
  // its accessor is named here.
  return {
      accessorsOf("aboutwindow", &kv::aboutwindow, {KV_ARRAY_ACCESSOR(st, 0, 2)}),
      accessorsOf("greetings", &kv::greetings,
                  {KV_ACCESSOR(StaticText1), KV_ACCESSOR(StaticText2), KV_ACCESSOR(StaticText3),
                   KV_ACCESSOR(StaticText4), KV_ACCESSOR(StaticText5), KV_ACCESSOR(StaticText6),
                   KV_ACCESSOR(StaticText7), KV_ACCESSOR(StaticText8), KV_ACCESSOR(studioname), KV_ACCESSOR(name),
                   KV_ACCESSOR(Timer1), KV_ACCESSOR(Separator1), KV_ACCESSOR(Separator2)}),
      accessorsOf("surewindow", &kv::surewindow,
                  {KV_ACCESSOR(StaticText1), KV_ACCESSOR(PushButton1), KV_ACCESSOR(PushButton2), KV_ACCESSOR(Canvas1)}),
      accessorsOf("edit", &kv::edit, {KV_ACCESSOR(editlabel), KV_ACCESSOR(Field), KV_ACCESSOR(Applybutt)}),
      accessorsOf("Wipeit", &kv::Wipeit,
                  {KV_ACCESSOR(Statics), KV_ACCESSOR(time), KV_ACCESSOR(songs), KV_ACCESSOR(stock), KV_ACCESSOR(All),
                   KV_ACCESSOR(dontwipe), KV_ACCESSOR(save)}),
      accessorsOf("SaveChanges", &kv::SaveChanges,
                  {KV_ACCESSOR(Canvas1), KV_ACCESSOR(StaticText1), KV_ACCESSOR(DontSave), KV_ACCESSOR(Save),
                   KV_ACCESSOR(PushButton1)}),
      accessorsOf("ChangedOnDisk", &kv::ChangedOnDisk,
                  {KV_ACCESSOR(Canvas1), KV_ACCESSOR(StaticText1), KV_ACCESSOR(WriteOver), KV_ACCESSOR(SaveAs),
                   KV_ACCESSOR(Cancel)}),
  };
}

// windows() has to be defined above this line, since the macro's argument calls it by name.
KV_WINDOW_ACCESSORS_TEST(Dialogs, windows());

}  // namespace
