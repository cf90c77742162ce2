#pragma once
// The player base: the program-wide directory of musicians in Module1::peoplebase (entry e, column c: 0 name,
// 1 address, 2 instrument, 3 phone, 4 e-mail), its files "pb.dat" and "pbbak.dat" in the application folder,
// the order by name and the texts of the pick lists' rows.
//
// File layout (both files): the last entry index as an 8-byte big-endian IEEE-754 double, then for each
// entry in order its five texts, each one length byte followed by that many bytes. No header, nothing after
// the last text. Texts are written as UTF-8, cut to 255 bytes at a character boundary; a text that is not
// UTF-8 is read as Mac OS Roman (files written on classic Mac OS).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/module1.h"

namespace kv {

namespace playerbase {

inline constexpr const char* kFileName = "pb.dat";
inline constexpr const char* kBackupName = "pbbak.dat";
inline constexpr int kColumns = 5;
// No player base comes near this; a larger file is taken as damaged rather than read into memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

using Entry = Module1::Texts<kColumns>;

// The bytes of a file holding the table.
std::string compose(const std::vector<Entry>& table);
// The table a file holds, or nullopt when the file is damaged: no whole number of entries at its start, a
// count below zero or more than the file's bytes can hold, a text cut short, or bytes after the last text.
// A fraction in the count is truncated toward zero.
std::optional<std::vector<Entry>> parse(std::string_view bytes);

// Orders the entries by name with the program's one comparison of texts; entries with equal names keep
// their order, and an entry's five texts stay together. Returns where the entry that stood at `follow` now
// stands.
std::size_t sortByName(std::vector<Entry>& table, std::size_t follow = 0);
// Whether the entries already stand in that order, so that sorting would move none.
bool inNameOrder(const std::vector<Entry>& table);

// Row j of the player base window's list: "j name...instrument".
std::string nameupRow(const std::vector<Entry>& table, std::size_t j);
// Row j of a people row's picker: "name...instrument".
std::string pickRow(const std::vector<Entry>& table, std::size_t j);

// Makes the table `table`, keeping Module1::records at its last index.
void replaceTable(std::vector<Entry> table);

}  // namespace playerbase

// Reads "pb.dat" into the player base and clears the change flag. A missing file changes nothing and shows
// nothing; a damaged or unreadable one shows the file failure message and also changes nothing, and is copied
// to "pb.dat.unreadable" (numbered when that name is taken) before the first save writes over it.
void loadpb();
// The same from "pbbak.dat"; a missing backup beeps and says so. True when the backup was read (the caller
// then refills the pick lists).
bool loadpbbakup();
// Writes the player base to "pb.dat", replacing the file as one step; clears the change flag when written.
// Returns whether the file was written; a failure says so with the system's reason.
bool savepb();
// Writes the player base to "pbbak.dat". The change flag stays as it is: it speaks of "pb.dat".
bool savepbbakup();

}  // namespace kv
