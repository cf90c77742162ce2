#pragma once

// Binary records of the player base and diary files: doubles as 8-byte IEEE-754
// big-endian values and texts as Pascal strings (one length byte, then the bytes).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kv {

// The longest text a Pascal string holds.
inline constexpr std::size_t kMaxPStringBytes = 255;

// The text cut to at most maxBytes bytes without splitting a UTF-8 sequence: the last complete character
// that fits ends it. A view of the start of s.
std::string_view cutAtCharacter(std::string_view s, std::size_t maxBytes);

class BinaryWriter {
 public:
  void writeDouble(double v);
  // At most 255 bytes are kept. A longer text is cut at a character boundary so
  // that no UTF-8 sequence is split: the last complete character that fits ends it.
  void writePString(std::string_view s) {
    // Here, where it can be inlined: a whole diary is thousands of them.
    const std::string_view kept = s.size() <= kMaxPStringBytes ? s : cutAtCharacter(s, kMaxPStringBytes);
    bytes_ += static_cast<char>(kept.size());
    bytes_ += kept;
  }
  const std::string& bytes() const { return bytes_; }
  // The bytes written, handed over without a copy; the writer is empty after.
  std::string takeBytes() { return std::move(bytes_); }
  // Room for this many bytes in all, so that a large record is written without growing the buffer.
  void reserve(std::size_t total) { bytes_.reserve(total); }

 private:
  std::string bytes_;
};

// A Pascal string's stored bytes as UTF-8 text, into a string whose storage is reused: stored bytes that
// are not well-formed UTF-8 were written on classic Mac OS and are Mac OS Roman; the converted text is cut to
// 255 bytes at a character boundary, so that it is written back as it was read. The first asciiPrefix bytes
// are known to be ASCII (the caller found the first byte above 0x7F) and are not looked at again.
void storedText(std::string_view stored, std::size_t asciiPrefix, std::string& into);

// Reads values back from a buffer the caller keeps alive. A read that would run
// past the end returns nullopt and leaves the position where it was.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

  std::optional<double> readDouble();
  // The stored bytes as they are; files written on classic Mac OS hold Mac OS Roman
  // here, so callers decide how to decode them (see decodeText).
  std::optional<std::string> readPString();
  // The stored bytes of a Pascal string, a view into the buffer. Here, where it can be inlined: a diary
  // file is thousands of them.
  std::optional<std::string_view> readPStringBytes() {
    if (atEnd()) return std::nullopt;
    const std::size_t n = static_cast<unsigned char>(bytes_[pos_]);
    if (bytes_.size() - pos_ - 1 < n) return std::nullopt;
    const std::string_view s = bytes_.substr(pos_ + 1, n);
    pos_ += 1 + n;
    return s;
  }
  bool atEnd() const { return pos_ >= bytes_.size(); }
  std::size_t position() const { return pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace kv
