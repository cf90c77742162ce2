#pragma once

// Binary records of the player base and diary files: doubles as 8-byte IEEE-754
// big-endian values and texts as Pascal strings (one length byte, then the bytes).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The longest text a Pascal string holds.
inline constexpr std::size_t kMaxPStringBytes = 255;

// The text cut to at most maxBytes bytes without splitting a UTF-8 sequence: the last complete character
// that fits ends it.
std::string cutAtCharacter(std::string_view s, std::size_t maxBytes);

class BinaryWriter {
 public:
  void writeDouble(double v);
  // At most 255 bytes are kept. A longer text is cut at a character boundary so
  // that no UTF-8 sequence is split: the last complete character that fits ends it.
  void writePString(std::string_view s);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads values back from a buffer the caller keeps alive. A read that would run
// past the end returns nullopt and leaves the position where it was.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

  std::optional<double> readDouble();
  // The stored bytes as they are; files from the old program hold Mac OS Roman
  // here, so callers decide how to decode them (see decodeText).
  std::optional<std::string> readPString();
  // A Pascal string as UTF-8 text: stored bytes that are not well-formed UTF-8 come from the old program
  // and are Mac OS Roman; the converted text is cut to 255 bytes at a character boundary, so that it is
  // written back as it was read.
  std::optional<std::string> readText();
  bool atEnd() const { return pos_ >= bytes_.size(); }
  std::size_t position() const { return pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace kv
