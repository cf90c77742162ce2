#pragma once
// The file types the program knows, as the open and save dialogs offer them. The desktop learns the
// session type from the installed desktop entry and MIME package (data/); here the types are the dialogs'
// filters.
#include <span>
#include <string>
#include <vector>

#include "platform/services.h"

namespace kv {

struct KnownFileType {
  std::string name;     // e.g. "KVAN", "image/gif"
  std::string creator;  // classic Mac OS four-character codes, kept for reference
  std::string type;
  std::vector<std::string> extensions;  // without the dot
  std::string label;                    // what a dialog's filter shows
};

// Puts the eight registered types in place, in their order, and the picture types the dialogs offer beside
// them; start-up does this once.
void registerFileTypes();
std::span<const KnownFileType> registeredFileTypes();

// The registered types a dialog's type text names: one or more names separated by ";", each matching a
// type's name, or the part of it after "/", with letter case and an "x-" before that part ignored ("kVaN"
// names the session type, "image/bmp" the type "image/x-bmp").
std::vector<FileType> fileTypesNamed(const std::string& names);

// "All files (*)": a dialog's last choice, for files whose names carry no extension (a session saved as
// "sess1", files from classic Mac OS).
FileType allFilesType();

// A picture dialog's choices for the named types (as fileTypesNamed reads them; "image/png" is known too):
// "All pictures", holding the extensions of every type after it, first, then each type the platform can
// read, in the order named. Types it cannot read are left out.
std::vector<FileType> readablePictureTypes(const std::string& names);

}  // namespace kv
