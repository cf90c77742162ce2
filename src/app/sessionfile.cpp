#include "app/sessionfile.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <system_error>
#include <utility>

#include "app/module1.h"
#include "app/stores.h"
#include "people/peoplewindow.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "session/kvwindow.h"
#include "session/totals.h"
#include "songs/lbwindow.h"
#include "songs/lyricswindow.h"
#include "songs/midiwindow.h"
#include "tools/notepad_text.h"
#include "tools/noteswindow.h"

// File format notes.
//
// Files are written as UTF-8 with LF line ends. Files written on classic Mac OS have CR line ends and may
// be Mac OS Roman; the reader takes LF, CRLF and CR line ends, and reads each line that is not valid UTF-8 as
// Mac OS Roman (decodeText), so a stray byte spoils no more than its own line.
//
// Every value but the notes sits on one line of its own, and the layout is fixed, so a line break inside a
// value would shift every value after it. The lyrics hold theirs as "*" in the file (convertlyrics); any
// other value that holds one (a pasted track name, say) has it written as a blank.
//
// The notes end the file and may span lines. Their line breaks are Module1::cr in memory and are written as
// LF like every other line end; on reading, each line end in the notes (LF, CRLF, or the CR of the old
// program's files) becomes cr again. Notes whose breaks are cr therefore come back exactly, trailing and
// empty lines included.

namespace kv {

namespace {

namespace fs = std::filesystem;
using win::kvwindow;

constexpr std::string_view kMagic2 = "KVAN2";
constexpr std::string_view kMagic1 = "KVAN";
constexpr std::string_view kAndIsTrue = "And button is true";
constexpr std::string_view kAndIsFalse = "And button is false";

// The six fields of each date row / song slot index, in file order.
using RowField = EditField& (kvwindow::*)(int);
constexpr std::array<RowField, 6> kRowFields = {&kvwindow::songtitle,  &kvwindow::songlen,   &kvwindow::date1,
                                                &kvwindow::starttime1, &kvwindow::stoptime1, &kvwindow::total1};

// Lines 122 to 154.
using Field = EditField& (kvwindow::*)();
constexpr std::array<Field, 33> kSingleFields = {
    &kvwindow::showtotalrecorded, &kvwindow::showtotalhours, &kvwindow::projectname,   &kvwindow::companyname,
    &kvwindow::clientname,        &kvwindow::clientstreet,   &kvwindow::clientcity,    &kvwindow::clientcounty,
    &kvwindow::clientcode,        &kvwindow::clientcountry,  &kvwindow::clientphone,   &kvwindow::clientmobile,
    &kvwindow::clientemail,       &kvwindow::clientwebsite,  &kvwindow::adatcount,     &kvwindow::adatcost,
    &kvwindow::datcount,          &kvwindow::datcost,        &kvwindow::casscount,     &kvwindow::casscost,
    &kvwindow::cdcount,           &kvwindow::cdcost,         &kvwindow::zipcount,      &kvwindow::zipcost,
    &kvwindow::adatcosttotal,     &kvwindow::datcosttotal,   &kvwindow::casscosttotal, &kvwindow::cdcosttotal,
    &kvwindow::zipcosttotal,      &kvwindow::showtotalstock, &kvwindow::hourlyrate,    &kvwindow::flatfee,
    &kvwindow::showstudiotime};

// Lines 155 to 162.
using Caption = StaticText& (kvwindow::*)();
constexpr std::array<Caption, 8> kCaptions = {&kvwindow::adatname,    &kvwindow::datname, &kvwindow::cassname,
                                              &kvwindow::cdname,      &kvwindow::zipname, &kvwindow::companyartist,
                                              &kvwindow::countystate, &kvwindow::codezip};

// The plain table groups, each in its file order; the writer and the reader both walk them through these,
// so they cannot disagree on the order or the nesting.
template <class F>
void walkCues(F&& f) {
  for (int s = 0; s < Module1::kSongs; ++s)
    for (int c = 0; c < 10; ++c) {
      f(Module1::sqc[c][s]);
      f(Module1::sqt[c][s]);
    }
}

template <class F>
void walkFacts(F&& f) {
  for (int s = 0; s < Module1::kSongs; ++s)
    for (int k = 0; k < 4; ++k) f(Module1::si[k][s]);
}

template <class F>
void walkPeopleAndGrids(F&& f) {
  for (int s = 0; s < Module1::kSongs; ++s)
    for (int p = 0; p < 20; ++p) {
      f(Module1::playerdata[p][s]);
      f(Module1::instdata[p][s]);
      f(Module1::hourdata[p][s]);
      f(Module1::datedata[p][s]);
    }
  for (int s = 0; s < Module1::kSongs; ++s)
    for (int w = 0; w < 3; ++w) f(Module1::workers[w][s]);
  // Only effects rows 0 to 9 hold data.
  for (int x = 0; x < 10; ++x)
    for (int g = 0; g < 12; ++g)
      for (int s = 0; s < Module1::kSongs; ++s) f(Module1::fxdata[x][g][s]);
  for (int m = 0; m < 20; ++m)
    for (int g = 0; g < 12; ++g)
      for (int s = 0; s < Module1::kSongs; ++s) f(Module1::mididata[m][g][s]);
}

// Every table of Module1 the file holds, in file order: from the cues to the MIDI grids.
template <class F>
void walkTables(F&& f) {
  walkCues(f);
  walkFacts(f);
  for (int s = 0; s < Module1::kSongs; ++s)
    for (int k = 0; k < 32; ++k) f(Module1::td[k][s]);
  for (auto& c : Module1::ct) f(c);
  for (auto& l : Module1::lyrics) f(l);
  for (auto& n : Module1::inf) f(n);
  walkPeopleAndGrids(f);
}

std::size_t tableLines() {
  static const std::size_t count = [] {
    std::size_t n = 0;
    walkTables([&n](const std::string&) { ++n; });
    return n;
  }();
  return count;
}

bool holdsData(std::string_view v) { return !v.empty() && v != "?"; }

bool hasLineBreak(std::string_view v) {
  return v.find('\n') != std::string_view::npos || v.find('\r') != std::string_view::npos;
}

// Appends `v` with each line break in it (LF, a lone CR, or CRLF counting as one) replaced by `with`.
void appendBreaksAs(std::string& out, std::string_view v, std::string_view with) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\r' && v[i] != '\n') {
      out += v[i];
      continue;
    }
    if (v[i] == '\r' && i + 1 < v.size() && v[i + 1] == '\n') ++i;
    out += with;
  }
}

// Appends a value and its line end, with any line break inside the value written as a blank, so that the
// value stays on its line.
void appendLine(std::string& out, std::string_view v) {
  if (hasLineBreak(v))
    appendBreaksAs(out, v, " ");
  else
    out += v;
  out += '\n';
}

std::string notesFromFile(std::string_view tail, const std::string& cr) {
  std::string out = textWithRoomFor(tail.size());
  appendBreaksAs(out, tail, cr);
  return out;
}

std::string failureMessage(const fs::path& file, std::string_view routine) {
  return file.filename().string() + " Was nil in " + std::string(routine) +
         ". Please report this to me. Thanks, Tavish.";
}

// The reader's failure: said, and the main window shown.
void loadFailed(const fs::path& file) {
  services().message(failureMessage(file, "loadafile"));
  kv::kvwindow().show();
}

std::string cutShortMessage(const fs::path& file) {
  return file.filename().string() + std::string(sessionfile::kCutShort);
}

// The program's line break, also before the start-up has set Module1::cr.
const std::string& lineBreak() {
  static const std::string fallback = "\r";
  return Module1::cr.empty() ? fallback : Module1::cr;
}

// The lines of a text one at a time, by splitLines' rules: LF, CRLF and a lone CR each end a line, and a
// line end at the very end starts no further line. Past the end every line is empty.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  std::string_view next() {
    ended_ = false;
    if (pos_ >= text_.size()) {
      present_ = false;
      return {};
    }
    present_ = true;
    // The next LF and the next CR are each looked for again only once they are passed, so the text is
    // scanned once whatever its line ends.
    if (lf_ != npos && lf_ <= pos_) lf_ = text_.find('\n', pos_);
    if (cr_ != npos && cr_ <= pos_) cr_ = text_.find('\r', pos_);
    const std::size_t end = std::min(lf_, cr_);
    if (end == npos) {
      const std::string_view rest = text_.substr(pos_);
      pos_ = text_.size();
      return rest;
    }
    const std::string_view line = text_.substr(pos_, end - pos_);
    ended_ = true;
    pos_ = end + 1;
    if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    return line;
  }

  // What follows the line end of the last line read.
  std::string_view rest() const { return text_.substr(std::min(pos_, text_.size())); }

  // Whether the last line read was in the text, and whether a line end followed it.
  bool lastPresent() const { return present_; }
  bool lastEnded() const { return ended_; }

 private:
  static constexpr std::size_t npos = std::string_view::npos;
  std::string_view text_;
  std::size_t pos_ = 0;
  // Looked for again when at or before pos_ (0 at the start); npos once there are no more.
  std::size_t lf_ = 0, cr_ = 0;
  bool present_ = false, ended_ = false;
};

// The memory of a file's text that the reader owns, handed back to the system behind the reading, so that
// the file's bytes and the values taken from them are not held whole at once: a long file opened over a
// long session would otherwise hold both beside the open session. Only whole large pages go back, and only
// of a text of many of them, so that a session of ordinary size makes no call for it.
class ReadRoom {
 public:
  explicit ReadRoom(std::string_view text)
      : released_(reinterpret_cast<std::uintptr_t>(text.data())),
        end_(reinterpret_cast<std::uintptr_t>(text.data() + text.size())) {
    if (text.size() < 4 * kLargePage) released_ = end_;
  }

  bool givesBack() const { return released_ < end_; }

  // Nothing before `p` is read again.
  void readUpTo(const char* p) {
    const std::uintptr_t to = std::min(reinterpret_cast<std::uintptr_t>(p), end_) & ~(kLargePage - 1);
    const std::uintptr_t from = (released_ + kLargePage - 1) & ~(kLargePage - 1);
    if (to < from + kLargePage) return;
    // Where the kernel refuses, the pages are only held until the text goes.
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    released_ = to;
  }

 private:
  std::uintptr_t released_, end_;
};

}  // namespace

void showSessionInEveryWindow() {
  // Each is told whether up or not: a hidden lyrics window must not bring back an edit of the session
  // before at its next showing.
  if (lyricswindowExists()) kv::lyricswindow().showSessionAfresh();
  if (lbwindowExists()) kv::lbwindow().showSessionAfresh();
  if (MidiwindowExists()) kv::Midiwindow().showSessionAfresh();
  if (peoplewindowExists()) kv::peoplewindow().showSessionAfresh();
}

void convertlyrics() {
  // Lyrics typed here break lines with cr; a dropped text file may bring LF or CRLF, which are line breaks
  // all the same and must not reach the file as line ends.
  for (auto& l : Module1::lyrics) {
    if (hasLineBreak(l)) l = ReplaceAll(ReplaceAll(l, "\r\n", "\n"), "\n", lineBreak());
    l = ReplaceAll(l, lineBreak(), "*");
  }
}

void unconvertlyrics() {
  for (auto& l : Module1::lyrics) l = ReplaceAll(l, "*", lineBreak());
}

namespace sessionfile {

namespace {

// The lyrics as the file holds them for as long as it lives, whatever way the routine that needs them ends.
class LyricsAsInFile {
 public:
  LyricsAsInFile() { convertlyrics(); }
  ~LyricsAsInFile() { unconvertlyrics(); }
  LyricsAsInFile(const LyricsAsInFile&) = delete;
  LyricsAsInFile& operator=(const LyricsAsInFile&) = delete;
};

// The file's text piece by piece, in order, each handed to `put`. A value without a line break goes as it
// stands, so that a long one is never copied on its way to the file.
template <class Put>
void composePieces(Put&& put) {
  auto& w = kv::kvwindow();
  std::string blanked;
  auto line = [&](std::string_view v) {
    if (hasLineBreak(v)) {
      blanked.clear();
      appendLine(blanked, v);
      put(std::string_view(blanked));
      return;
    }
    put(v);
    put(std::string_view("\n"));
  };

  line(kMagic2);
  for (int i = 0; i < 20; ++i)
    for (RowField f : kRowFields) line((w.*f)(i).text());
  for (Field f : kSingleFields) line((w.*f)().text());
  for (Caption c : kCaptions) line((w.*c)().caption());
  {
    const LyricsAsInFile lyrics;
    walkTables(line);
  }
  line(w.paidfield().text());
  line(w.andbutt().value() ? kAndIsTrue : kAndIsFalse);

  // The notes end the file, every line break in them written as LF.
  if (hasLineBreak(notepad::text)) {
    std::string notes = textWithRoomFor(notepad::text.size());
    appendBreaksAs(notes, notepad::text, "\n");
    put(std::string_view(notes));
  } else {
    put(std::string_view(notepad::text));
  }
}

std::size_t composedSize() {
  std::size_t size = 0;
  composePieces([&size](std::string_view piece) { size += piece.size(); });
  return size;
}

// Gathers the pieces of a text into writes of a good size; a piece that large goes out as it stands. Once a
// write fails the rest is not tried.
class Gather {
 public:
  explicit Gather(const BytesSink& write) : write_(write) { buffer_.reserve(kSize); }
  void operator()(std::string_view piece) {
    if (buffer_.size() + piece.size() <= kSize) {
      buffer_ += piece;
      return;
    }
    flush();
    if (piece.size() < kSize)
      buffer_ += piece;
    else
      written_ = written_ && write_(piece);
  }
  bool finish() {
    flush();
    return written_;
  }

 private:
  void flush() {
    written_ = written_ && write_(buffer_);
    buffer_.clear();
  }
  static constexpr std::size_t kSize = std::size_t{256} << 10;
  const BytesSink& write_;
  std::string buffer_;
  bool written_ = true;
};

}  // namespace

std::string compose() {
  std::string out;
  composePieces([&out](std::string_view piece) { out += piece; });
  return out;
}

namespace {

// parse, on the decoded text; with a room, the text's memory goes back to the system as it is read.
std::optional<Document> parseText(std::string_view text, const fs::path& file, ReadRoom* room) {
  LineReader in(text);
  const std::string_view first = in.next();
  const bool version1 = TextEquals(first, kMagic1);
  if (!version1 && !TextEquals(first, kMagic2)) {
    Module1::version.assign(first);
    services().beep();
    services().message("Sorry, this is not a Kestrovane file...");
    return std::nullopt;
  }
  Document doc;
  doc.file = file;
  doc.version.assign(first);
  doc.version1 = version1;
  // A file cut short gives fewer values than the session holds; replace empties the rest.
  auto take = [&in, room](auto& into, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view line = in.next();
      if (!in.lastPresent()) return;
      if (!room || !room->givesBack() || line.size() < 2 * kLargePage) {
        // A long value is copied into room mapped for it in one go.
        into.push_back(textWithRoomFor(line.size()));
        into.back().assign(line);
      } else {
        // A value of many large pages takes its memory a piece at a time, as the text's goes back.
        std::string& value = into.emplace_back();
        value.reserve(line.size());
        inLargePages(value);
        for (std::size_t at = 0; at < line.size(); at += kLargePage) {
          const std::string_view piece = line.substr(at, kLargePage);
          value.append(piece);
          room->readUpTo(piece.data() + piece.size());
        }
      }
      if (room) room->readUpTo(line.data() + line.size());
    }
  };
  doc.fields.reserve(20 * kRowFields.size() + kSingleFields.size());
  doc.captions.reserve(kCaptions.size());
  take(doc.fields, 20 * kRowFields.size());
  take(doc.fields, kSingleFields.size());
  take(doc.captions, kCaptions.size());
  take(doc.tables, tableLines());
  if (version1) doc.notes.assign(in.next());  // line 10203, one line
  doc.paid.assign(in.next());
  doc.andChosen = !TextEquals(in.next(), kAndIsFalse);
  // The and/or line is the last line of both versions that every file has. The writer always ends it with
  // a line end (the notes come after it); whether every first-version file does is not known, so there
  // the line itself is enough.
  doc.whole = version1 ? in.lastPresent() : in.lastEnded();
  if (!version1) doc.notes = notesFromFile(in.rest(), lineBreak());
  return doc;
}

}  // namespace

std::optional<Document> parse(std::string_view bytes, const fs::path& file) {
  std::string converted;
  return parseText(decodeText(bytes, converted), file, nullptr);
}

void replace(Document doc) {
  try {
    auto& w = kv::kvwindow();
    Module1::project = doc.file;
    Module1::version = std::move(doc.version);

    // In file order, so that values read later overwrite what the fields' change handling recalculated.
    // Each value in turn, and past the end of a file cut short an empty one.
    auto taker = [](auto& values) {
      return [&values, next = values.begin()]() mutable {
        return next == values.end() ? std::string() : std::move(*next++);
      };
    };
    auto field = taker(doc.fields);
    for (int i = 0; i < 20; ++i)
      for (RowField f : kRowFields) (w.*f)(i).setText(field());
    for (Field f : kSingleFields) (w.*f)().setText(field());
    auto caption = taker(doc.captions);
    for (Caption c : kCaptions) (w.*c)().setCaption(caption());

    auto table = taker(doc.tables);
    walkTables([&table](std::string& v) { v = table(); });
    unconvertlyrics();
    for (int s = 0; s < Module1::kSongs; ++s) {
      bool tracks = false;
      for (int k = 0; k < 32; ++k) tracks = tracks || holdsData(Module1::td[k][s]);
      w.t(s).setVisible(tracks);
      w.led(s).setVisible(!Module1::lyrics[s].empty());
    }
    for (int r = 0; r < Module1::kDateRows; ++r) {
      const bool note = holdsData(Module1::inf[r]);
      w.num(r).setBold(note);
      w.num(r).setUnderline(note);
    }

    notepad::text = std::move(doc.notes);
    w.paidfield().setText(std::move(doc.paid));
    w.andbutt().setValue(doc.andChosen);
    w.orbutt().setValue(!doc.andChosen);
    if (noteswindowExists()) kv::noteswindow().hide();
    // The windows up show the session read; what their showing stores (a song's defaults) is no edit, so
    // the session read is still unchanged afterwards.
    showSessionInEveryWindow();

    Module1::TextHasChanged = false;
    Module1::songflag = false;
    if (doc.onDisk) stores::seen(doc.file, "session", *doc.onDisk);
    Module1::Title = doc.file.filename().string();
    w.setTitle(Module1::Title);
  } catch (...) {
    loadFailed(doc.file);
    return;
  }
  // Told, so that the shortened session is not saved over the file unknowingly; it stays unchanged until
  // it is edited, so quitting does not write it either.
  if (!doc.whole) services().message(cutShortMessage(doc.file));
}

std::optional<Document> read(const fs::path& file) {
  try {
    FileStamp stamp;
    auto bytes = readFileBytes(file, kMaxFileBytes, &stamp);
    std::error_code ec;
    if (!bytes && fs::is_regular_file(file, ec) && fs::file_size(file, ec) > kMaxFileBytes && !ec) {
      services().beep();
      services().message(std::string(kTooLargeToOpen));
      return std::nullopt;
    }
    if (!bytes) {
      loadFailed(file);
      return std::nullopt;
    }
    const stores::Version onDisk = stores::versionOf(*bytes, stamp);
    // The file's bytes are held no longer than they are read: a file that is not UTF-8 is read from its
    // decoded copy, and the bytes go at once; the text read goes back to the system as the reading passes.
    std::string converted;
    const std::string_view text = decodeText(*bytes, converted);
    if (!converted.empty()) bytes.reset();
    ReadRoom room(text);
    auto doc = parseText(text, file, &room);
    if (doc) doc->onDisk = onDisk;
    return doc;
  } catch (...) {
    loadFailed(file);
    return std::nullopt;
  }
}

std::optional<std::string> changedOnDisk(const fs::path& file) {
  if (!stores::changedSinceSeen(file)) return std::nullopt;
  return file.filename().string() +
         " was changed on disk since Kestrovane opened or saved it, by another program or another copy of "
         "Kestrovane. Write over that version, save this session under another name, or cancel?";
}

void loadBytes(std::string_view bytes, const fs::path& file) {
  if (auto doc = parse(bytes, file)) replace(std::move(*doc));
}

}  // namespace sessionfile

bool savefile(const std::optional<fs::path>& f) {
  song();
  Module1::songflag = false;
  if (!f) {
    services().message("No Project to save");
    return false;
  }
  try {
    // The reader refuses a file this large, so writing it would lose the session at the next opening.
    if (sessionfile::composedSize() > sessionfile::kMaxFileBytes) {
      services().message(std::string(sessionfile::kTooLargeToSave));
      return false;
    }
    // Written as it is composed, not built whole first: a long value goes to the file from where the session
    // holds it. The old file is replaced only once the new one is complete on disk. Its digest is taken on
    // the way, for the next save to tell whether something else changed the file meanwhile.
    stores::Version written;
    const auto produce = [&written](const BytesSink& write) {
      const BytesSink digested = [&written, &write](std::string_view piece) {
        written.digest = bytesDigest(piece, written.digest);
        written.length += piece.size();
        return write(piece);
      };
      sessionfile::Gather gather(digested);
      sessionfile::composePieces(gather);
      return gather.finish();
    };
    if (std::error_code why; !writeFileAtomic(*f, produce, why, &written.stamp)) {
      services().message(stores::withReason(failureMessage(*f, "savefile"), why, *f));
      return false;
    }
    written.exists = written.regular = true;
    stores::seen(*f, "session", written);
    Module1::TextHasChanged = false;
    kv::kvwindow().setTitle(Module1::Title);
    return true;
  } catch (...) {
    services().message(failureMessage(*f, "savefile"));
    return false;
  }
}

void loadafile(const std::optional<fs::path>& f) {
  if (!f) return;
  if (auto doc = sessionfile::read(*f)) sessionfile::replace(std::move(*doc));
}

}  // namespace kv
