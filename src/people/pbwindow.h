#pragma once
// The player base window: one entry of the player base (Module1::peoplebase, entry `current`) at a time in
// five fields, the entry chosen in the list `nameup`, with buttons to add, delete, save and print. It is the
// only place the player base is edited, and it keeps nothing of an entry but its fields' texts.
//
// Every change of the table's contents or order sets Module1::playerbasehaschanged, which the window's
// close (at quit, even when never shown) answers by writing "pb.dat".
#include <filesystem>
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/window.h"

namespace kv::win {

class Pbwindow final : public Window {
 public:
  // Shows entry `current`, wrapped into range first, through the fields' change handling.
  void pbdisplay();
  // Writes the backup "pbbak.dat"; the change flag stays as it was.
  void savepbbakup();
  // Orders the player base by name and refills the pick lists. `current` follows the entry it showed.
  void sort();

  // ---- window events ----
  void Activate() override;
  void Deactivate() override;
  bool KeyDown(const std::string& key) override;
  void Close() override;

  // ---- control handlers; i is the field's column (0 name, 1 address, 2 instrument, 3 phone, 4 e-mail) ----
  void pbField_TextChange(int i);
  bool pbField_KeyDown(int i);
  void pbField_LostFocus(int i);
  void pbField_FileDropped(int i, const std::filesystem::path& file);
  void newguy_Action();
  void delete_Action();
  void save_Action();
  void Done_Action();
  void printbutt_Action(int index);
  void nameup_Change();

  // ---- controls ----
  StaticText& ql(int i) { return get<StaticText>("ql", i); }
  EditField& pbField(int i) { return get<EditField>("pbField", i); }
  PushButton& newguy() { return get<PushButton>("newguy"); }
  PushButton& save() { return get<PushButton>("save"); }
  PushButton& Done() { return get<PushButton>("Done"); }
  PushButton& deleteButton() { return get<PushButton>("delete"); }
  PushButton& printbutt(int i) { return get<PushButton>("printbutt", i); }
  ListBox& nameup() { return get<ListBox>("nameup"); }

 private:
  friend class WindowSlot<Pbwindow>;
  Pbwindow();
  void CreateControls();
  // Marks the row of entry `current` in the list, without its change handling.
  void markCurrentRow();
  // Fills the pick lists from the table as it is now.
  void refillLists();
  // A name or instrument changed since the pick lists were last filled.
  bool listsStale_ = false;
  bool marking_ = false;
};

}  // namespace kv::win

namespace kv {

// The player base window, built (hidden) on the first reference, which is the first filling of the pick
// lists at start, and kept until the program quits. Inside namespace kv::win the bare name is the class:
// call this as kv::Pbwindow() there.
win::Pbwindow& Pbwindow();
// Whether the window has been built (it is from the start-up on), without building it.
bool PbwindowExists();

}  // namespace kv
