#pragma once
// The prefs file "prefs.kvn": the settings record as text, one value per line, with no header. It is
// written to the preferences folder and read from there or, failing that, from the application folder.
// Files are written as UTF-8 with LF line ends; files with CR or CRLF line ends or in Mac OS Roman (from
// the old Mac program) are read as well.
#include <cstddef>
#include <string>
#include <vector>

namespace kv {

// Writes the whole settings record, then hides the preferences window and clears
// Module1::prefshavechanged. A failed write leaves the previous file as it was, beeps, shows "Warning,
// prefs not saved" and keeps the flag and the window; the result says whether the file was written.
bool saveprefs();

// Quitting's write: saveprefs when the settings have changed, unless the prefs file could not be read at
// start-up and has not been written since, so that a file the program failed to read is never replaced by
// what it started with instead.
void saveprefsonquit();

// Start-up: reads the prefs file into the windows and settings and applies it to the main window, or sets
// up a first start without one; shows the main window and clears Module1::prefshavechanged.
void LoadPrefs();

// Copies the preferences that the main window shows (stock prices and names, three client captions, the
// hourly rate) into the main window.
void usedontsave();

// While quitting with stock warnings on: a beep and a message for each stock item at or below its warning
// level.
void stockwarnings();

namespace prefsfile {

inline constexpr const char* kFileName = "prefs.kvn";
// A prefs file is a few kilobytes; anything near this size is not one.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
// Lines of a file without canned notes; each canned note adds one.
inline constexpr int kFixedLines = 152;
// The line that holds the number of canned notes, which follow it.
inline constexpr int kCountLine = 66;

// The settings record as the file's lines, one value each.
std::vector<std::string> compose();
// Puts the lines into the settings record in file order, creating the windows as their first line is
// read. Lines missing at the end count as empty.
void apply(const std::vector<std::string>& lines);
// Whether the last start-up failed to read an existing prefs file and nothing has written one since.
bool readFailed();

}  // namespace prefsfile

}  // namespace kv
