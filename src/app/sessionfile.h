#pragma once
// The session file: the open session (the main window's stored fields and label captions, the per-song and
// per-date-row tables of Module1 and the note pad's text) as a text file of one value per line, and back.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Ends the info view, then writes the open session to the file (nothing but "No Project to save" when
// there is none). A failed write keeps the previous file and the change flag. True once the file is
// written; every failure has been reported by then.
bool savefile(const std::optional<std::filesystem::path>& f);

// Replaces the open session by the file's contents and makes the file the one in use. A file that is not a
// session file, or cannot be read, changes nothing but what it reports.
void loadafile(const std::optional<std::filesystem::path>& f);

// The lyrics' line breaks (Module1::cr) to "*" and back, around the lyrics lines of the file.
void convertlyrics();
void unconvertlyrics();

namespace sessionfile {

// Bigger files are refused: a real session is a few hundred kilobytes, so anything near this is damage. The
// writer holds to the same limit, so that every file it writes opens again.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
inline constexpr std::string_view kTooLargeToOpen = "This file is too large to be a Kestrovane session.";
inline constexpr std::string_view kTooLargeToSave =
    "This session is too large to save: a Kestrovane session file holds at most 64 MB. Shorten its longest "
    "texts and save again.";

// Follows the file's name when a file ends before the last line its version always holds.
inline constexpr std::string_view kCutShort =
    " ends early: the file was cut short. What it held up to there has been read; use Save session as to keep "
    "the file as it is.";

// The open session as the text of a version 2 file. Runs convertlyrics and unconvertlyrics around the
// lyrics, as the writer does.
std::string compose();

// The reader's work once a file's bytes are in hand: checks them whole, then puts them into the open
// session, or reports a file that is not a session file. `file` becomes the file in use. A file that ends
// early is read as far as it goes, and a message says so.
void loadBytes(std::string_view bytes, const std::filesystem::path& file);

}  // namespace sessionfile

}  // namespace kv
