/*
 * Checks the number and text functions of the strings header with tables: each row holds an input
 * and the exact result wanted, and a loop compares them and names the failing call. The number
 * tests cover reading, printing, patterns and conversion to a 32-bit integer. The text tests treat
 * strings as UTF-8, counting in characters rather than bytes and taking a malformed byte as a
 * character of its own. The tests share only constants and row types, so they need no particular
 * order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/strings.h"

namespace kv {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares unequal even to itself, so it serves only as an input here, never as a wanted
// result under EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A call written out for the failure message, what it returned and what it should.
struct TextCase {
  const char* call;
  // Filled in while the table is being built, so all the calls of a table have run before its
  // first comparison.
  std::string got;
  std::string want;
};

// The whole-number counterpart of TextCase, for lengths and positions.
struct IntCase {
  const char* call;
  long long got;
  long long want;
};

TEST(Val, ReadsTheNumberAtTheStartOfTheText) {
  struct Case {
    std::string in;
    double want;
  };
  // Reading stops at the first character that cannot continue the number. An exponent counts only
  // with digits after it, so "1e+" gives 1, and a blank after the sign ends it at once, so "- 3"
  // gives 0. After &h, &o or &b the same holds for digits of that base: "&h1G" is 1 and "&O8" is
  // 0. Too large a number becomes infinity and too small a one 0.
  const std::vector<Case> cases = {
      {"12abc", 12},
      {".5", 0.5},
      {"7.", 7},
      {"abc", 0},
      {"", 0},
      {"  -3.25x", -3.25},
      {"\t+4", 4},
      {"-.5", -0.5},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"2.5e+2x", 250},
      {"1e", 1},
      {"1e+", 1},
      {"1ex", 1},
      {"1.5.6", 1.5},
      {"1,5", 1},
      {"-", 0},
      {".", 0},
      {"- 3", 0},
      {"x12", 0},
      {"0.1", 0.1},
      {"007", 7},
      {"&hFF", 255},
      {"&HfF", 255},
      {" &h1G", 1},
      {"&o17", 15},
      {"&O8", 0},
      {"&b101", 5},
      {"&B2", 0},
      {"&h", 0},
      {"&", 0},
      {"&x1", 0},
      {"1e999", kInf},
      {"-1e999", -kInf},
      {"1e-999", 0},
      {"0.0000e99999", 0},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
  };
  for (const auto& c : cases) {
    // The comparison is exact, without tolerance, so 0.1 must come out as the very double the
    // compiler makes of it.
    EXPECT_EQ(Val(c.in), c.want) << "Val(\"" << c.in << "\")";
  }
}

TEST(Str, WholeNumbersPlainOthersToSevenDigitsExtremesInExponentForm) {
  struct Case {
    double in;
    std::string want;
  };
  // Seven significant digits limit the fraction but never cut the whole part: 123456.78 becomes
  // 123456.8, while 12345678.9 becomes 12345679. Exponent form, always with six decimals, starts
  // at 1e15 and is also used for 1e-6; 0.00001 is still written plainly. Negative zero loses its
  // sign.
  const std::vector<Case> cases = {
      {12, "12"},
      {-3, "-3"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {7.25, "7.25"},
      {-0.125, "-0.125"},
      {10.0 / 3, "3.333333"},
      {-2.0 / 3, "-0.6666667"},
      {0.1 + 0.2, "0.3"},
      {2.00000001, "2"},
      {123456.78, "123456.8"},
      {999999.96, "1000000"},
      {12345678.9, "12345679"},
      {999999999999999.0, "999999999999999"},
      {0.00001, "0.00001"},
      {0.000123456789, "0.0001234568"},
      {1e15, "1.000000e+15"},
      {-2.5e20, "-2.500000e+20"},
      {1e-6, "1.000000e-06"},
      {kNaN, "nan"},
      {kInf, "inf"},
      {-kInf, "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(c.in), c.want) << "Str(" << c.in << ")";
  }
}

TEST(StrDigits, AsStrToTheDigitsAskedForWithoutTrailingZeros) {
  struct Case {
    double in;
    int digits;
    std::string want;
  };
  // The form is chosen after rounding: 999999999999999.9 to 15 digits rounds up to 1e15 and so
  // switches to exponent form. Unlike with Str, the mantissa drops its trailing zeros, giving
  // "1e+15" instead of "1.000000e+15". At 17 digits the binary error of 0.1 + 0.2 becomes visible,
  // while 15 digits hide it.
  const std::vector<Case> cases = {
      {1234567.89, 15, "1234567.89"},
      {-1234567.89, 15, "-1234567.89"},
      {10.0 / 3, 15, "3.33333333333333"},
      {0.1 + 0.2, 15, "0.3"},
      {0.1 + 0.2, 17, "0.30000000000000004"},
      {9999999999999.99, 15, "9999999999999.99"},
      {999999999999999.9, 15, "1e+15"},
      {12345678901234.567, 15, "12345678901234.6"},
      {123456789012345.6, 15, "123456789012346"},
      {1e15, 15, "1e+15"},
      {-2.5e20, 15, "-2.5e+20"},
      {1.0 / 300000, 15, "3.33333333333333e-06"},
      {123456.78, 7, "123456.8"},
      {1e15, 7, "1e+15"},
      {0.0, 15, "0"},
      {kNaN, 15, "nan"},
      {-kInf, 15, "-inf"},
      // Out-of-range counts are held to 1 and 17.
      {0.123456, 0, "0.1"},
      {1.0 / 3, 40, "0.33333333333333331"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrDigits(c.in, c.digits), c.want) << "StrDigits(" << c.in << ", " << c.digits << ")";
  }
}

TEST(Str, IsReadBackByVal) {
  // These values survive the trip because they are whole or fit in seven digits. A value such as
  // 10.0 / 3 would come back as 3.333333.
  for (double v : {0.0, 12.0, -3.0, 0.5, 7.25, -0.125, 1e15, 123456789.0}) {
    EXPECT_EQ(Val(Str(v)), v) << Str(v);
  }
}

TEST(Format, NumericPatterns) {
  struct Case {
    double v;
    std::string pattern;
    std::string want;
  };
  // A 0 forces a digit and a # shows one only when needed, so 0.5 under "##.00" has no leading
  // zero and 0.4 under "#" gives nothing. Rounding comes before grouping: 999.995 first becomes
  // 1000.00 and then gains its comma. The number's own minus goes in front of copied characters,
  // hence "-+4" and "--1.50". An empty pattern gives 2.5 as Str would.
  const std::vector<Case> cases = {
      {3.14159, "00.00", "03.14"},
      {3.14159, "000.00", "003.14"},
      {123, "0000.00", "0123.00"},
      {12.5, "##.00", "12.50"},
      {0.5, "##.00", ".50"},
      {7, "###.00", "7.00"},
      {3.14159, "###.0000", "3.1416"},
      {7.4, "#", "7"},
      {0, "#", ""},
      {0.4, "#", ""},
      {0.5, "#", "1"},
      {0, "0", "0"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {7, "00", "07"},
      {0.25, ".00", ".25"},
      {12.5, ".00", "12.50"},
      {1.5, "#.00", "1.50"},
      {1.5, "-#.00", "-1.50"},
      {-1.5, "-#.00", "--1.50"},
      {1234567.891, "#,###.00", "1,234,567.89"},
      {999.995, "#,###.00", "1,000.00"},
      {123, "#,###.00", "123.00"},
      {0.5, "#,###.00", ".50"},
      // Rounding is half away from zero on the decimal value as written.
      {2.675, "0.00", "2.68"},
      {1.005, "0.00", "1.01"},
      {-2.675, "0.00", "-2.68"},
      {0.125, "000.00", "000.13"},
      {9.995, "0.00", "10.00"},
      {99.5, "00", "100"},
      // A wider whole part is shown in full.
      {12345.6, "00.00", "12345.60"},
      {1e20, "0", "100000000000000000000"},
      {-1.5, "00.00", "-01.50"},
      // Something that rounds to zero carries no sign.
      {-0.001, "0.00", "0.00"},
      {-0.0, "0", "0"},
      // '#' decimals are dropped when zero, the point stays.
      {5, "#.##", "5."},
      {1.5, "#.##", "1.5"},
      {1.5, "#.0#", "1.5"},
      {1.25, "#.0#", "1.25"},
      // Other characters are copied around the number.
      {42, "#0 dB", "42 dB"},
      {-4, "+0", "-+4"},
      {2.5, "", "2.5"},
      {kNaN, "0.00", "nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.v, c.pattern), c.want) << "Format(" << c.v << ", \"" << c.pattern << "\")";
  }
}

TEST(ToInt32, TruncatesTowardZeroAndSaturates) {
  struct Case {
    double in;
    int32_t want;
  };
  // Truncation comes before the range matters: -2147483647.5 still fits and becomes -2147483647,
  // and 2147483647.9 becomes exactly INT32_MAX. Beyond the range the nearer limit is returned, for
  // the infinities too, and NaN gives 0.
  const std::vector<Case> cases = {
      {3.9, 3},
      {-3.9, -3},
      {0.0, 0},
      {2147483647.9, INT32_MAX},
      {-2147483647.5, -2147483647},
      {-2147483648.5, INT32_MIN},
      {1e10, INT32_MAX},
      {-1e10, INT32_MIN},
      {kInf, INT32_MAX},
      {-kInf, INT32_MIN},
      {kNaN, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToInt32(c.in), c.want) << "ToInt32(" << c.in << ")";
  }
}

TEST(LetterCase, AsciiAndLatin1) {
  struct Case {
    std::string in, upper, lower, title;
  };
  // Title case raises a letter only at the start or right after a blank, tab or line break, so
  // "(live)" stays small and "o'BRIEN" becomes "O'brien". Malformed bytes pass through unchanged
  // and do not start a new word. Their literals are split because a b directly after \xFF would be
  // read as another hex digit.
  const std::vector<Case> cases = {
      {"hello wORLD", "HELLO WORLD", "hello world", "Hello World"},
      {"éCOLE ünd ñandÚ", "ÉCOLE ÜND ÑANDÚ", "école ünd ñandú", "École Ünd Ñandú"},
      {"àÞþ", "ÀÞÞ", "àþþ", "Àþþ"},
      {"ÿ Ÿ", "Ÿ Ÿ", "ÿ ÿ", "Ÿ Ÿ"},
      // ß and µ have no one-character upper case; × and ÷ are not letters.
      {"straße µ ×÷", "STRAßE µ ×÷", "straße µ ×÷", "Straße µ ×÷"},
      {"  two\tSPACED\nwords ", "  TWO\tSPACED\nWORDS ", "  two\tspaced\nwords ", "  Two\tSpaced\nWords "},
      {"(live) o'BRIEN 2nd", "(LIVE) O'BRIEN 2ND", "(live) o'brien 2nd", "(live) O'brien 2nd"},
      {"€uro ǅ", "€URO ǅ", "€uro ǅ", "€uro ǅ"},
      {"a\xFF"
       "b \xC3",
       "A\xFF"
       "B \xC3",
       "a\xFF"
       "b \xC3",
       "A\xFF"
       "b \xC3"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Uppercase(c.in), c.upper) << c.in;
    EXPECT_EQ(Lowercase(c.in), c.lower) << c.in;
    EXPECT_EQ(TitleCase(c.in), c.title) << c.in;
  }
}

TEST(TextCompare, IgnoresLetterCaseOnly) {
  struct Case {
    std::string a, b;
    int sign;
  };
  // Letters are compared in their lower-case form: "Z" sorts after "_" because z does, although
  // capital Z has the smaller code. A malformed byte sorts after é, so "a\xC3" comes after "aé"
  // even though its bytes are the beginning of that text.
  const std::vector<Case> cases = {
      {"abc", "ABC", 0},  {"Éa ÑÜ", "éA ñü", 0}, {"ÿ", "Ÿ", 0},         {"", "", 0},
      {"a", "b", -1},     {"B", "a", 1},         {"Zebra", "apple", 1}, {"ab", "abc", -1},
      {"", "a", -1},      {"e", "é", -1},        {"z", "ü", -1},        {"Z", "_", 1},
      {"abc ", "abc", 1}, {"a\xFF", "aé", 1},    {"a\xC3", "aé", 1},    {"a\xFF", "A\xFF", 0},
  };
  for (const auto& c : cases) {
    const int ab = TextCompare(c.a, c.b);
    const int ba = TextCompare(c.b, c.a);
    // Only the sign of the result is compared, so any positive or negative number will do.
    EXPECT_EQ((ab > 0) - (ab < 0), c.sign) << c.a << " vs " << c.b;
    // Swapping the arguments must turn the sign around, which a sort relies on.
    EXPECT_EQ((ba > 0) - (ba < 0), -c.sign) << c.b << " vs " << c.a;
    EXPECT_EQ(TextEquals(c.a, c.b), c.sign == 0) << c.a << " vs " << c.b;
  }
}

// Names go by their plain letters first, whatever their case and accents, and only then by TextCompare;
// equality of texts is untouched.
TEST(NameCompare, AccentedLettersStandWithTheirPlainLetters) {
  struct Case {
    std::string a, b;
    int sign;
  };
  // Æ stands for "ae" and ß for "ss". "Æsop" therefore follows "Adam", since e comes after d, and
  // "Straße" ties with "Strasse" on plain letters until TextCompare puts ß after s. Against
  // "Strassen" the plain letters already decide, as the shorter name comes first.
  const std::vector<Case> cases = {
      {"Émile", "Zoë", -1},      {"Émile", "Eve", -1},     {"émile", "Emile", 1},
      {"Emile", "emile", 0},     {"Zoë", "Zoe", 1},        {"Ørjan", "Oscar", -1},
      {"Łukasz", "Luke", -1},    {"Ñico", "Nora", -1},     {"Æsop", "Adam", 1},
      {"Æsop", "Aeson", 1},      {"Straße", "Strasse", 1}, {"Straße", "Strassen", -1},
      {"EÌmile", "Emma", -1}, {"Çelik", "Cyrus", -1},   {"", "Á", -1},
      {"aÿ", "aé", 1},
  };
  for (const auto& c : cases) {
    const int ab = NameCompare(c.a, c.b);
    const int ba = NameCompare(c.b, c.a);
    EXPECT_EQ((ab > 0) - (ab < 0), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ((ba > 0) - (ba < 0), -c.sign) << c.b << " vs " << c.a;
  }
  // Sharing plain letters does not make two names equal.
  EXPECT_FALSE(TextEquals("Émile", "Emile"));
}

TEST(Pieces, CountInCharactersAndClampOutOfRangeArguments) {
  const std::string s = "héllo wörld";
  // Positions start at 1, so Mid 7 begins at the w. A start below 1 is moved to 1 without
  // shortening the count: Mid 0,2 still gives two characters. The INT_MAX rows would overflow an
  // int if start and count were simply added.
  const std::vector<TextCase> cases = {
      {"Left 2", Left(s, 2), "hé"},
      {"Left 0", Left(s, 0), ""},
      {"Left -1", Left(s, -1), ""},
      {"Left 100", Left(s, 100), s},
      {"Right 4", Right(s, 4), "örld"},
      {"Right 0", Right(s, 0), ""},
      {"Right -5", Right(s, -5), ""},
      {"Right 99", Right(s, 99), s},
      {"Right INT_MAX", Right(s, INT_MAX), s},
      {"Mid 2,3", Mid(s, 2, 3), "éll"},
      {"Mid 7", Mid(s, 7), "wörld"},
      {"Mid 11,5", Mid(s, 11, 5), "d"},
      {"Mid 12", Mid(s, 12), ""},
      {"Mid 12,1", Mid(s, 12, 1), ""},
      {"Mid 0,2", Mid(s, 0, 2), "hé"},
      {"Mid -5", Mid(s, -5), s},
      {"Mid 2,0", Mid(s, 2, 0), ""},
      {"Mid 2,-1", Mid(s, 2, -1), ""},
      {"Mid INT_MAX,INT_MAX", Mid(s, INT_MAX, INT_MAX), ""},
      {"Mid INT_MIN,2", Mid(s, INT_MIN, 2), "hé"},
      {"Mid of emoji", Mid("a😀b", 2, 1), "😀"},
      {"Left of stray byte", Left("\xFFxy", 2), "\xFFx"},
      {"Left of empty", Left("", 3), ""},
      {"Mid of empty", Mid("", 1, 3), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.call;
}

TEST(Pieces, LenAndInStr) {
  const std::string s = "héllo wörld";
  // Results are character positions from 1, with 0 for not found. In "ééabé" the last é is
  // character 5, though it begins at byte 7. Empty search text is found at the starting position
  // as long as that lies within the text: from 6 it gives 6, from 7 it gives 0, and in an empty
  // text it is never found. The cut sequences add 2, 1 and 3 to the 40 letters, making 46.
  const std::vector<IntCase> cases = {
      {"Len", Len(s), 11},
      {"Len empty", Len(""), 0},
      {"Len emoji", Len("😀€"), 2},
      {"Len stray bytes", Len("a\xFF\xC3"), 3},
      // A sequence cut short is as many characters as it has bytes, after a long run of ASCII as anywhere.
      {"Len cut sequences", Len(std::string(40, 'a') + "\xE2\x82x\xF0\x9F\x8E"), 46},
      {"InStr", InStr(s, "wö"), 7},
      {"InStr missing", InStr(s, "xyz"), 0},
      {"InStr is case-sensitive", InStr("Abc", "a"), 0},
      {"InStr empty find", InStr(s, ""), 1},
      {"InStr empty text", InStr("", ""), 0},
      {"InStr empty text 2", InStr("", "a"), 0},
      {"InStr find longer", InStr("ab", "abc"), 0},
      {"InStr from 3", InStr(3, "abcabc", "abc"), 4},
      {"InStr from 4", InStr(4, "abcabc", "abc"), 4},
      {"InStr from 5", InStr(5, "abcabc", "abc"), 0},
      {"InStr from 0", InStr(0, "abc", "a"), 1},
      {"InStr from INT_MIN", InStr(INT_MIN, "abc", "c"), 3},
      {"InStr from INT_MAX", InStr(INT_MAX, "abc", "c"), 0},
      {"InStr empty find at 6", InStr(6, "abcabc", ""), 6},
      {"InStr empty find past end", InStr(7, "abcabc", ""), 0},
      {"InStr counts characters", InStr(3, "ééabé", "é"), 5},
      // The second byte of é is 0xA9; it must not be found inside é.
      {"InStr no match inside a character", InStr("é\xA9", "\xA9"), 2},
      {"InStr no match inside a character 2", InStr("é", "\xA9"), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.call;
}

TEST(Pieces, ReplaceAllAndTrim) {
  // Replacement runs from left to right and continues after each match, so "aaa" gives "ba", and
  // inserted text is not searched again. Empty search text changes nothing. The trims remove
  // spaces and tabs only; line breaks and the no-break space stay.
  const std::vector<TextCase> cases = {
      {"Replace", ReplaceAll("a.b.c", ".", "--"), "a--b--c"},
      {"Replace non-overlapping", ReplaceAll("aaa", "aa", "b"), "ba"},
      {"Replace result not rescanned", ReplaceAll("ab", "a", "aa"), "aab"},
      {"Replace with nothing", ReplaceAll("héllo", "l", ""), "héo"},
      {"Replace empty from", ReplaceAll("abc", "", "x"), "abc"},
      {"Replace in empty", ReplaceAll("", "a", "b"), ""},
      {"Replace multibyte", ReplaceAll("héllo é", "é", "e"), "hello e"},
      {"Replace not inside a character", ReplaceAll("é\xA9", "\xA9", "x"), "éx"},
      {"Trim", Trim(" \t ab c\t "), "ab c"},
      {"LTrim", LTrim(" \t ab c\t "), "ab c\t "},
      {"RTrim", RTrim(" \t ab c\t "), " \t ab c"},
      {"Trim blanks only", Trim("\n x \r"), "\n x \r"},
      {"Trim all blank", Trim(" \t "), ""},
      {"Trim keeps no-break space", Trim("\xC2\xA0x"), "\xC2\xA0x"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.call;
}

TEST(ChrAsc, EncodeAndDecodeCodePoints) {
  struct Case {
    int cp;
    std::string utf8;
  };
  // The rows include both sides of each change in encoded length: 0x7F and 0x80, 0x7FF and 0x800,
  // 0xFFFF and 0x10000. Code point 0 needs the counted constructor, because a string made from a
  // plain literal would end before the NUL.
  const std::vector<Case> cases = {
      {0, std::string(1, '\0')},
      {13, "\r"},
      {65, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {177, "\xC2\xB1"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Chr(c.cp), c.utf8) << "Chr(" << c.cp << ")";
    // The added text shows that Asc reads the first character alone.
    EXPECT_EQ(Asc(c.utf8 + "tail"), c.cp) << "Asc of Chr(" << c.cp << ")";
  }
  // Negative numbers, both ends of the surrogate range and anything above 0x10FFFF have no
  // encoding and give an empty text.
  for (int bad : {-1, 0xD800, 0xDFFF, 0x110000, INT_MAX, INT_MIN}) {
    EXPECT_EQ(Chr(bad), "") << "Chr(" << bad << ")";
  }
  // Empty text gives the same 0 as a text starting with NUL, so the result alone cannot tell them
  // apart.
  EXPECT_EQ(Asc(""), 0);
  EXPECT_EQ(Asc("\xFF"
                "a"),
            255);
  // A lead byte without its continuation yields its own value, the same number that a properly
  // encoded U+00C3 gives.
  EXPECT_EQ(Asc("\xC3"), 0xC3);
}

TEST(IsValidUtf8, RejectsMalformedSequences) {
  struct Case {
    std::string in;
    bool valid;
  };
  // Having the right number of continuation bytes is not enough: overlong forms, surrogates and
  // values past U+10FFFF are refused as well. The byte order mark and U+10FFFF itself are valid.
  const std::vector<Case> cases = {
      {"", true},
      {"plain ASCII", true},
      {"é € 😀", true},
      {"\xEF\xBB\xBF", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\xC3", false},              // truncated
      {"\xE2\x82", false},          // truncated
      {"\xE2\x82x", false},         // continuation missing
      {"\x80", false},              // lone continuation byte
      {"\xC0\x80", false},          // overlong NUL
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x80\x80", false},      // overlong
      {"\xF0\x80\x80\x80", false},  // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xFF", false},
      {"caf\x8E", false},  // Mac OS Roman é
  };
  for (const auto& c : cases) {
    // PrintToString escapes unprintable bytes, so a malformed input can be read in the failure
    // message.
    EXPECT_EQ(IsValidUtf8(c.in), c.valid) << testing::PrintToString(c.in);
  }
}

TEST(FindNonAscii, FindsTheFirstByteAbove0x7FFromWhereItStarts) {
  // Long enough for every stride: thirty-two bytes, eight and one.
  const std::string ascii(100, 'a');
  struct Case {
    std::string in;
    std::size_t from, found;
  };
  // Without a match the result is the length of the text, even when the start lies beyond it: from
  // 250 in 100 bytes gives 100. Hits at 31 and 32 fall on either side of the thirty-two byte
  // stride, and 39 is the last byte of the eight after it. Starting at 101 in the last row skips
  // the high byte at 100 and finds the one at 201.
  const std::vector<Case> cases = {
      {"", 0, 0},
      {ascii, 0, 100},
      {ascii, 250, 100},
      {"\x80" + ascii, 0, 0},
      {"\x80" + ascii, 1, 101},
      {ascii.substr(0, 31) + "\xC3\xA9", 0, 31},
      {ascii.substr(0, 32) + "\xC3\xA9", 0, 32},
      {ascii.substr(0, 39) + "\x8E" + ascii, 0, 39},
      {ascii.substr(0, 70) + "\xFF", 3, 70},
      {ascii + "\x8E" + ascii + "\x8E", 101, 201},
  };
  // The message gives the length and start instead of the text, which is long and not valid UTF-8
  // in several rows.
  for (const Case& c : cases) EXPECT_EQ(FindNonAscii(c.in, c.from), c.found) << c.in.size() << " from " << c.from;
}

}  // namespace
}  // namespace kv
