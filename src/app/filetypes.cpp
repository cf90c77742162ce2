/*
 * Keeps a table of file types and turns type names separated by semicolons into dialog filters.
 * registerFileTypes has to run first, because every lookup by name walks gTypes, the copy it makes
 * of kRows, and finds nothing while that is empty. Registered types form the front of the list:
 * fileTypesNamed searches only that part, readablePictureTypes the whole.
 */
#include "app/filetypes.h"

#include <algorithm>
#include <iterator>

#include "platform/application.h"
#include "platform/strings.h"

namespace kv {

namespace {

struct Row {
  const char* name;
  const char* creator;
  const char* type;
  const char* extensions;
  const char* label;
  bool registered;  // false: a picture type the dialogs offer beside the registered ones
};

// The registered types, in their order, then the picture types the dialogs offer beside them.
constexpr Row kRows[] = {
    {"KVAN", "kVaN", "TEXT", ".kvn", "Kestrovane sessions", true},
    {"application/text", "text", "TEXT", ".1st;.nfo;.readme;readme", "Text file", true},
    {"image/x-pict", "ttxt", "PICT", ".mac;.pct;.pic", "PICT picture", true},
    {"image/gif", "JVWR", "GIFf", ".gif", "GIF picture", true},
    {"image/jpeg", "JVWR", "JPEG", ".jpe;.jpeg;.jpg", "JPEG picture", true},
    {"pbdata", "kVaN", "BINA", ".dat", "Kestrovane data", true},
    {"image/tiff", "????", "TIFF", ".jfx;.tif;.tiff", "TIFF picture", true},
    {"image/x-bmp", "ogle", "BMPf", ".bmp", "BMP picture", true},
    {"image/png", "????", "PNGf", ".png", "PNG picture", false},
};
// registeredFileTypes hands out the registered rows as one run from the start of the table.
static_assert(std::ranges::is_partitioned(kRows, &Row::registered));
// Eight with the rows above, and so also the index of the first unregistered row.
constexpr std::size_t kRegistered = static_cast<std::size_t>(std::ranges::count_if(kRows, &Row::registered));

// typesNamed returns pointers into this vector and registeredFileTypes a view of it, so filling it
// again leaves earlier results dangling.
std::vector<KnownFileType> gTypes;

// Extensions as a file type lists them: ".1st;.nfo;.readme;readme".
std::vector<std::string> extensionList(const std::string& list) {
  std::vector<std::string> out;
  std::string::size_type from = 0;
  while (from <= list.size()) {
    const auto end = list.find(';', from);
    std::string e = list.substr(from, end == std::string::npos ? std::string::npos : end - from);
    // Only a leading dot goes, so ".1st;.nfo;.readme;readme" gives 1st, nfo, readme and readme
    // again; duplicates are kept.
    if (!e.empty() && e.front() == '.') e.erase(0, 1);
    if (!e.empty()) out.push_back(e);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return out;
}

// "image/x-bmp" and "image/bmp" name the same kind of file.
std::string withoutExperimentalPrefix(std::string name) {
  // The slash stays: in "image/x-bmp" it is at 5, and erasing two characters from 6 leaves
  // "image/bmp".
  if (const auto at = name.find("/x-"); at != std::string::npos) name.erase(at + 1, 2);
  return name;
}

// Tries the whole name first, then the part after the slash, so "image/bmp" and "bmp" both find
// "image/x-bmp". A type without a slash, such as "KVAN", matches by its whole name alone.
bool named(const KnownFileType& t, const std::string& name) {
  const std::string full = withoutExperimentalPrefix(t.name);
  if (TextEquals(full, withoutExperimentalPrefix(name))) return true;
  const auto slash = full.find('/');
  return slash != std::string::npos && TextEquals(full.substr(slash + 1), name);
}

}  // namespace

void registerFileTypes() {
  gTypes.clear();
  for (const Row& r : kRows) gTypes.push_back({r.name, r.creator, r.type, extensionList(r.extensions), r.label});
}

std::span<const KnownFileType> registeredFileTypes() {
  // The smaller count guards the time before registration, when taking eight elements of an empty
  // span would be undefined.
  return std::span(gTypes).first(std::min(gTypes.size(), kRegistered));
}

namespace {

// The outer loop runs over the names, so results follow the order asked for rather than the
// table's, and a type named twice appears twice. Empty pieces, as in "a;;b", match nothing.
std::vector<const KnownFileType*> typesNamed(const std::string& names, bool withUnregistered) {
  std::vector<const KnownFileType*> out;
  std::string::size_type from = 0;
  while (from <= names.size()) {
    const auto end = names.find(';', from);
    const std::string name = names.substr(from, end == std::string::npos ? std::string::npos : end - from);
    for (const KnownFileType& t : withUnregistered ? std::span<const KnownFileType>(gTypes) : registeredFileTypes())
      if (!name.empty() && named(t, name)) out.push_back(&t);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return out;
}

}  // namespace

std::vector<FileType> fileTypesNamed(const std::string& names) {
  std::vector<FileType> out;
  for (const KnownFileType* t : typesNamed(names, false)) out.push_back({t->label, t->extensions});
  return out;
}

FileType allFilesType() { return {"All files", {}}; }

std::vector<FileType> readablePictureTypes(const std::string& names) {
  // This entry goes in first and grows as readable types are found.
  std::vector<FileType> out{{"All pictures", {}}};
  for (const KnownFileType* t : typesNamed(names, true)) {
    if (!services().readsPictureType(withoutExperimentalPrefix(t->name))) continue;
    out.push_back({t->label, t->extensions});
    // front() is fetched anew each time, since the push_back above may have moved the elements.
    out.front().extensions.insert(out.front().extensions.end(), t->extensions.begin(), t->extensions.end());
  }
  // With nothing readable, the one entry left would have no extensions, which is the form
  // allFilesType uses for all files, so the list is emptied instead.
  if (out.size() == 1) out.clear();
  return out;
}

}  // namespace kv
