#include "people/playerbase.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/stores.h"
#include "platform/application.h"
#include "platform/binstream.h"
#include "platform/strings.h"
#include "platform/textfile.h"

namespace kv {

namespace fs = std::filesystem;

namespace playerbase {

namespace {

constexpr std::size_t kCountBytes = 8;

// The name order that the check goes by; sorting goes by the names' keys, which order them the same.
bool nameBefore(const Entry& a, const Entry& b) { return NameCompare(a[0], b[0]) < 0; }

}  // namespace

std::string compose(const std::vector<Entry>& table) {
  BinaryWriter w;
  w.writeDouble(static_cast<double>(table.size()) - 1);
  for (const Entry& e : table)
    for (const std::string& value : e) w.writePString(value);
  return w.bytes();
}

std::optional<std::vector<Entry>> parse(std::string_view bytes) {
  BinaryReader r(bytes);
  const std::optional<double> last = r.readDouble();
  if (!last || !std::isfinite(*last)) return std::nullopt;
  const double whole = std::trunc(*last);
  if (whole < 0) return std::nullopt;
  // Every entry takes at least its five length bytes, so the file's size bounds the count before anything
  // is allocated for it.
  const std::size_t room = (bytes.size() - kCountBytes) / kColumns;
  if (whole >= static_cast<double>(room)) return std::nullopt;
  const auto count = static_cast<std::size_t>(whole) + 1;

  std::vector<Entry> table(count);
  for (Entry& e : table) {
    for (std::string& value : e) {
      // Decoded straight from the file's bytes: ten thousand texts at start, each copied once.
      const std::optional<std::string_view> raw = r.readPStringBytes();
      if (!raw) return std::nullopt;
      value = decodeText(*raw);
    }
  }
  // Nothing follows the last text: bytes left over mean the count was not what it seemed.
  if (!r.atEnd()) return std::nullopt;
  return table;
}

std::size_t sortByName(std::vector<Entry>& table, std::size_t follow) {
  // Each name folded once, not at each of the sort's comparisons.
  std::vector<NameKey> keys;
  keys.reserve(table.size());
  for (const Entry& e : table) keys.emplace_back(e[0]);
  std::vector<std::size_t> order(table.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  keys = {};
  std::size_t followed = 0;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == follow) followed = i;
  // Each entry is moved once, straight to its place, along the cycles of the order, so that a long player base
  // is never held twice while it is sorted.
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == i) continue;
    Entry held = std::move(table[i]);
    std::size_t j = i;
    while (order[j] != i) {
      const std::size_t from = order[j];
      table[j] = std::move(table[from]);
      order[j] = j;
      j = from;
    }
    table[j] = std::move(held);
    order[j] = j;
  }
  return followed;
}

bool inNameOrder(const std::vector<Entry>& table) { return std::is_sorted(table.begin(), table.end(), nameBefore); }

std::string pickRow(const std::vector<Entry>& table, std::size_t j) {
  const Entry& e = table.at(j);
  std::string row;
  row.reserve(e[0].size() + 3 + e[2].size());
  row += e[0];
  row += "...";
  row += e[2];
  return row;
}

std::string nameupRow(const std::vector<Entry>& table, std::size_t j) {
  return std::to_string(j) + " " + pickRow(table, j);
}

void replaceTable(std::vector<Entry> table) {
  if (table.empty()) table.resize(1);
  Module1::peoplebase = std::move(table);
  Module1::records = static_cast<int>(Module1::peoplebase.size()) - 1;
}

}  // namespace playerbase

namespace {

enum class ReadResult { Read, Missing, Failed };

// Reads a player base file into scratch and takes it only when the whole file is sound.
ReadResult readInto(const char* name, const char* what, const char* failureText) {
  Services& s = services();
  const fs::path folder = s.appFolder();
  std::error_code ec;
  const fs::path file = folder / name;
  if (folder.empty()) return ReadResult::Missing;
  if (!fs::exists(file, ec)) {
    if (!ec) stores::missing(file, what);
    return ReadResult::Missing;
  }
  FileStamp stamp;
  const auto bytes = readFileBytes(file, playerbase::kMaxFileBytes, &stamp);
  std::optional<std::vector<playerbase::Entry>> table;
  if (bytes) table = playerbase::parse(*bytes);
  if (!table) {
    s.message(std::string(name) + failureText);
    stores::unreadable(file, what);
    return ReadResult::Failed;
  }
  stores::readWell(file, what, *bytes, stamp);
  playerbase::replaceTable(std::move(*table));
  Module1::playerbasehaschanged = false;
  return ReadResult::Read;
}

}  // namespace

void loadpb() {
  readInto(playerbase::kFileName, "player base", " Was nil in loadpb. Please report this to me. Thanks, Tavish.");
}

bool loadpbbakup() {
  const ReadResult r = readInto(playerbase::kBackupName, "player base backup",
                                " Was nil in loadpbbackup. Please report this to me. Thanks, Tavish.");
  if (r == ReadResult::Missing) {
    services().beep();
    services().message("Can't find the Player Base backup file!");
  }
  return r == ReadResult::Read;
}

bool savepb() {
  Services& s = services();
  const fs::path folder = s.appFolder();
  if (folder.empty()) {
    s.beep();
    s.message("PlayerBase data NOT saved... beats me!");
    return false;
  }
  std::error_code why;
  if (!stores::write(folder / playerbase::kFileName, playerbase::compose(Module1::peoplebase), why)) {
    s.message(stores::withReason(
        std::string(playerbase::kFileName) + " Was nil in savepb. Please report this to me. Thanks, Tavish.", why,
        playerbase::kFileName));
    return false;
  }
  Module1::playerbasehaschanged = false;
  return true;
}

bool savepbbakup() {
  Services& s = services();
  const fs::path folder = s.appFolder();
  std::error_code why;
  if (folder.empty() ||
      !stores::write(folder / playerbase::kBackupName, playerbase::compose(Module1::peoplebase), why)) {
    s.beep();
    s.message(stores::withReason("Backup not saved... beats me!", why, playerbase::kBackupName));
    return false;
  }
  return true;
}

}  // namespace kv
