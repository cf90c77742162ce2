/*
 * Pins down the byte format that BinaryWriter produces and BinaryReader takes apart: a double is
 * eight bytes, and a text is one length byte followed by its bytes. The tests write values,
 * compare the bytes with what is expected and read them back. Nothing in the bytes marks a value's
 * type, so a reader must ask for values in the order they were written. A value that is not there
 * in full comes back as nullopt and leaves the position alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/binstream.h"

namespace kv {
namespace {

// The expected bytes are spelled out because a round trip alone would also pass if writer and
// reader shared the same wrong byte order.
TEST(BinaryStream, DoublesAreEightBytesBigEndian) {
  struct Case {
    double v;
    std::string bytes;
  };
  // Zero bytes are added through strings of a given length, since a plain literal would end at its
  // first zero.
  const std::vector<Case> cases = {
      {0.0, std::string(8, '\0')},
      {-0.0, std::string("\x80", 1) + std::string(7, '\0')},
      {1.0, std::string("\x3F\xF0", 2) + std::string(6, '\0')},
      {-2.0, std::string("\xC0", 1) + std::string(7, '\0')},
      {0.1, "\x3F\xB9\x99\x99\x99\x99\x99\x9A"},
      {std::numeric_limits<double>::infinity(), std::string("\x7F\xF0", 2) + std::string(6, '\0')},
      {std::numeric_limits<double>::denorm_min(), std::string(7, '\0') + "\x01"},
      {std::numeric_limits<double>::max(), "\x7F\xEF\xFF\xFF\xFF\xFF\xFF\xFF"},
  };
  for (const auto& c : cases) {
    BinaryWriter w;
    w.writeDouble(c.v);
    EXPECT_EQ(w.bytes(), c.bytes) << c.v;

    BinaryReader r(w.bytes());
    const auto back = r.readDouble();
    ASSERT_TRUE(back.has_value()) << c.v;
    EXPECT_EQ(*back, c.v);
    // -0.0 and 0.0 compare equal, so only the sign bit shows that the sign survived.
    EXPECT_EQ(std::signbit(*back), std::signbit(c.v)) << c.v;
    EXPECT_TRUE(r.atEnd());
  }

  // NaN is unequal to itself and cannot go through the table's comparison, so only its being NaN
  // is checked.
  BinaryWriter w;
  w.writeDouble(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(std::isnan(*BinaryReader(w.bytes()).readDouble()));
}

TEST(BinaryStream, PStringsKeepAtMost255BytesAndWholeCharacters) {
  // The lengths place a character right at the limit: 253 + 2 bytes for "é" make exactly 255,
  // while 254 + 2 make 256, so the whole "é" is dropped and 254 bytes stay.
  const std::string a252(252, 'a'), a253(253, 'a'), a254(254, 'a');
  struct Case {
    const char* what;
    std::string in;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {"empty", "", ""},
      {"short", "héllo", "héllo"},
      {"255 bytes", std::string(255, 'x'), std::string(255, 'x')},
      {"256 bytes", std::string(256, 'x'), std::string(255, 'x')},
      {"2-byte character fits exactly", a253 + "é", a253 + "é"},
      {"2-byte character would be split", a254 + "é", a254},
      {"3-byte character would be split", a253 + "€", a253},
      {"4-byte character would be split", a252 + "😀", a252},
      {"4-byte character split after 1 byte", a254 + "😀", a254},
      {"character ending at 255 then more", a252 + "€" + "zz", a252 + "€"},
      // Not UTF-8: no character to keep whole, so the cut stays at 255 bytes.
      {"stray continuation bytes", a254 + "\x80\x80", a254 + "\x80"},
      {"Mac Roman bytes", std::string(300, '\x8E'), std::string(255, '\x8E')},
  };
  for (const auto& c : cases) {
    BinaryWriter w;
    w.writePString(c.in);
    ASSERT_FALSE(w.bytes().empty()) << c.what;
    // Without the cast a length of 255 could read as -1, because char may be signed.
    EXPECT_EQ(static_cast<unsigned char>(w.bytes()[0]), c.kept.size()) << c.what;
    EXPECT_EQ(w.bytes().substr(1), c.kept) << c.what;

    BinaryReader r(w.bytes());
    EXPECT_EQ(r.readPString(), c.kept) << c.what;
    EXPECT_TRUE(r.atEnd()) << c.what;
  }
}

TEST(BinaryStream, ReadsRecordsInOrderAndStopsCleanlyAtATruncatedEnd) {
  BinaryWriter w;
  w.writeDouble(42.5);      // bytes 0..7
  w.writePString("hello");  // bytes 8..13
  w.writePString("");       // byte 14
  w.writeDouble(-1.25);     // bytes 15..22
  const std::string full = w.bytes();
  // The limits tested below, 8, 14, 15 and 23, all rest on this layout.
  ASSERT_EQ(full.size(), 23u);

  // Cut the record at every length: the values that fit are read, the first
  // that does not gives nullopt without moving, and nothing reads past the end.
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    const std::string bytes = full.substr(0, cut);
    BinaryReader r(bytes);
    const auto d1 = r.readDouble();
    EXPECT_EQ(d1.has_value(), cut >= 8) << cut;
    if (!d1) {
      EXPECT_EQ(r.position(), 0u);
      EXPECT_EQ(r.atEnd(), cut == 0);
      continue;
    }
    EXPECT_EQ(*d1, 42.5);
    const auto s1 = r.readPString();
    // The text needs its length byte and five more, so it is whole from 8 + 1 + 5 = 14 bytes on.
    EXPECT_EQ(s1.has_value(), cut >= 14) << cut;
    if (!s1) {
      EXPECT_EQ(r.position(), 8u);
      // A second try fails as well, which shows that the first did not use up the length byte.
      EXPECT_FALSE(r.readPString().has_value());
      continue;
    }
    EXPECT_EQ(*s1, "hello");
    const auto s2 = r.readPString();
    EXPECT_EQ(s2.has_value(), cut >= 15) << cut;
    if (!s2) continue;
    EXPECT_EQ(*s2, "");
    const auto d2 = r.readDouble();
    EXPECT_EQ(d2.has_value(), cut == full.size()) << cut;
    if (!d2) {
      EXPECT_EQ(r.position(), 15u);
      // At a cut of 15 nothing of the last double is there, so the reader is at the end although
      // the read failed. From 16 to 22 leftover bytes remain and atEnd is false.
      EXPECT_EQ(r.atEnd(), cut == 15);
      continue;
    }
    EXPECT_EQ(*d2, -1.25);
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.readDouble().has_value());
    EXPECT_FALSE(r.readPString().has_value());
  }
}

}  // namespace
}  // namespace kv
