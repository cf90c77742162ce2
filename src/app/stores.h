#pragma once
// The program's own data files that it reads at start or on request and writes over later: the player base,
// the diary, the settings and their backups. A file that could not be read, or only in part, is copied to
// "<name>.unreadable" before the first write over it in the same run, so what it held is never lost; and quitting asks
// before it gives up changes that could not be written.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace kv {
struct FileStamp;
}

namespace kv::stores {

// The file could not be read in this run; `what` names what it holds ("player base") for the messages.
void unreadable(const std::filesystem::path& file, std::string what);
// The file ended early and was read only as far as it went: it is kept as one that could not be read is,
// the message saying it was cut short.
void cutShort(const std::filesystem::path& file, std::string what);
// The file was read, but its parts do not fit together: it is kept as one that could not be read is, the
// message saying it was damaged.
void damaged(const std::filesystem::path& file, std::string what);
// The file was read, these bytes of it (the whole file, or its start for a reader that takes no more) from the
// file the stamp tells: it needs no keeping, unless it changes on disk before this run writes it.
void readWell(const std::filesystem::path& file, std::string what, std::string_view bytes, const FileStamp& stamp);
// There was no file to read: one that appears before this run writes its own is kept.
void missing(const std::filesystem::path& file, std::string what);

// Writes the bytes over the file as one step. When the file could not be read in this run it is first copied
// to "<name>.unreadable" in the same folder (or "-2", "-3", ...) and the person is told so, once; when it cannot
// be kept it is not written. A file that was changed on disk since this run read or wrote it, or that appeared
// where there was none (by another copy of the program, a backup put back, a sync tool), is kept the same way
// as "<name>.changed-elsewhere", and the person is told. A version once kept is not kept again when the write
// fails and is tried anew. False, with the system's reason where there is one, when nothing was written.
bool write(const std::filesystem::path& file, std::string_view bytes, std::error_code& why);

// A failure message with the system's reason, when there is one, on a line of its own.
std::string withReason(std::string message, const std::error_code& why);

// Quitting's write of a store held in memory: when `changed` is set, `save` writes it. When that fails
// (and has said why), asks "Quit anyway? The changes to the <what> will be lost." with Quit and Cancel,
// Cancel being the default. False when the person chose to stay. Either answer leaves `changed` set: a
// Cancel later in the same quit keeps the program, and then these changes too; the quit clears it once it
// really goes ahead, so that nothing tries to write them again while the program ends.
bool savedForQuit(bool changed, bool (*save)(), const std::string& what);

// Forgets every file of an earlier run.
void reset();

}  // namespace kv::stores
