#include "platform/binstream.h"

#include <bit>
#include <cstdint>

#include "platform/textfile.h"

namespace kv {

namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void BinaryWriter::writeDouble(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (int shift = 56; shift >= 0; shift -= 8) {
    bytes_ += static_cast<char>((bits >> shift) & 0xFF);
  }
}

std::string cutAtCharacter(std::string_view s, std::size_t maxBytes) {
  std::size_t n = s.size();
  if (n > maxBytes) {
    n = maxBytes;
    // s[n] is the first byte left out. When it continues a sequence, that
    // character would be split, so it is left out whole: back up to its lead
    // byte. A sequence is at most 4 bytes long; stray continuation bytes that
    // lead back to no lead byte are not a character, and the cut stays put.
    std::size_t lead = n;
    for (int k = 0; k < 3 && lead > 0 && isContinuationByte(s[lead]); ++k) --lead;
    if (lead != n && static_cast<unsigned char>(s[lead]) >= 0xC0) n = lead;
  }
  return std::string(s.substr(0, n));
}

void BinaryWriter::writePString(std::string_view s) {
  const std::string kept = cutAtCharacter(s, kMaxPStringBytes);
  bytes_ += static_cast<char>(kept.size());
  bytes_ += kept;
}

std::optional<double> BinaryReader::readDouble() {
  if (bytes_.size() - pos_ < 8) return std::nullopt;
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < 8; ++k) {
    bits = (bits << 8) | static_cast<unsigned char>(bytes_[pos_ + k]);
  }
  pos_ += 8;
  return std::bit_cast<double>(bits);
}

std::optional<std::string> BinaryReader::readPString() {
  if (atEnd()) return std::nullopt;
  const std::size_t n = static_cast<unsigned char>(bytes_[pos_]);
  if (bytes_.size() - pos_ - 1 < n) return std::nullopt;
  std::string s(bytes_.substr(pos_ + 1, n));
  pos_ += 1 + n;
  return s;
}

std::optional<std::string> BinaryReader::readText() {
  auto raw = readPString();
  if (!raw) return raw;
  return cutAtCharacter(decodeText(*raw), kMaxPStringBytes);
}

}  // namespace kv
