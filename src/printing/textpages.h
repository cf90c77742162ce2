#pragma once
// Pages of one free text: the note pad's note and a help topic. Each takes the text it prints in the fonts
// it is shown in; the window hands it over from its field.
#include <string>

#include "platform/graphics.h"

namespace kv {

// The note, from x 50 to the right margin, in blocks of 720 points from (50, 50) down to the footer's rule,
// every page with the footer and no heading; an empty note is one page with the footer alone.
void printnote(Graphics* g, const StyledText& note);
// The help topic's `text`, 475 points wide, in blocks of 648 points from (50, 60), each page with the topic's
// name at (50, 50) in the page's current text state, cut at the right margin, and neither heading nor
// footer. An empty text draws nothing, not even the name.
void printhelptopic(Graphics* g, const std::string& topic, const StyledText& text);

}  // namespace kv
