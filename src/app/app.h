#pragma once
// The program's application object: its events (start, quit, documents from the desktop, menu enabling,
// failures no handler caught) and its handlers of the menu items, each named after its item.
#include <exception>
#include <filesystem>

#include "platform/appobject.h"

namespace kv {

// Writes the open session to the file in use, first asking the person when something else changed that file on
// disk since this run read or wrote it; with no file in use, says "No Project to save". True once written.
bool saveSessionInUse();

class App final : public ApplicationObject {
 public:
  // Takes the shared menu bar as its own.
  App();

  // The application object the program runs with, nullptr before start-up made one.
  static App* current();

  // Replaces the open session by the file, once the save-changes question, asked when the session has
  // unsaved changes, lets it go. Opening never writes to the file: the question's Save puts the session
  // elsewhere when its own file is the one being opened.
  void loadclickedfile(const std::filesystem::path& file);

  // ---- events ----
  bool UnhandledException(std::exception_ptr failure) override;
  void Close() override;
  // Writes the settings, the player base and the diary as a quit does, each through its guarded save; the
  // session, which a quit only asks about, is left as it is on disk.
  void Terminate() override;
  void OpenDocument(const std::filesystem::path& file) override;
  void EnableMenuItems() override;
  void Open() override;

  // Binds the items to the handlers below, by name.
  void bindMenuHandlers();

  // ---- menu handlers: true means fully handled; for FileQuit, true cancels the quit ----
  bool FilePageSetup_Action();
  bool FilePrint_Action();
  bool WindowsHelp_Action();
  bool ColoursBlue_Action();
  bool ColoursDefault_Action();
  bool ColoursGreen_Action();
  bool ColoursRed_Action();
  bool ColoursYellow_Action();
  bool FileNewsession_Action();
  bool FileOpen_Action();
  bool FilePrintBlank_Action();
  bool FilePrintInvoice_Action();
  bool FilePrintQ_Action();
  bool FilePrintSongs_Action();
  bool FilePrintTime_Action();
  bool FilePrintTracks_Action();
  bool FilePrintWindow_Action();
  bool FileSave_Action();
  bool FileSaveAs_Action();
  bool SpecialExport_Action();
  bool SpecialWipe_Action();
  bool WindowsCalculator_Action();
  bool WindowsCue_Action();
  bool WindowsCustomise_Action();
  bool WindowsDateInfo_Action();
  bool WindowsDiary_Action();
  bool WindowsLyrics_Action();
  bool WindowsMidi_Action();
  bool windowsnotes_Action();
  bool WindowsPlayerBase_Action();
  bool WindowsPlayers_Action();
  bool WindowsPrefs_Action();
  bool Editprefs_Action();
  bool appleabout_Action();
  bool FileQuit_Action();
  bool windowstuner_Action();
  bool HelpKvanHelp_Action();
};

}  // namespace kv
