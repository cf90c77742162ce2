#pragma once
// Pictures of windows, for tests and for looking at a window without a screen.
#include <QImage>
#include <filesystem>

namespace kv {
class Window;
}

namespace kv::qt {

// The window's content as it shows on screen, at the window's exact size (the menu bar and the window
// manager's frame are not part of it). Works for a window that is not shown and under the offscreen
// platform; builds the window's view when it has none yet.
QImage renderWindow(Window& w);
// The same picture written as a PNG file; false when it cannot be written.
bool saveWindowImage(Window& w, const std::filesystem::path& png);

}  // namespace kv::qt
