#pragma once
// The session file: the open session (the main window's stored fields and label captions, the per-song and
// per-date-row tables of Module1 and the note pad's text) as a text file of one value per line, and back.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/stores.h"

namespace kv {

// Ends the info view, then writes the open session to the file (nothing but "No Project to save" when
// there is none). A failed write keeps the previous file and the change flag. True once the file is
// written; every failure has been reported by then. It writes over the file whatever it holds: a save a
// person asked for first asks changedOnDisk.
bool savefile(const std::optional<std::filesystem::path>& f);

// Replaces the open session by the file's contents and makes the file the one in use. A file that is not a
// session file, or cannot be read, changes nothing but what it reports. (sessionfile::read and replace are
// its two halves, for a caller that asks something in between.)
void loadafile(const std::optional<std::filesystem::path>& f);

// Every window that shows part of the session (the lyrics, track sheet, MIDI and people windows) and has
// been built takes the open session afresh: one that is up shows it as its next showing would, and none
// keeps anything of the session before (an unkept lyrics edit is dropped). Runs whenever the open session
// is replaced: by a file read (sessionfile::replace) and by New session.
void showSessionInEveryWindow();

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

// A session file read whole and accepted, held apart from the open session until it replaces it. Only
// read gives one whole; replace relies on it.
struct Document {
  std::filesystem::path file;
  std::string version;  // the magic line
  bool version1 = false;
  // The main window's fields (the date rows', then the single ones) and label captions, Module1's tables,
  // the note pad's text and the amount paid, each in the file's order. A file cut short holds fewer values
  // than the session; the rest are empty.
  std::vector<std::string> fields, captions;
  // Ten thousand values, held in blocks rather than in one array that is copied whenever it grows.
  std::deque<std::string> tables;
  std::string notes, paid;
  bool andChosen = true;
  // False when the file ends before the last line its version always holds.
  bool whole = true;
  // The file as it was read, once the document replaces the session the one a save compares the file on disk
  // with; none for bytes that came from no file.
  std::optional<stores::Version> onDisk;
};

// Reads the file and checks that it is a session file, leaving the open session as it is. nullopt once a
// file that cannot be read, is too large or is not a session file has been reported.
std::optional<Document> read(const std::filesystem::path& file);

// The reader's check of a file's bytes: the document they hold, or nullopt once a file that is not a
// session file has been reported.
std::optional<Document> parse(std::string_view bytes, const std::filesystem::path& file);

// Puts the document into the open session, through the main window's fields so that their change handling
// runs as for typing, and makes its file the one in use; tells the user when the file was cut short.
void replace(Document doc);

// The open session as the text of a version 2 file. Runs convertlyrics and unconvertlyrics around the
// lyrics, as the writer does.
std::string compose();

// When the file on disk is the one this run last read the session from or wrote it to, and something else
// has changed it since (other bytes), the question to ask before it is written over; nothing otherwise.
std::optional<std::string> changedOnDisk(const std::filesystem::path& file);

// parse, then replace: the reader's work once a file's bytes are in hand. `file` becomes the file in use.
// A file that ends early is read as far as it goes, and a message says so.
void loadBytes(std::string_view bytes, const std::filesystem::path& file);

}  // namespace sessionfile

}  // namespace kv
