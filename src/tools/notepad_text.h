#pragma once
// The note pad's text: the session's notes, written last in the session file. Line breaks inside it are
// Module1::cr, as in every other text of the program. Held here as plain data until the note pad window
// exists; that window's field then takes it over.
#include <string>

namespace kv::notepad {

inline std::string text;

}  // namespace kv::notepad
