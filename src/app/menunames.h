#pragma once
// The names of the menu bar's menus and items. The bar is built under these names, and every piece of code
// that finds, enables, binds or chooses an item goes through them, so that a name is spelt in one place
// only and a slip in one is a compile error instead of an item that silently stays grey or unhandled.
// (The Edit menu has no name of its own: nothing looks it up.)

namespace kv::menu {

inline constexpr char File[] = "File";
inline constexpr char Colours[] = "Colours";
inline constexpr char Special[] = "Special";
inline constexpr char Windows[] = "Windows";
inline constexpr char Help[] = "help";

// File
inline constexpr char FileNewsession[] = "FileNewsession";
inline constexpr char FileOpen[] = "FileOpen";
inline constexpr char FileSave[] = "FileSave";
inline constexpr char FileSaveAs[] = "FileSaveAs";
inline constexpr char FilePrintInvoice[] = "FilePrintInvoice";
inline constexpr char FilePrintSongs[] = "FilePrintSongs";
inline constexpr char FilePrintTime[] = "FilePrintTime";
inline constexpr char FilePrintTracks[] = "FilePrintTracks";
inline constexpr char FilePrintBlank[] = "FilePrintBlank";
inline constexpr char FilePrintQ[] = "FilePrintQ";
inline constexpr char FilePrintWindow[] = "FilePrintWindow";
inline constexpr char FilePageSetup[] = "FilePageSetup";
inline constexpr char FilePrint[] = "FilePrint";
inline constexpr char FileQuit[] = "FileQuit";

// Edit
inline constexpr char EditUndo[] = "EditUndo";
inline constexpr char EditCut[] = "EditCut";
inline constexpr char EditCopy[] = "EditCopy";
inline constexpr char EditPaste[] = "EditPaste";
inline constexpr char EditClear[] = "EditClear";
inline constexpr char Editprefs[] = "Editprefs";

// Colours
inline constexpr char ColoursRed[] = "ColoursRed";
inline constexpr char ColoursBlue[] = "ColoursBlue";
inline constexpr char ColoursGreen[] = "ColoursGreen";
inline constexpr char ColoursYellow[] = "ColoursYellow";
inline constexpr char ColoursDefault[] = "ColoursDefault";

// Special
inline constexpr char SpecialExport[] = "SpecialExport";
inline constexpr char SpecialWipe[] = "SpecialWipe";

// Windows
inline constexpr char WindowsCue[] = "WindowsCue";
inline constexpr char WindowsLyrics[] = "WindowsLyrics";
inline constexpr char WindowsDateInfo[] = "WindowsDateInfo";
inline constexpr char WindowsCustomise[] = "WindowsCustomise";
inline constexpr char WindowsPrefs[] = "WindowsPrefs";
inline constexpr char WindowsPlayers[] = "WindowsPlayers";
inline constexpr char WindowsPlayerBase[] = "WindowsPlayerBase";
inline constexpr char WindowsMidi[] = "WindowsMidi";
inline constexpr char WindowsDiary[] = "WindowsDiary";
inline constexpr char WindowsCalculator[] = "WindowsCalculator";
inline constexpr char windowsnotes[] = "windowsnotes";
inline constexpr char WindowsHelp[] = "WindowsHelp";
inline constexpr char windowstuner[] = "windowstuner";

// Help
inline constexpr char HelpKvanHelp[] = "HelpKvanHelp";
inline constexpr char appleabout[] = "appleabout";

}  // namespace kv::menu
