#pragma once
// The program's own data files that it reads at start or on request and writes over later: the player base,
// the diary, the settings and their backups. A file that could not be read, or only in part, is copied to
// "<name>.unreadable" before the first write over it in the same run, so what it held is never lost; and quitting asks
// before it gives up changes that could not be written.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/textfile.h"

namespace kv::stores {

// A file as this run last read or wrote it: whether it was there, which file it was with its size and time of
// change, and a digest of its bytes. The time alone misses a file written over within its resolution (a
// second or two on some file systems) or given its old time back (cp -p, rsync -t, touch -r); the bytes do
// not. The digest guards against accidents, not against a file made to pass for another, so a quick one does.
struct Version {
  bool exists = false;
  bool regular = false;  // a file, not a folder or a pipe
  FileStamp stamp;
  std::uint64_t digest = kEmptyDigest;
  std::size_t length = 0;  // the bytes the digest covers: a reader may take only a file's start

  // Whether the two hold the same: the same bytes, or, of a file read only in part, the same file unchanged.
  // A file put back with the very bytes it held (a sync tool fetching what it sent, touch) is the same.
  bool sameAs(const Version& o) const;
};

// The version of a file that held these bytes (all of it, or its start), as the stamp tells it.
Version versionOf(std::string_view bytes, const FileStamp& stamp);

// The file as it is now, when it holds another version than `seen`, the one this run last read or wrote:
// other bytes, or a file where there was none. Nothing when it holds the same, when there is none now (a file
// taken away leaves nothing to lose) or something that is no regular file, or when the system cannot tell.
std::optional<Version> changedOnDisk(const std::filesystem::path& file, const Version& seen);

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
// The file held this version when this run read it, or wrote it by other means than write (the session's
// writer): changedSinceSeen compares with it.
void seen(const std::filesystem::path& file, std::string what, const Version& version);
// The version on disk when it is another than this run last read or wrote of the file (changedOnDisk);
// nothing when it is the same, or when this run has seen nothing of the file it can tell by.
std::optional<Version> changedSinceSeen(const std::filesystem::path& file);
// There was no file to read: one that appears before this run writes its own is kept.
void missing(const std::filesystem::path& file, std::string what);

// Writes the bytes over the file as one step. When the file could not be read in this run it is first copied
// to "<name>.unreadable" in the same folder (or "-2", "-3", ...) and the person is told so, once; when it cannot
// be kept it is not written. A file that was changed on disk since this run read or wrote it, or that appeared
// where there was none (by another copy of the program, a backup put back, a sync tool), is kept the same way
// as "<name>.changed-elsewhere", and the person is told; the file is looked at again once the message is
// answered, so a version that arrived meanwhile is kept too. A version once kept is not kept again when the
// write fails and is tried anew. A link to something that is no regular file (a device, a pipe) is neither
// kept nor written (linksToNoFile). False, with the system's reason where there is one, when nothing was
// written.
bool write(const std::filesystem::path& file, std::string_view bytes, std::error_code& why);

// A failure message with the system's reason, when there is one, on a line of its own. A write refused for a
// link to no regular file names the file (`file`, when given): "pb.dat is not a regular file."
std::string withReason(std::string message, const std::error_code& why, const std::filesystem::path& file = {});

// Quitting's write of a store held in memory: when `changed` is set, `save` writes it. When that fails
// (and has said why), asks "Quit anyway? The changes to the <what> will be lost." with Quit and Cancel,
// Cancel being the default. False when the person chose to stay. Either answer leaves `changed` set: a
// Cancel later in the same quit keeps the program, and then these changes too; the quit clears it once it
// really goes ahead, so that nothing tries to write them again while the program ends.
bool savedForQuit(bool changed, bool (*save)(), const std::string& what);

// Forgets every file of an earlier run.
void reset();

}  // namespace kv::stores
