#pragma once
// The five colour schemes. Each routine rebuilds the palette of Module1, paints the main window with it,
// records its number in Module1::colorscheme and marks the settings changed.
#include "platform/color.h"

namespace kv {

// `default` is a keyword, hence the underscore.
void default_();
void blue();
void green();
void red();
void yellow();

// Paints the main window: `back` as its back colour, its fields and labels from the palette.
void scheme(Color back);

// Runs the routine of scheme number n (1 default, 2 blue, 3 green, 4 red, 5 yellow); any other number
// runs none. The main window's activation calls this with Module1::colorscheme.
void applyColourScheme(int n);
// Whether n is the number of one of the five schemes.
bool isColourScheme(int n);

}  // namespace kv
