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
// save writes over it; so is one cut short or damaged (its lines do not fit its count of canned notes), which
// is read as far as its lines can be told apart, and the person is told.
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

// What reading a file's lines made of it.
enum class Reading {
  whole,
  // Fewer lines than its count of canned notes calls for, or a last line cut inside: read as far as it goes,
  // the settings after that empty.
  cutShort,
  // Its lines do not fit its count, but its notes and settings were found where they stand and read.
  damaged,
  // Where its notes end cannot be told: only the lines before them were read, the notes and settings after
  // them are empty.
  damagedBeforeNotes,
};

// Puts the lines into the settings record in file order, creating the windows as their first line is
// read. Lines missing at the end count as empty. `ended` false says that the file's last line had no line end
// and was left out of `lines`: the file was cut inside it.
Reading apply(const std::vector<std::string>& lines, bool ended = true);

// A prefs file's lines, each ended with its line end; `ended` false when there was a last line without one,
// which is not among them.
struct Text {
  std::vector<std::string> lines;
  bool ended = true;
};
// The lines of a prefs file, or nullopt when its bytes are none: not text (a control character that no text
// holds, NUL among them; UTF-16 or UTF-32), or ending before the line of the canned notes' count.
std::optional<Text> parse(std::string_view bytes);

}  // namespace prefsfile

}  // namespace kv
