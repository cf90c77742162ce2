#pragma once

namespace kv {

// Each empties one part of the open session, through the main window's fields (so their change handling
// runs) and the tables of Module1.
void timewipe();
void stockwipe();
void songwipe();
void peoplewipe();

}  // namespace kv
