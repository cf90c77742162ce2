#pragma once
// What the song windows share: the song chooser and the rules of the two grids
// (filling from a per-song table with defaults, painting in the palette's input colours, storing an edited
// cell, changing the headings through the headings editor).
#include <functional>
#include <string>

#include "platform/control.h"

namespace kv::songs {

// Empties the chooser and fills it with the twenty songs' real titles (the session's, also while the main
// window's info view shows the date notes in the title fields), ">" for one without a title.
void fillSongChooser(PopupMenu& chooser);
// The song the chooser names now, or -1 when no row is chosen.
int chosenSong(const PopupMenu& chooser);

// One grid's table at the current song: the cell of row r, column c.
using GridCell = std::function<std::string&(int row, int column)>;

// Empties the grid and adds `rows` rows of twelve editable cells from the table; an empty first cell
// first takes the row's default (which is stored into the table).
void fillGrid(ListBox& grid, int rows, const GridCell& table, const std::function<std::string(int row)>& defaultOf);
// The palette's input colours for every cell, read as each cell is painted.
void paintInputColours(ListBox& grid);
// An edited cell goes into the table; a changed value marks the session changed.
void storeEditedCell(ListBox& grid, int row, int column, const GridCell& table);
// Shows the headings editor on this grid's headings and takes the twelve texts it ends with.
void changeHeadings(ListBox& grid);

// The song windows that are up take the colour scheme the main window has just been given.
void showColourScheme();

// A grid's twelve headings and their design values.
inline constexpr int kGridColumns = 12;

}  // namespace kv::songs
