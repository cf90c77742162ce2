#pragma once
// The program-wide module: the per-song and per-date-row tables of the open session, the session values,
// the settings held outside any window, the palette, the stopwatch counters, the player base and the
// diary. Tables are indexed from 0 with inclusive upper bounds; every element starts as the empty text.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"

namespace kv::Module1 {

template <std::size_t N>
using Texts = std::array<std::string, N>;
template <std::size_t A, std::size_t B>
using Texts2 = std::array<Texts<B>, A>;
template <std::size_t A, std::size_t B, std::size_t C>
using Texts3 = std::array<Texts2<B, C>, A>;

inline constexpr int kSongs = 20;     // song slots 0..19
inline constexpr int kDateRows = 20;  // date rows 0..19

// ---- per-song and per-date-row tables, in the order they are created ----
inline Texts2<10, 20> sqc;         // cue c, song s: cue time "00.00"
inline Texts2<10, 20> sqt;         // cue c, song s: cue text
inline Texts2<4, 20> si;           // fact f (0 tempo, 1 key, 2 meter, 3 SMPTE), song s
inline Texts2<32, 20> td;          // track k, song s: track name
inline Texts<20> ct;               // song s: comment, line breaks held as Chr(177)
inline Texts<20> lyrics;           // song s: lyrics, line breaks are cr
inline Texts<20> inf;              // date row r: note
inline Texts<20> temp;             // scratch (titles while the info view is on)
inline Texts2<20, 20> playerdata;  // people row p, song s
inline Texts2<3, 20> workers;      // role (0 producer, 1 engineer, 2 assistant), song s
// Player base: one entry per record, five columns (0 name, 1 address, 2 instrument, 3 phone, 4 e-mail).
inline std::vector<Texts<5>> peoplebase(1);
inline Texts2<20, 20> instdata;
inline Texts2<20, 20> hourdata;
inline Texts2<20, 20> datedata;
inline Texts3<11, 12, 20> fxdata;    // effects row (0..9 used), column, song
inline Texts3<20, 12, 20> mididata;  // MIDI row, column, song
inline Texts<31> day;                // "1st" .. "31st"
inline Texts3<12, 31, 16> diary;     // month, day, entry line

// ---- session values ----
inline std::optional<std::filesystem::path> project;  // the session file in use
inline std::string Title;
inline std::string version;
inline bool TextHasChanged = false;
inline bool songflag = false;
inline int sid = 0;
inline std::string sure;
inline std::string today;
inline std::string time;
inline std::string cr;
inline int mnth = 0, yr = 0, da = 0;

// ---- other stores' change flags ----
inline bool prefshavechanged = false;
inline bool playerbasehaschanged = false;
inline bool dihaschanged = false;
inline int records = 0;  // last index of peoplebase, not a count
inline int current = 0;  // the player base entry the player base window shows

// ---- settings held here ----
inline int colorscheme = 0;
inline std::string hilight, sw, ss, tc;
inline std::string pits, piin, cut, addtax, cid, m8;  // on/off switches, on only when "yes"
inline std::string cs;                                // currency sign: "", "£", "$" or "€"
inline double at = 0;                                 // tax rate in percent; never a computed tax amount
inline std::string path, logop;                       // logo file, and "left", "right" or "" (no logo)
inline std::int32_t adats = 0, dats = 0, casss = 0, cds = 0, zips = 0;
inline std::int32_t adatsc = 0, datsc = 0, casssc = 0, cdsc = 0, zipsc = 0;

// ---- palette of the current colour scheme ----
inline Color screens, inputcell, totalcell, inputtext, label;

// ---- stopwatch ----
inline int seconds = 0, minutes = 0, hours = 0;

// Fills in the per-song defaults and the day names; touches neither the windows nor the people, crew,
// effects and MIDI tables, and leaves the change flag alone.
void arrayfill();

// Puts every table and value back as at the very start of the program.
void reset();

// Puts a value into a slot of the session's tables. Only a value other than the slot holds is an edit and
// marks the session changed: a window that shows the session puts each value back where it came from, and
// showing it changes nothing.
void storeInSession(std::string& slot, const std::string& value);

}  // namespace kv::Module1
