#pragma once

// The text functions the rest of the program is written against. They work on
// UTF-8 text: every count and position is in Unicode code points, and positions are
// 1-based (the first character is at 1). Out-of-range counts and positions are
// clamped rather than treated as errors, so no call can fail or read outside the text.
//
// A byte that is not part of a well-formed UTF-8 sequence counts as one character
// of its own and is passed through unchanged; it is never merged with its
// neighbours or dropped.
//
// Letter case: upper/lower case mapping, case-insensitive comparison and TitleCase
// cover ASCII and the Latin-1 supplement letters (À..Þ <-> à..þ, plus ÿ <-> Ÿ).
// ß and µ have no single-character upper-case form and are left as they are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// --- Numbers -----------------------------------------------------------------

// The number at the start of the text, 0 when there is none. Leading blanks and
// tabs are skipped; then an optional sign, digits with an optional decimal point
// and fraction, and an exponent (e/E, optional sign) only when digits follow it.
// Parsing stops at the first character that does not fit, and never depends on the
// process locale. "&h", "&o" and "&b" (any case) read a hexadecimal, octal or binary
// whole number; these are unsigned, so "&hFFFF" is 65535.
// A decimal number too large for a double gives +/-infinity, one too small gives 0.
double Val(std::string_view s);

// Decimal text for a number:
//  - whole numbers below 1e15 in magnitude: all digits, no decimal point ("12", "-3");
//  - other values from 1e-5 up to 1e15 in magnitude: rounded to 7 significant digits
//    with trailing zeros removed ("0.5", "3.333333"); where the whole part alone has
//    more than 7 digits the value is rounded to a whole number instead;
//  - nonzero magnitudes below 1e-5 or from 1e15 up: exponent form with 7 significant
//    digits, "1.000000e+15", "-2.500000e-07";
//  - "0" for both zeros; "nan", "inf" and "-inf" for the non-finite values.
std::string Str(double v);
// The same forms with up to `digits` significant digits (1 to 17) and never a trailing zero after the
// point, in the exponent form's mantissa too: StrDigits(1234567.89, 15) is "1234567.89", StrDigits(1.5e20,
// 15) is "1.5e+20".
std::string StrDigits(double v, int digits);

// Number formatting by numeric patterns such as "00.00", "##.00", "#,###.00", "-#.00".
//  '0'  a digit that is always shown;
//  '#'  a digit shown only when significant (so Format(0, "#") is "" and
//       Format(0.5, "##.00") is ".50");
//  '.'  the decimal point; the number of 0/# after it is the number of decimals.
//       The point is shown even when no decimals follow it ("#.##" of 5 gives "5.");
//  ','  anywhere in the whole-number part: group thousands with ',';
//  any other character before or after the digits is copied as is, so the '-' of
//       "-#.00" is a literal and a negative value in it reads "--1.50".
// A whole part wider than the pattern is shown in full. Negative values get a
// leading '-' before everything else, unless they round to zero, which is shown
// without a sign. Rounding is half away from zero on the shortest decimal text that
// reads back as the same double, so 2.675 is rounded as the 2.675 a user typed and
// gives "2.68", not as the binary value just below it. An empty pattern gives
// Str(v); non-finite values also give Str(v).
std::string Format(double v, std::string_view pattern);

// Truncates toward zero, saturating at INT32_MIN/INT32_MAX; NaN gives 0.
int32_t ToInt32(double v);

// --- Letter case ---------------------------------------------------------------

std::string Uppercase(std::string_view s);
std::string Lowercase(std::string_view s);
// The first character of each word upper case, the rest lower case. Words are
// separated by whitespace (blank, tab, CR, LF, FF, VT); a word that starts with
// something other than a letter, such as "(live)", keeps that start unchanged.
std::string TitleCase(std::string_view s);

// The program's one comparison of texts: letter case is ignored (ASCII and Latin-1
// letters, as above), nothing else is. TextCompare returns <0, 0 or >0, ordering by
// code point after folding to lower case; texts that differ only in case compare
// equal. Bytes that are not well-formed UTF-8 sort after every character.
bool TextEquals(std::string_view a, std::string_view b);
int TextCompare(std::string_view a, std::string_view b);
// The order of names in every sorted list of names: letter case and accents ignored first, so that Émile
// stands with Emile and before Zoë (Latin letters fold to their plain letters, æ and ß to two); texts equal
// that way then go by TextCompare, which puts the plain letter before the accented one. Only ordering uses
// it: equality stays TextEquals.
int NameCompare(std::string_view a, std::string_view b);
// A name made ready for ordering: keys compare as NameCompare compares their names, with the work of
// folding done once, so that sorting many names folds each of them once instead of at every comparison. The
// key keeps a view of the name, which must outlive it.
class NameKey {
 public:
  explicit NameKey(std::string_view name);
  int compare(const NameKey& other) const;
  bool operator<(const NameKey& other) const { return compare(other) < 0; }

 private:
  std::string_view name_;
  std::u32string plain_;
};

// --- Pieces of text (counts and positions in code points) -----------------------

// Number of characters.
int Len(std::string_view s);
// The first / last n characters; n below 0 is taken as 0, n beyond the text as all.
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
// From the 1-based position start to the end, or at most len characters from there.
// A start below 1 is taken as 1; a start past the end, or len below 1, gives "".
std::string Mid(std::string_view s, int start);
std::string Mid(std::string_view s, int start, int len);
// 1-based position of the first occurrence of find at or after position start
// (1 when omitted), 0 when there is none. Exact (case-sensitive) match. An empty s
// gives 0; otherwise a start past the end gives 0;
// otherwise an empty find gives start. A start below 1 is taken as 1.
int InStr(std::string_view s, std::string_view find);
int InStr(int start, std::string_view s, std::string_view find);
// The byte offset in s of the character at 0-based position n: 0 for n below 1, the text's size for n at or
// past its end. Counts as Len does, without allocating.
std::size_t CharOffset(std::string_view s, int n);
// How many bytes the character at byte offset i takes: its whole UTF-8 sequence, or 1 for a byte that starts
// none.
std::size_t CharLengthAt(std::string_view s, std::size_t i);
// Every non-overlapping occurrence of from, scanning left to right; an empty from
// leaves the text unchanged.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
// Remove leading and/or trailing blanks and tabs (only those).
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// --- Characters -----------------------------------------------------------------

// UTF-8 for one code point: Chr(13) is "\r", Chr(177) is "±". Values that are not
// Unicode scalar values (negative, surrogates, above U+10FFFF) give "".
std::string Chr(int codepoint);
// Code point of the first character, 0 for empty text; a first byte that does not
// start a well-formed UTF-8 sequence gives that byte's value (128..255).
int Asc(std::string_view s);

// True when the whole text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view s);
// Where the first byte above 0x7F lies at or after `from`, or the text's length when there is none: the
// plain ASCII before it is the same in UTF-8 and Mac OS Roman. Looked for many bytes at a time.
std::size_t FindNonAscii(std::string_view s, std::size_t from = 0);

}  // namespace kv
