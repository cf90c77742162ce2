#include "app/app.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/aboutwindow.h"
#include "app/changedondisk.h"
#include "app/filetypes.h"
#include "app/greetings.h"
#include "app/menubar.h"
#include "app/menunames.h"
#include "app/module1.h"
#include "app/savechanges.h"
#include "app/sessionclock.h"
#include "app/sessionfile.h"
#include "app/stores.h"
#include "app/surewindow.h"
#include "app/wipeit.h"
#include "app/wipes.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "people/playerbase.h"
#include "people/popups.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "prefs/colours.h"
#include "prefs/prefsfile.h"
#include "prefs/prefswindow.h"
#include "printing/cuswindow.h"
#include "printing/invoice.h"
#include "printing/printselect.h"
#include "printing/sessionsheets.h"
#include "printing/tracksheet.h"
#include "printing/windowprints.h"
#include "session/kvwindow.h"
#include "songs/infowindow.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"
#include "songs/songsheet.h"
#include "tools/calwindow.h"
#include "tools/diaryfile.h"
#include "tools/dmdisplaywindow.h"
#include "tools/dwindow.h"
#include "tools/noteswindow.h"
#include "tools/twindow.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSessionType = "kVaN";
// Follows the name chosen to save a session under when that name is the file about to be opened.
constexpr std::string_view kIsBeingOpened =
    " is the file being opened: choose another name to save this session under.";

// Every item the program handles, with its handler.
struct Binding {
  const char* name;
  bool (App::*handler)();
};
constexpr std::array<Binding, 37> kBindings = {{
    {menu::FilePageSetup, &App::FilePageSetup_Action},
    {menu::FilePrint, &App::FilePrint_Action},
    {menu::WindowsHelp, &App::WindowsHelp_Action},
    {menu::ColoursBlue, &App::ColoursBlue_Action},
    {menu::ColoursDefault, &App::ColoursDefault_Action},
    {menu::ColoursGreen, &App::ColoursGreen_Action},
    {menu::ColoursRed, &App::ColoursRed_Action},
    {menu::ColoursYellow, &App::ColoursYellow_Action},
    {menu::FileNewsession, &App::FileNewsession_Action},
    {menu::FileOpen, &App::FileOpen_Action},
    {menu::FilePrintBlank, &App::FilePrintBlank_Action},
    {menu::FilePrintInvoice, &App::FilePrintInvoice_Action},
    {menu::FilePrintQ, &App::FilePrintQ_Action},
    {menu::FilePrintSongs, &App::FilePrintSongs_Action},
    {menu::FilePrintTime, &App::FilePrintTime_Action},
    {menu::FilePrintTracks, &App::FilePrintTracks_Action},
    {menu::FilePrintWindow, &App::FilePrintWindow_Action},
    {menu::FileSave, &App::FileSave_Action},
    {menu::FileSaveAs, &App::FileSaveAs_Action},
    {menu::SpecialExport, &App::SpecialExport_Action},
    {menu::SpecialWipe, &App::SpecialWipe_Action},
    {menu::WindowsCalculator, &App::WindowsCalculator_Action},
    {menu::WindowsCue, &App::WindowsCue_Action},
    {menu::WindowsCustomise, &App::WindowsCustomise_Action},
    {menu::WindowsDateInfo, &App::WindowsDateInfo_Action},
    {menu::WindowsDiary, &App::WindowsDiary_Action},
    {menu::WindowsLyrics, &App::WindowsLyrics_Action},
    {menu::WindowsMidi, &App::WindowsMidi_Action},
    {menu::windowsnotes, &App::windowsnotes_Action},
    {menu::WindowsPlayerBase, &App::WindowsPlayerBase_Action},
    {menu::WindowsPlayers, &App::WindowsPlayers_Action},
    {menu::WindowsPrefs, &App::WindowsPrefs_Action},
    {menu::Editprefs, &App::Editprefs_Action},
    {menu::appleabout, &App::appleabout_Action},
    {menu::FileQuit, &App::FileQuit_Action},
    {menu::windowstuner, &App::windowstuner_Action},
    {menu::HelpKvanHelp, &App::HelpKvanHelp_Action},
}};

// The items that are there whatever the session's state or the window in front: every handled item but
// Save session, there only while there is something to save or a window that edits the session is in
// front; Quit, which the platform keeps there itself; and Print Main Window, never.
bool alwaysAvailable(std::string_view name) {
  return name != menu::FileSave && name != menu::FileQuit && name != menu::FilePrintWindow;
}

void enable(const char* name) {
  if (MenuItem* item = kv::Menu().find(name)) item->setEnabled(true);
}

bool saveSessionTo(const fs::path& file, const std::optional<fs::path>& opening = std::nullopt);

// Makes the file the session's own and writes the session to it. A save that fails leaves the session's
// file and title as they were, so that File > Save goes on writing where the session last went.
bool saveSessionAs(const fs::path& file, const std::optional<fs::path>& opening = std::nullopt) {
  const auto project = Module1::project;
  const std::string title = Module1::Title;
  Module1::project = file;
  Module1::Title = file.filename().string();
  if (saveSessionTo(file, opening)) return true;
  Module1::project = project;
  Module1::Title = title;
  return false;
}

// Whether the two name the same file, however each is spelled (a link, "..", another case on a folder
// that ignores it).
bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

bool isOpening(const fs::path& file, const std::optional<fs::path>& opening) {
  return opening && sameFile(file, *opening);
}

// Asks for a name and saves the session under it. A save about to open `opening` never writes over that
// file, which is read once the question is done: a name that is that file is refused and asked for afresh.
// True only once the session is written.
bool saveUnderAnotherName(const std::optional<fs::path>& opening) {
  for (;;) {
    const auto chosen = services().chooseSaveFile("Save this project as...", "Untitled", fileTypesNamed(kSessionType));
    if (!chosen) return false;
    if (!isOpening(*chosen, opening)) return saveSessionAs(*chosen, opening);
    services().message(chosen->filename().string() + std::string(kIsBeingOpened));
  }
}

// Writes the session to the file. When something else changed the file on disk since this run read or wrote
// it, the person first chooses: write over that version, save under another name, or cancel. True only once
// the session is written.
bool saveSessionTo(const fs::path& file, const std::optional<fs::path>& opening) {
  if (const auto question = sessionfile::changedOnDisk(file)) {
    switch (askAboutChangedFile(*question)) {
      case ChangedFileAnswer::WriteOver:
        break;
      case ChangedFileAnswer::SaveAs:
        return saveUnderAnotherName(opening);
      case ChangedFileAnswer::Cancel:
        return false;
    }
  }
  return savefile(file);
}

// The save the question offers: to the session's file, or to one asked for first. A save about to open
// `opening` never writes over that file: when the session's own file is the one being opened, a new name is
// asked for as if it had none. True only once the session is written.
bool saveBeforeClosing(const std::optional<fs::path>& opening) {
  if (Module1::project && !isOpening(*Module1::project, opening)) return saveSessionTo(*Module1::project, opening);
  return saveUnderAnotherName(opening);
}

// Before the open session is closed, by quitting or by opening another (`opening`), asks whether to save
// its changes. True when it may go: nothing was changed, the changes were saved, or Don't Save. Oops!, or a
// save that did not happen (its dialog cancelled, or the file not written), keeps it: a session is never
// given up unsaved by accident.
bool mayCloseSession(const std::optional<fs::path>& opening = std::nullopt) {
  if (!Module1::TextHasChanged) return true;
  kv::SaveChanges().ButtonPressed.clear();
  kv::SaveChanges().showModal();
  const std::string answer = kv::SaveChanges().ButtonPressed;
  if (TextEquals(answer, "DontSave")) return true;
  if (TextEquals(answer, "Save") && saveBeforeClosing(opening)) return true;
  // Asked afresh next time.
  kv::SaveChanges().close();
  return false;
}

// The player base and the diary are written here, before the quit goes ahead, rather than by their windows'
// close: a write that fails can then still stop the quit. The diary is written only when its window was
// opened in this run, as only that window changes it.
bool storesSavedForQuit() {
  if (PbwindowExists() && !stores::savedForQuit(Module1::playerbasehaschanged, savepb, "player base")) return false;
  return !DwindowExists() || stores::savedForQuit(Module1::dihaschanged, savediary, "diary");
}

}  // namespace

bool saveSessionInUse() {
  if (!Module1::project) return savefile(Module1::project);
  return saveSessionTo(*Module1::project);
}

App::App() { setMenuBar(&kv::Menu()); }

App* App::current() { return dynamic_cast<App*>(app().applicationObject()); }

void App::loadclickedfile(const fs::path& file) {
  // The file is read and checked before anything is asked: one that cannot become the session is reported
  // alone, and the open session is neither offered for saving nor touched.
  auto doc = sessionfile::read(file);
  if (!doc) return;
  // An edit the lyrics window holds unkept is offered first, so that a save below takes it along.
  offerToKeepLyricsEdit();
  // The file was read above, and the question's save never writes over it, so what it held is what opens.
  if (!mayCloseSession(file)) return;
  sessionfile::replace(std::move(*doc));
}

// ------------------------------------------------------------------------------------------ events

bool App::UnhandledException(std::exception_ptr) {
  // Whatever the failed handler had changed stays changed; the program goes on with the next event.
  return true;
}

void App::Close() { stockwarnings(); }

void App::Terminate() {
  // The stores a quit writes, each save clearing its own flag; a failed one has nobody to ask "Quit anyway?".
  if (Module1::prefshavechanged) saveprefs();
  if (PbwindowExists() && Module1::playerbasehaschanged) savepb();
  if (DwindowExists() && Module1::dihaschanged) savediary();
}

void App::OpenDocument(const fs::path& file) { loadclickedfile(file); }

void App::EnableMenuItems() {
  if (Module1::TextHasChanged) enable(menu::FileSave);
  for (const Binding& b : kBindings)
    if (alwaysAvailable(b.name)) enable(b.name);
}

void App::Open() {
  Services& s = services();
  const DateTime now = s.now();
  Module1::mnth = now.month;
  Module1::yr = now.year;
  Module1::da = now.day - 1;
  Module1::today = s.shortDate(now);
  Module1::time = s.shortTime(now);

  const Size screen = s.screenSize();
  if (screen.width < 800 && screen.height < 600)
    s.message("If possible, please set your screen resolution to at least 800x640. Thanks!");

  Module1::cr = Chr(13);
  Module1::arrayfill();
  // Loading the settings put prices and the hourly rate into the main window, which marks the session
  // changed; nothing of the session has changed yet.
  Module1::TextHasChanged = false;
  kv::greetings().showModal();
  popups();
}

// ------------------------------------------------------------------------------------------ binding

void App::bindMenuHandlers() {
  for (const Binding& b : kBindings) bindMenu(b.name, [this, h = b.handler] { return (this->*h)(); });
}

// ------------------------------------------------------------------------------------------ File

bool App::FileNewsession_Action() {
  if (!confirmed("Erase all and create new file? No undo!")) return false;

  timewipe();
  stockwipe();
  songwipe();
  peoplewipe();
  Module1::arrayfill();

  auto& w = kv::kvwindow();
  for (EditField* f :
       {&w.projectname(), &w.companyname(), &w.clientname(), &w.clientstreet(), &w.clientcity(), &w.clientcounty(),
        &w.clientcode(), &w.clientcountry(), &w.clientphone(), &w.clientmobile(), &w.clientemail()})
    f->setText("");
  w.clientwebsite().setText("www.");
  // The wipes have emptied the date rows, the stock counts and the songs and worked out their totals; the
  // new session shows those totals empty.
  w.showtotalrecorded().setText("");
  w.showstudiotime().setText("");
  w.showtotalstock().setText("");
  showSessionInEveryWindow();
  w.setFocusTo(&w.projectname());
  return false;
}

bool App::FileOpen_Action() {
  // Cancelled, it asks nothing.
  std::vector<FileType> types = fileTypesNamed(kSessionType);
  types.push_back(allFilesType());
  if (const auto chosen = services().chooseOpenFile(types)) loadclickedfile(*chosen);
  return false;
}

bool App::FileSave_Action() {
  if (Module1::project)
    saveSessionTo(*Module1::project);
  else
    services().message("You need to name this session, use save as.");
  return false;
}

bool App::FileSaveAs_Action() {
  // No file type is given, so the name is used exactly as typed: a person who removed or changed ".kvn"
  // meant to. (The quit-time dialog offers the session type instead.)
  if (const auto chosen = services().chooseSaveFile("Save this project as...", "Untitled.kvn", {}))
    saveSessionAs(*chosen);
  return false;
}

// Print Invoice recomputes the total hours (timecalc) only once the printer dialog has given a page.
bool App::FilePrintInvoice_Action() {
  auto page = services().printerDialog();
  if (!page) return false;
  timecalc();
  printing::PageLayout layout;
  printoutinvoice(page.get(), layout);
  endPrint(page);
  return false;
}

bool App::FilePrintSongs_Action() {
  printfromdialog(printsonglist);
  return false;
}

bool App::FilePrintTime_Action() {
  printfromdialog(printtimesheet);
  return false;
}

bool App::FilePrintTracks_Action() {
  printcurrenttracksheet();
  return false;
}

bool App::FilePrintBlank_Action() {
  printfromdialog(printblanksheet);
  return false;
}

bool App::FilePrintQ_Action() {
  printfromdialog(printcuesheet);
  return false;
}
// Never available, so never reached; it would print the main window's picture.
bool App::FilePrintWindow_Action() { return false; }
bool App::FilePageSetup_Action() {
  services().pageSetup();
  return false;
}
bool App::FilePrint_Action() {
  kv::PrintSelect().showModal();
  return false;
}

bool App::FileQuit_Action() {
  // An edit on screen in the lyrics window is offered to be kept before anything is saved.
  offerToKeepLyricsEdit();
  if (!saveprefsonquit()) return true;

  auto& w = kv::kvwindow();
  auto running = [&w](int i) { return !w.starttime1(i).text().empty() && w.stoptime1(i).text().empty(); };
  bool anyRunning = false;
  for (int i = 0; i < Module1::kDateRows; ++i) anyRunning = anyRunning || running(i);
  // Rows still running stop at the moment of quitting, not at whatever time the clock last showed.
  if (anyRunning) timer();
  for (int i = 0; i < Module1::kDateRows; ++i) {
    if (!running(i)) continue;
    w.stoptime1(i).setText(Module1::time);
    Module1::TextHasChanged = true;
  }

  // The program stays unless the session may go, and then unless the stores are written or given up.
  if (!mayCloseSession() || !storesSavedForQuit()) return true;
  // Only now that the quit goes ahead are the changes given up at its questions dropped, so that no window's
  // close tries to write them again while the program ends.
  Module1::prefshavechanged = false;
  Module1::playerbasehaschanged = false;
  Module1::dihaschanged = false;
  return false;
}

// ------------------------------------------------------------------------------------------ Edit

bool App::Editprefs_Action() {
  kv::prefswindow().showModal();
  return false;
}

// ------------------------------------------------------------------------------------------ Colours

namespace {

// A scheme chosen from the menu shows at once in the main window and in the song windows that are up,
// which would otherwise take it only as they are activated again.
bool chooseScheme(void (*scheme)()) {
  scheme();
  songs::showColourScheme();
  return false;
}

}  // namespace

bool App::ColoursRed_Action() { return chooseScheme(red); }

bool App::ColoursBlue_Action() { return chooseScheme(blue); }

bool App::ColoursGreen_Action() { return chooseScheme(green); }

bool App::ColoursYellow_Action() { return chooseScheme(yellow); }

bool App::ColoursDefault_Action() {
  chooseScheme(default_);
  Module1::colorscheme = 1;
  return false;
}

// ------------------------------------------------------------------------------------------ Special

bool App::SpecialExport_Action() {
  exportinvoice();
  return false;
}

bool App::SpecialWipe_Action() {
  kv::Wipeit().showModal();
  return false;
}

// ------------------------------------------------------------------------------------------ Windows, Help

bool App::WindowsPrefs_Action() {
  kv::prefswindow().showModal();
  return false;
}

bool App::WindowsCustomise_Action() {
  kv::cuswindow().showModal();
  return false;
}

bool App::appleabout_Action() {
  kv::aboutwindow().showModal();
  return false;
}

// Each of these shows its window modally (the tuner as a sheet of the main window).
bool App::WindowsCue_Action() {
  kv::lbwindow().showModal();
  return false;
}
bool App::WindowsLyrics_Action() {
  kv::lyricswindow().showModal();
  return false;
}
bool App::WindowsDateInfo_Action() {
  kv::infowindow().showModal();
  return false;
}
bool App::WindowsPlayers_Action() {
  kv::peoplewindow().showModal();
  return false;
}
bool App::WindowsPlayerBase_Action() {
  kv::Pbwindow().showModal();
  return false;
}
bool App::WindowsMidi_Action() {
  kv::Midiwindow().showModal();
  return false;
}
bool App::WindowsDiary_Action() {
  kv::Dwindow().showModal();
  return false;
}
bool App::WindowsCalculator_Action() {
  kv::Calwindow().showModal();
  return false;
}
bool App::windowsnotes_Action() {
  kv::noteswindow().showModal();
  return false;
}
bool App::WindowsHelp_Action() {
  kv::DMDisplayWindow().showModal();
  return false;
}
bool App::windowstuner_Action() {
  // Linux has no sheets: the tuner is modal over the main window only.
  kv::twindow().showAsSheetOf(kv::kvwindow());
  return false;
}
bool App::HelpKvanHelp_Action() {
  kv::DMDisplayWindow().showModal();
  return false;
}

}  // namespace kv
