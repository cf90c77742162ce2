/*
 * Sets up a made-up recording session in five windows and pairs each window with the rectangle its
 * help picture shows. The fill functions type into the windows' own fields and press their
 * buttons, as a user would, apart from the effects, which go straight into a table of Module1. The
 * geometry functions at the end work on any window: controlsCut() finds the controls a rectangle
 * slices through, and onWholeControls() calls it again and again while drawing the edges in.
 */
#include "help_pictures.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/module1.h"
#include "prefs/prefswindow.h"
#include "session/kvwindow.h"
#include "songs/lbwindow.h"
#include "tools/dwindow.h"
#include "tools/noteswindow.h"

namespace kv::testing {

namespace {

void set(EditField& f, const std::string& text) { f.setText(text); }

// A day and a half of recording for a band's EP.
void fillSession() {
  auto& w = kvwindow();
  set(w.projectname(), "Harbour Lights EP");
  set(w.companyname(), "The Low Tide");
  set(w.clientname(), "Mara Quinn");
  set(w.clientstreet(), "4 Quay Street");
  set(w.clientcity(), "Inverness");
  set(w.clientcounty(), "Highland");
  set(w.clientcode(), "IV1 1QY");
  set(w.clientcountry(), "UK");
  set(w.clientphone(), "555 214");
  set(w.clientemail(), "mara@example.org");
  set(w.clientwebsite(), "www.example.org");
  const struct {
    const char *date, *start, *stop;
  } days[] = {{"12/03/26", "10:00", "18:30"}, {"13/03/26", "10:00", "14:15"}};
  for (int i = 0; i < 2; ++i) {
    set(w.date1(i), days[i].date);
    set(w.starttime1(i), days[i].start);
    set(w.stoptime1(i), days[i].stop);
  }
  const struct {
    const char *title, *length;
  } songs[] = {{"Harbour Lights", "04.12"}, {"Low Tide", "03.48"}, {"North Wind", "05.03"}, {"Slipway", "03.31"}};
  for (int i = 0; i < 4; ++i) {
    set(w.songtitle(i), songs[i].title);
    set(w.songlen(i), songs[i].length);
  }
  set(w.cdcount(), "4");
  set(w.zipcount(), "1");
  // The calculations are started through the window's own buttons, so the dates, times and song
  // lengths have to be in their fields first.
  w.calculatehoursbutton().click();
  w.calculatestudiotime().click();
  // The stopwatch has counted the splash's seconds.
  w.resetbutt().click();
}

void fillTrackSheet() {
  // The effects used on the first song, in the grid under the prefs' effects names.
  const char* fx[][3] = {{"Plate", "Decay", "2.4 s"}, {"Slap", "Delay", "90 ms"}};
  // The song is the last index, here 0 for the first song. Column 0 is left as it is: "Plate" goes
  // to fxdata[0][1][0] and "90 ms" to fxdata[1][3][0].
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) Module1::fxdata[r][c + 1][0] = fx[r][c];
  auto& t = lbwindow();
  // The window is shown before its fields are typed, as in the diary and the note pad. Keep that
  // order: an Open() that sets fields would replace text typed earlier.
  t.show();
  const char* cues[][2] = {{"00.00", "Count-in"},  {"00.08", "Verse 1"}, {"00.52", "Chorus"},
                           {"01.20", "Verse 2"},   {"02.04", "Chorus"},  {"02.46", "Middle eight"},
                           {"03.18", "Chorus x2"}, {"04.02", "Ring out"}};
  for (int i = 0; i < 8; ++i) {
    set(t.clock(i), cues[i][0]);
    set(t.qt(i), cues[i][1]);
  }
  const char* facts[] = {"96", "D", "4/4", "25 fps"};
  for (int i = 0; i < 4; ++i) set(t.info(i), facts[i]);
  const char* tracks[] = {"Kick",  "Snare", "Hats",   "OH L",   "OH R",     "Toms",    "Bass DI", "Bass amp",
                          "Gtr 1", "Gtr 2", "Keys L", "Keys R", "Lead vox", "Vox dbl", "BV 1",    "BV 2"};
  for (int i = 0; i < 16; ++i) set(t.t(i), tracks[i]);
  set(t.scfield(), "Capo 2 on the acoustic. Lead vocal comp from takes 3 and 5.");
}

void fillDiary() {
  auto& d = Dwindow();
  d.show();
  // List indexes count from 0, so these pick the third month row and the fourteenth day row,
  // before any line is typed.
  d.monthup().setListIndex(2);
  d.dayup().setListIndex(13);
  const std::vector<std::pair<int, const char*>> lines = {{0, "10:00 The Low Tide - vocals, Harbour Lights"},
                                                          {1, "Engineer: Tavish"},
                                                          {3, "12:30 Lunch"},
                                                          {6, "14:00 Mix North Wind"},
                                                          {7, "Bring the reference CD-R"},
                                                          {12, "19:00 Rehearsal room: Sea Glass"}};
  for (const auto& [line, text] : lines) set(d.textfield(line), text);
}

void fillNotePad() {
  auto& n = noteswindow();
  n.show();
  // Resized upright, as the help's picture box is, so that the whole note shows in its picture.
  n.setBounds({n.left(), n.top(), 240, 360});
  set(n.notefield(),
      "Harbour Lights EP\r\rRe-amp Gtr 2 on Low Tide before the mix.\rMara wants a radio edit of North Wind "
      "(under 3:30).\rMasters on CD-R and USB stick.");
}

bool drawsContent(const Control& c) {
  switch (c.kind()) {
    case Kind::GroupBox:
    case Kind::Separator:
    case Kind::Line:
    case Kind::Rectangle:
    case Kind::RoundRectangle:
    case Kind::Timer:
    case Kind::ContextualMenu:
      return false;
    default:
      return c.width() > 0 && c.height() > 0;
  }
}

// The right and bottom edges are the first pixel outside: left 22 and width 335 give 357.
int right(const Rect& r) { return r.left + r.width; }
int bottom(const Rect& r) { return r.top + r.height; }

}  // namespace

std::vector<HelpPicture> setUpHelpPictures() {
  fillSession();
  fillTrackSheet();
  fillDiary();
  fillNotePad();
  prefswindow().show();
  // Each entry refers to the live window and holds no copy of it. To keep the least scale of 0.8
  // in the box of 204 by 307, a part may be at most 255 wide and 383 high. The main window's part
  // uses the full width, 204 / 255 = 0.8, and the note pad's 240 by 360 gives 0.85.
  return {
      // The client block.
      {"The main window", kvwindow(), {543, 0, 255, 236}},
      // The song's cue points and facts.
      {"Track sheet", lbwindow(), {0, 34, 212, 286}},
      // The note above the buttons that wipe, print and load the diary's backup.
      {"Session diary", Dwindow(), {483, 38, 117, 366}},
      {"Note pad", noteswindow(), {0, 0, 240, 360}},
      // The stock items' names, prices and stock in hand.
      {"Preferences", prefswindow(), {418, 233, 238, 183}},
  };
}

std::vector<const Control*> controlsCut(const Window& w, const Rect& part) {
  std::vector<const Control*> cut;
  for (const Control* c : w.controls()) {
    if (!c->shown() || !drawsContent(*c)) continue;
    const Rect& r = c->bounds();
    // The strict comparisons leave out a control that only touches the part: one starting at 100
    // does not meet a part ending at 100. A control flush with an edge on the inner side counts as
    // inside, and one that covers the whole part counts as cut.
    const bool meets = r.left < right(part) && part.left < right(r) && r.top < bottom(part) && part.top < bottom(r);
    const bool inside =
        r.left >= part.left && r.top >= part.top && right(r) <= right(part) && bottom(r) <= bottom(part);
    if (meets && !inside) cut.push_back(c);
  }
  return cut;
}

Rect onWholeControls(const Window& w, Rect wanted) {
  // Inside the window.
  const int l = std::max(wanted.left, 0), t = std::max(wanted.top, 0);
  // The size is measured between the clipped edges, so a left of -10 with width 50 leaves 40. A
  // rectangle wholly outside the window gets a size of zero or less, skips the loop and returns an
  // empty Rect.
  Rect part{l, t, std::min(right(wanted), w.width()) - l, std::min(bottom(wanted), w.height()) - t};
  while (part.width > 0 && part.height > 0) {
    const std::vector<const Control*> cut = controlsCut(w, part);
    if (cut.empty()) return part;
    // Of the four ways to leave the first cut control out, the one that keeps the most.
    const Rect& c = cut.front()->bounds();
    // These strips lie right of, left of, below and above the control. For a part of 100 by 100 at
    // the origin and a control at {90, 40, 30, 10}, the right strip has width -20 and is passed
    // over; the left keeps 90 * 100 = 9000, the lower 5000 and the upper 4000, so the left one
    // wins. Each strip is smaller than the part, so the loop comes to an end.
    const Rect ways[] = {
        {right(c), part.top, right(part) - right(c), part.height},
        {part.left, part.top, c.left - part.left, part.height},
        {part.left, bottom(c), part.width, bottom(part) - bottom(c)},
        {part.left, part.top, part.width, c.top - part.top},
    };
    const Rect* best = nullptr;
    for (const Rect& way : ways)
      if (way.width > 0 && way.height > 0 && (!best || way.width * way.height > best->width * best->height))
        best = &way;
    // No strip has any area left when the control covers the whole part; the result is then an
    // empty Rect.
    if (!best) break;
    part = *best;
  }
  return {};
}

}  // namespace kv::testing
