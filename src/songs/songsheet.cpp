/*
 * Gives the song windows one shared set of routines for their chooser, grids and colours. A grid's
 * data arrives through a GridCell callback that returns a reference into the caller's table, so
 * the same callback serves for reading and for writing. Nothing is kept here between calls: edits
 * go back through Module1::storeInSession, and the headings editor is lent the grid only while it
 * is shown.
 */
#include "songs/songsheet.h"

#include <utility>
#include <vector>

#include "app/module1.h"
#include "platform/application.h"
#include "session/kvwindow.h"
#include "songs/editheadings.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"

namespace kv::songs {

void fillSongChooser(PopupMenu& chooser) {
  std::vector<std::string> rows;
  // An untitled song still gets a row, so that row numbers stay equal to song numbers.
  for (const std::string& title : kv::kvwindow().songTitles()) rows.push_back(title.empty() ? ">" : title);
  chooser.setRows(std::move(rows));
}

int chosenSong(const PopupMenu& chooser) {
  const int row = chooser.listIndex();
  return row >= 0 && row < Module1::kSongs ? row : -1;
}

void fillGrid(ListBox& grid, int rows, const GridCell& table, const std::function<std::string(int row)>& defaultOf) {
  grid.deleteAllRows();
  for (int r = 0; r < rows; ++r) {
    // Unlike an edit, the default is written straight into the table, without storeInSession; the
    // other columns have no default.
    if (table(r, 0).empty()) table(r, 0) = defaultOf(r);
    grid.addRow(table(r, 0));
    grid.setCellEditable(r, 0, true);
    for (int c = 1; c < kGridColumns; ++c) {
      grid.setCell(r, c, table(r, c));
      grid.setCellEditable(r, c, true);
    }
  }
}

void paintInputColours(ListBox& grid) {
  grid.CellTextPaint = [](ListBox::CellGraphics& g, int, int) {
    g.foreColor = Module1::inputtext;
    return false;
  };
  grid.CellBackgroundPaint = [](ListBox::CellGraphics& g, int, int) {
    g.foreColor = Module1::inputcell;
    g.fillRect();
    return false;
  };
}

void storeEditedCell(ListBox& grid, int row, int column, const GridCell& table) {
  // The grid is part of the session file: an edit that changed a value has to be offered for saving.
  Module1::storeInSession(table(row, column), grid.cell(row, column));
}

void changeHeadings(ListBox& grid) {
  auto& editor = kv::editheadings();
  editor.opener = &grid;
  editor.showModal();
  editor.opener = nullptr;
  // Runs however the editor was closed, so its twelve fields are taken in every case.
  for (int i = 0; i < kGridColumns; ++i) grid.setHeading(i, editor.field(i).text());
}

void showColourScheme() {
  // Only windows that are up: asking an accessor would build a window that is not there yet.
  for (Window* w : app().shownWindows()) {
    if (auto* sheet = dynamic_cast<win::lbwindow*>(w))
      sheet->takeColourScheme();
    else if (auto* lyrics = dynamic_cast<win::lyricswindow*>(w))
      lyrics->takeColourScheme();
    else if (auto* midi = dynamic_cast<win::Midiwindow*>(w))
      midi->takeColourScheme();
  }
}

}  // namespace kv::songs
