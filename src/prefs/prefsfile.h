#pragma once
// The prefs file "prefs.kvn": the settings record as text, one value per line, with no header. It is
// written to the preferences folder and read from there or, failing that, from the application folder.
// Files are written as UTF-8 with LF line ends; files with CR or CRLF line ends or in Mac OS Roman (as
// written on classic Mac OS) are read as well.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Writes the whole settings record, then hides the preferences window and clears
// Module1::prefshavechanged. A failed write leaves the previous file as it was, beeps, shows "Warning,
// prefs not saved" with the system's reason and keeps the flag and the window; the result says whether the
// file was written.
bool saveprefs();

// Quitting's write: saveprefs when the settings have changed. When that fails, asks whether to quit all the
// same (stores::savedForQuit); false when the person chose to stay.
bool saveprefsonquit();

// Start-up: reads the prefs file into the windows and settings and applies it to the main window, or sets
// up a first start without one; shows the main window and clears Module1::prefshavechanged. A file that
// cannot be read is copied to "prefs.kvn.unreadable" (numbered when that name is taken) before the first
// save writes over it; so is one cut short, which is read as far as it goes, and the person is told.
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
// read. Lines missing at the end count as empty. False when the lines end before the last one the writer
// writes: they were read as far as they went.
bool apply(const std::vector<std::string>& lines);
// The lines of a prefs file, or nullopt when its bytes are none: not text (a control character that no text
// holds, NUL among them; UTF-16 or UTF-32), or ending before the line of the canned notes' count.
std::optional<std::vector<std::string>> parse(std::string_view bytes);

}  // namespace prefsfile

}  // namespace kv
