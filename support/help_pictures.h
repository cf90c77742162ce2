#pragma once
// The help's pictures: the made-up studio's session in the program's windows, and the part of each window
// that its topic's picture shows. build/tools/help_pictures draws them; the tests check their parts.
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/window.h"

namespace kv::testing {

// The viewer draws a topic's picture in a box of 204 by 307 pixels, shrunk to fit; a whole window would shrink
// past reading. A picture drawn at least this part of its size keeps its captions readable.
inline constexpr Size kHelpPictureBox{204, 307};
inline constexpr double kHelpPictureLeastScale = 0.8;

struct HelpPicture {
  std::string topic;
  Window& window;
  // The part of the window the topic speaks of, on whole controls.
  Rect part;
};

// Fills the windows with the made-up session, shows them and names each picture's part. The program must have
// started, with its settings read.
std::vector<HelpPicture> setUpHelpPictures();

// The controls a rectangle on the window cuts: those shown, partly inside it and partly out. Frames and lines
// (group boxes, separators, rectangles) may run on past a picture's edge; a text, a field, a button or a mark
// cut there would read as half a word or half a control.
std::vector<const Control*> controlsCut(const Window& w, const Rect& part);

// The largest part of `wanted` found by moving its edges in, one cut control at a time, until they cut none.
Rect onWholeControls(const Window& w, Rect wanted);

}  // namespace kv::testing
