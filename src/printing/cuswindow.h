#pragma once
// The customise window. Its controls are the storage of the track sheet's settings: the machine values,
// the song and name fields (the header of the track sheet being printed, and the defaults kept in the
// prefs file and given to the people window), the print switches and the logo's path and position. The
// prefs file and the page routines read and write them through kv::cuswindow().
#include <array>
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/graphics.h"
#include "platform/window.h"

namespace kv::win {

class cuswindow final : public Window {
 public:
  // ---- window events ----
  void EnableMenuItems() override;
  bool KeyDown(const std::string& key) override;
  void Activate() override;
  void Open() override;

  // ---- control handlers ----
  bool field_MouseDown(EditField& f);
  bool field_KeyDown();
  void field_TextChange(EditField& f);
  bool choice_MouseDown();
  void tlbutt_Action();
  void tcbutt_Action();
  void trbutt_Action();
  void psrbutt_Action();
  void ptlbutt_Action();
  void pssbutt_Action();
  void pnbutt_Action();
  void saveSwitch_Action(BevelButton& b);
  void pqbutt_Action();
  void macbutt_Action();
  void wipeall_Action();
  void impbutt_Action();
  void ebutt_Action();
  void savebutt_Action();

  // Selects the position button that shows `logop`: "left", the empty text or "right"; another value
  // (which prints no logo where a person would expect it) leaves none selected.
  void showLogoPosition();

  // ---- machine settings ----
  BevelButton& macbutt() { return get<BevelButton>("macbutt"); }
  EditField& midfield() { return get<EditField>("midfield"); }
  CheckBox& psrbutt() { return get<CheckBox>("psrbutt"); }
  EditField& srfield() { return get<EditField>("srfield"); }
  CheckBox& ptlbutt() { return get<CheckBox>("ptlbutt"); }
  EditField& tlfield() { return get<EditField>("tlfield"); }

  // ---- song settings ----
  CheckBox& pssbutt() { return get<CheckBox>("pssbutt"); }
  BevelButton& ssbutt() { return get<BevelButton>("ssbutt"); }
  BevelButton& pqbutt() { return get<BevelButton>("pqbutt"); }
  EditField& songtitlefield() { return get<EditField>("songtitlefield"); }
  EditField& tempoField() { return get<EditField>("tempoField"); }
  EditField& keyfield() { return get<EditField>("keyfield"); }
  EditField& meterfield() { return get<EditField>("meterfield"); }
  EditField& smptefield() { return get<EditField>("smptefield"); }
  // The four song facts' fields in the order of the song tables: tempo, key, meter, SMPTE.
  EditField& factfield(int f);

  // ---- names ----
  CheckBox& pnbutt() { return get<CheckBox>("pnbutt"); }
  BevelButton& nsbutt() { return get<BevelButton>("nsbutt"); }
  EditField& prodfield() { return get<EditField>("prodfield"); }
  EditField& engfield() { return get<EditField>("engfield"); }
  EditField& assistfield() { return get<EditField>("assistfield"); }
  // The crew fields in the order of the roles: producer, engineer, assistant.
  EditField& crewfield(int role);

  // ---- logo ----
  Canvas& Canvas1() { return get<Canvas>("Canvas1"); }
  // The picture the canvas shows and the pages print, or none.
  std::shared_ptr<Picture> logo;
  // Shows the logo in the canvas, as the pages will print it.
  void showLogo();
  void Canvas1_Paint();
  // Opens the picture named by `path`; none when the file cannot be read as a picture.
  void loadLogo();
  EditField& thepath() { return get<EditField>("thepath"); }
  PushButton& impbutt() { return get<PushButton>("impbutt"); }
  RadioButton& tlbutt() { return get<RadioButton>("tlbutt"); }
  RadioButton& tcbutt() { return get<RadioButton>("tcbutt"); }
  RadioButton& trbutt() { return get<RadioButton>("trbutt"); }

  // ---- closing ----
  PushButton& savebutt() { return get<PushButton>("savebutt"); }
  PushButton& wipeall() { return get<PushButton>("wipeall"); }
  PushButton& ebutt() { return get<PushButton>("ebutt"); }

  StaticText& labels(int i) { return get<StaticText>("labels", i); }

 private:
  friend class WindowSlot<cuswindow>;
  cuswindow();
};

}  // namespace kv::win

namespace kv {

// The customise window, built from its design (hidden) on the first reference and kept for the run.
win::cuswindow& cuswindow();

// The eight header fields of the track sheet: song title, tempo, key, meter, SMPTE, producer, engineer,
// assistant. A print that fills them from songs takes them first and puts them back when it ends, since
// they are also the defaults that new songs and the prefs file take.
using TrackSheetHeader = std::array<std::string, 8>;
TrackSheetHeader takeHeader();
// Puts the text back without marking the settings changed.
void putHeader(const TrackSheetHeader& h);

// Made by a print before it fills the header from songs; puts the header back as it was when the guard was
// made however the print ends, a page that fails part way included.
class HeaderGuard {
 public:
  HeaderGuard() : saved_(takeHeader()) {}
  ~HeaderGuard() { putHeader(saved_); }
  HeaderGuard(const HeaderGuard&) = delete;
  HeaderGuard& operator=(const HeaderGuard&) = delete;

  const TrackSheetHeader& saved() const { return saved_; }

 private:
  TrackSheetHeader saved_;
};

// Copies song `s`'s title (as the caller names it) and its four facts into the song fields and, with
// `crew`, each of its producer, engineer and assistant that is not empty into the name fields. Sets no
// change flag.
void copySongToHeader(int s, const std::string& title, bool crew);

}  // namespace kv
