#pragma once
// Settings that the prefs file carries for windows that are not built yet: the customise window's fields
// and switches, the date-notes window's canned notes, the two grids' column headings and the note pad's
// bounds. Each is held here as plain data with its window's design value, so that a prefs file is read and
// written whole; when a window exists, its controls take over from its part here.
#include <array>
#include <string>
#include <vector>

namespace kv::prefs {

struct CustomiseSettings {
  std::string midfield = "Adat";
  std::string srfield, tlfield;
  // songtitlefield, tempoField, keyfield, meterfield, smptefield
  std::array<std::string, 5> songFields;
  // prodfield, engfield, assistfield
  std::array<std::string, 3> nameFields;
  // Two-state buttons: pressed state and caption. The design captions differ from the ones the loader sets.
  bool ssbutt = false;
  std::string ssbuttCaption = "Dont' save this stuff";
  bool nsbutt = false;
  std::string nsbuttCaption = "Don't save this stuff";
  bool pqbutt = false;
  std::string pqbuttCaption = "Don't print cue list";
  // Print check boxes, ticked at design.
  bool psrbutt = true, ptlbutt = true, pssbutt = true, pnbutt = true;
  // Logo position radio buttons: top left, none, top right.
  bool tlbutt = false, tcbutt = false, trbutt = true;
  std::string thepath;
};

struct NotePadBounds {
  int top = 25, left = 200, width = 395, height = 243;
};

struct HeldSettings {
  CustomiseSettings cus;
  // Rows of the date-notes window's canned-note popup, and the row chosen (-1 for none).
  std::vector<std::string> cannedNotes;
  int cannedNoteChosen = -1;
  std::array<std::string, 12> midiHeadings = {"TheBox", "Program", "Param", "setting", "Param", "setting",
                                              "Param",  "setting", "Param", "setting", "Param", "setting"};
  std::array<std::string, 12> fxHeadings = {"BoxName", "ProgName", "Param", "setting", "Param", "setting",
                                            "Param",   "setting",  "Param", "setting", "Param", "setting"};
  NotePadBounds notes;
};

// For the run; tests put it back to its design values with `held = {}`.
inline HeldSettings held;

}  // namespace kv::prefs
