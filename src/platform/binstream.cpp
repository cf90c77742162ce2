#include "platform/binstream.h"

#include <bit>
#include <cstdint>

#include "platform/strings.h"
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

std::string_view cutAtCharacter(std::string_view s, std::size_t maxBytes) {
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
  return s.substr(0, n);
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
  const auto s = readPStringBytes();
  if (!s) return std::nullopt;
  return std::string(*s);
}

void storedText(std::string_view stored, std::size_t asciiPrefix, std::string& into) {
  // Plain ASCII needs no decoding, and fits as stored.
  if (asciiPrefix == stored.size()) {
    into.assign(stored);
    return;
  }
  // UTF-8 as stored is taken without a copy of its own; only Mac OS Roman is converted.
  std::string converted;
  const std::string_view text = decodeText(stored, converted, asciiPrefix);
  into.assign(cutAtCharacter(text, kMaxPStringBytes));
}

}  // namespace kv
