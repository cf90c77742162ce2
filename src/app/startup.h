#pragma once

namespace kv {

// The start-up before the event loop: the file types, the application object with its menu bar and its
// handlers, and the splash, whose creation loads the program-wide stores and shows the main window. The
// event loop then raises the application object's Open and hands over the documents it was given.
void startProgram();

}  // namespace kv
