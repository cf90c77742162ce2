#include "platform/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace kv {

namespace {

// One character of a UTF-8 text. A byte that does not start a well-formed sequence
// is a character of length 1 on its own, with valid == false and cp == the byte.
struct Char {
  char32_t cp;
  std::size_t len;
  bool valid;
};

// The length of the well-formed sequence that starts at s[i], a byte above 0x7F, or 0 when it starts none.
// The second byte's range is narrower for some lead bytes: that is what rules out overlong forms,
// surrogates and values above U+10FFFF. Inlined: the walks over a whole text ask it for every character.
[[gnu::always_inline]] inline std::size_t sequenceLength(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t extra = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() - i <= extra) return 0;
  const auto b1 = static_cast<unsigned char>(s[i + 1]);
  if (b1 < lo || b1 > hi) return 0;
  for (std::size_t k = 2; k <= extra; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return extra + 1;
}

Char decodeAt(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1, true};
  const std::size_t len = sequenceLength(s, i);
  if (len == 0) return {b0, 1, false};
  // The lead byte keeps 7 - len bits of the value, each further byte six.
  char32_t cp = b0 & (0x7Fu >> len);
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return {cp, len, true};
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Byte offset reached after skipping n characters from byte offset `from`;
// stops at the end of the text.
// Texts may be megabytes long, so the walks below step over plain ASCII without decoding it.
bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;

std::uint64_t wordAt(std::string_view s, std::size_t at) {
  std::uint64_t w = 0;
  std::memcpy(&w, s.data() + at, sizeof w);
  return w;
}

// The end of the run of ASCII that starts at `i`: eight bytes at a time, then one. In text where most
// runs are short (accented words) a call costs little more than the bytes it passes.
std::size_t asciiEnd(std::string_view s, std::size_t i) {
  for (; s.size() - i >= 8; i += 8)
    if ((wordAt(s, i) & kTopBits) != 0) break;
  while (i < s.size() && isAscii(s[i])) ++i;
  return i;
}

std::size_t advance(std::string_view s, std::size_t from, long long n) {
  std::size_t i = from;
  while (n > 0 && i < s.size()) {
    i += isAscii(s[i]) ? 1 : decodeAt(s, i).len;
    --n;
  }
  return i;
}

// Walks the text a character at a time as decodeAt splits it, each run of ASCII in one step, and returns
// the characters walked. `stray` hears of each byte that starts no well-formed sequence (a character of
// its own) and returns whether to go on.
template <class Stray>
long long walkChars(std::string_view s, Stray stray) {
  long long n = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t end = asciiEnd(s, i);
    n += static_cast<long long>(end - i);
    i = end;
    if (i == s.size()) break;
    std::size_t len = sequenceLength(s, i);
    if (len == 0) {
      if (!stray()) return n;
      len = 1;
    }
    i += len;
    ++n;
  }
  return n;
}

long long countChars(std::string_view s) {
  return walkChars(s, [] { return true; });
}

int clampToInt(long long n) { return static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max())); }

// First occurrence of `find` at a character boundary at or after byte offset
// `from` (itself a boundary). A plain byte search could match in the middle of a
// character when the texts hold stray bytes; positions must stay whole characters.
// Returns the byte offset and the number of characters skipped to reach it.
struct Found {
  std::size_t byte;
  long long chars;
};
std::optional<Found> findAtBoundary(std::string_view s, std::string_view find, std::size_t from) {
  std::size_t pos = from;
  long long chars = 0;
  std::size_t hit = s.find(find, from);
  while (hit != std::string_view::npos) {
    while (pos < hit) {
      pos += decodeAt(s, pos).len;
      ++chars;
    }
    if (pos == hit) return Found{pos, chars};
    hit = s.find(find, hit + 1);
  }
  return std::nullopt;
}

char32_t upperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  return c;
}

char32_t lowerOf(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  return c;
}

template <typename Map>
std::string mapChars(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Char c = decodeAt(s, i);
    if (c.valid) {
      appendUtf8(out, map(c.cp));
    } else {
      out += s[i];
    }
    i += c.len;
  }
  return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// from_chars leaves the value alone when it is out of range; decide between
// overflow and underflow from the position of the first significant digit.
double outOfRangeValue(std::string_view intDigits, std::string_view fracDigits, std::string_view expText) {
  long long exponent = 0;
  bool expNegative = false;
  std::size_t k = 0;
  if (k < expText.size() && (expText[k] == '+' || expText[k] == '-')) {
    expNegative = expText[k] == '-';
    ++k;
  }
  for (; k < expText.size(); ++k) {
    exponent = std::min<long long>(exponent * 10 + (expText[k] - '0'), 1'000'000'000);
  }
  if (expNegative) exponent = -exponent;

  long long magnitude = 0;
  const auto firstInt = intDigits.find_first_not_of('0');
  if (firstInt != std::string_view::npos) {
    magnitude = static_cast<long long>(intDigits.size() - firstInt) - 1;
  } else {
    const auto firstFrac = fracDigits.find_first_not_of('0');
    if (firstFrac == std::string_view::npos) return 0.0;
    magnitude = -static_cast<long long>(firstFrac) - 1;
  }
  return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

std::string wholeToText(double magnitude) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 0);
  return std::string(buf, r.ptr);
}

}  // namespace

// --- Numbers -----------------------------------------------------------------

double Val(std::string_view s) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n && isBlank(s[i])) ++i;

  if (i < n && s[i] == '&') {
    if (i + 1 >= n) return 0.0;
    int radix = 0;
    switch (s[i + 1]) {
      case 'h':
      case 'H':
        radix = 16;
        break;
      case 'o':
      case 'O':
        radix = 8;
        break;
      case 'b':
      case 'B':
        radix = 2;
        break;
      default:
        return 0.0;
    }
    double value = 0.0;
    for (i += 2; i < n; ++i) {
      const int d = digitValue(s[i]);
      if (d < 0 || d >= radix) break;
      value = value * radix + d;
    }
    return value;
  }

  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::size_t numberStart = i;
  while (i < n && isDigit(s[i])) ++i;
  const std::string_view intDigits = s.substr(numberStart, i - numberStart);
  std::string_view fracDigits;
  if (i < n && s[i] == '.') {
    const std::size_t fracStart = ++i;
    while (i < n && isDigit(s[i])) ++i;
    fracDigits = s.substr(fracStart, i - fracStart);
  }
  if (intDigits.empty() && fracDigits.empty()) return 0.0;

  std::string_view expText;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < n && isDigit(s[j])) {
      const std::size_t expStart = i + 1;
      while (j < n && isDigit(s[j])) ++j;
      expText = s.substr(expStart, j - expStart);
      i = j;
    }
  }

  double value = 0.0;
  const auto r = std::from_chars(s.data() + numberStart, s.data() + i, value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    value = outOfRangeValue(intDigits, fracDigits, expText);
  } else if (r.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

namespace {

// Str's forms with `digits` significant digits; `keepExponentZeros` keeps the exponent form's mantissa at
// its full width, as Str writes it.
std::string significantText(double v, int digits, bool keepExponentZeros) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  if (v == 0.0) return "0";

  const std::string sign = v < 0 ? "-" : "";
  const double a = std::fabs(v);
  if (a < 1e15 && std::trunc(a) == a) return sign + wholeToText(a);

  // Round to the significant digits first; the rounded exponent decides the form,
  // so 9.9999999e14 is shown like the 1e15 it rounds to.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, digits - 1);
  const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t ePos = sci.find('e');
  int exponent = 0;
  const char* expBegin = sci.data() + ePos + 1;
  if (*expBegin == '+') ++expBegin;
  std::from_chars(expBegin, sci.data() + sci.size(), exponent);

  if (exponent >= 15 || exponent < -5) {
    if (keepExponentZeros) return sign + std::string(sci);
    std::string mantissa(sci.substr(0, ePos));
    if (mantissa.find('.') != std::string::npos) {
      while (mantissa.back() == '0') mantissa.pop_back();
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    return sign + mantissa + std::string(sci.substr(ePos));
  }
  if (exponent >= digits - 1) return sign + wholeToText(std::round(a));

  std::string digitText;
  digitText += sci[0];
  if (ePos > 2) digitText += sci.substr(2, ePos - 2);  // one digit has no point after it
  std::string whole, frac;
  if (exponent >= 0) {
    whole = digitText.substr(0, static_cast<std::size_t>(exponent) + 1);
    frac = digitText.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    whole = "0";
    frac = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digitText;
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return frac.empty() ? sign + whole : sign + whole + "." + frac;
}

}  // namespace

std::string Str(double v) { return significantText(v, 7, true); }

std::string StrDigits(double v, int digits) { return significantText(v, std::clamp(digits, 1, 17), false); }

std::string Format(double v, std::string_view pattern) {
  if (pattern.empty() || !std::isfinite(v)) return Str(v);

  // Split the pattern into literal prefix, number layout and literal suffix.
  std::size_t i = pattern.find_first_of("0#.");
  if (i == std::string_view::npos) i = pattern.size();
  const std::string_view prefix = pattern.substr(0, i);
  std::string intLayout, fracLayout;
  bool hasPoint = false;
  for (; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '0' || c == '#') {
      (hasPoint ? fracLayout : intLayout) += c;
    } else if (c == ',' && !hasPoint) {
      intLayout += c;
    } else if (c == '.' && !hasPoint) {
      hasPoint = true;
    } else {
      break;
    }
  }
  const std::string_view suffix = pattern.substr(i);

  const bool grouping = intLayout.find(',') != std::string::npos;
  std::size_t minWhole = 0;
  if (const auto firstZero = intLayout.find('0'); firstZero != std::string::npos) {
    minWhole = static_cast<std::size_t>(std::count_if(intLayout.begin() + static_cast<std::ptrdiff_t>(firstZero),
                                                      intLayout.end(), [](char c) { return c != ','; }));
  }
  const std::size_t decimals = fracLayout.size();
  const auto lastFracZero = fracLayout.rfind('0');
  const std::size_t minDecimals = lastFracZero == std::string::npos ? 0 : lastFracZero + 1;

  // Round the shortest decimal text of the value, not its binary value: 2.675 is
  // stored as 2.67499999..., and users expect the 2.675 they see to round up.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
  const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t dot = text.find('.');
  std::string whole(text.substr(0, dot));
  std::string frac(dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1));

  const bool roundUp = frac.size() > decimals && frac[decimals] >= '5';
  frac.resize(decimals, '0');
  if (roundUp) {
    bool carry = true;
    for (auto it = frac.rbegin(); carry && it != frac.rend(); ++it) {
      carry = *it == '9';
      *it = carry ? '0' : static_cast<char>(*it + 1);
    }
    for (auto it = whole.rbegin(); carry && it != whole.rend(); ++it) {
      carry = *it == '9';
      *it = carry ? '0' : static_cast<char>(*it + 1);
    }
    if (carry) whole.insert(whole.begin(), '1');
  }
  whole.erase(0, whole.find_first_not_of('0'));
  const bool isZero = whole.empty() && frac.find_first_not_of('0') == std::string::npos;

  if (whole.size() < minWhole) whole.insert(0, minWhole - whole.size(), '0');
  if (grouping) {
    for (std::size_t k = whole.size(); k > 3; k -= 3) whole.insert(k - 3, 1, ',');
  }
  while (frac.size() > minDecimals && frac.back() == '0') frac.pop_back();

  std::string out;
  if (v < 0 && !isZero) out += '-';
  out += prefix;
  out += whole;
  if (hasPoint) out += '.';
  out += frac;
  out += suffix;
  return out;
}

int32_t ToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(v);
}

// --- Letter case ---------------------------------------------------------------

std::string Uppercase(std::string_view s) { return mapChars(s, upperOf); }

std::string Lowercase(std::string_view s) { return mapChars(s, lowerOf); }

std::string TitleCase(std::string_view s) {
  bool atWordStart = true;
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Char c = decodeAt(s, i);
    const bool space = c.valid && (c.cp == ' ' || (c.cp >= '\t' && c.cp <= '\r'));
    if (!c.valid) {
      out += s[i];
    } else if (space) {
      appendUtf8(out, c.cp);
    } else {
      appendUtf8(out, atWordStart ? upperOf(c.cp) : lowerOf(c.cp));
    }
    atWordStart = space;
    i += c.len;
  }
  return out;
}

int TextCompare(std::string_view a, std::string_view b) {
  // Stray bytes sort after every real character and among themselves by value.
  auto key = [](const Char& c) -> char32_t { return c.valid ? lowerOf(c.cp) : 0x110000 + c.cp; };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const Char ca = decodeAt(a, i);
    const Char cb = decodeAt(b, j);
    const char32_t ka = key(ca), kb = key(cb);
    if (ka != kb) return ka < kb ? -1 : 1;
    i += ca.len;
    j += cb.len;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool TextEquals(std::string_view a, std::string_view b) { return TextCompare(a, b) == 0; }

namespace {

// The plain letters a Latin letter sorts with, in lower case: É with e, ß with ss, Ø with o. A table rather
// than a collation library: names here are Latin text (typed, or read from classic Mac OS files, whose
// accented Mac OS Roman letters all lie in these blocks), and the order must not follow the machine's locale.
struct Fold {
  char32_t first, last;
  const char* plain;
};
// clang-format off
constexpr Fold kFolds[] = {
    {0xC0, 0xC5, "a"}, {0xC6, 0xC6, "ae"}, {0xC7, 0xC7, "c"}, {0xC8, 0xCB, "e"},
    {0xCC, 0xCF, "i"}, {0xD0, 0xD0, "d"}, {0xD1, 0xD1, "n"}, {0xD2, 0xD6, "o"},
    {0xD8, 0xD8, "o"}, {0xD9, 0xDC, "u"}, {0xDD, 0xDD, "y"}, {0xDE, 0xDE, "th"},
    {0xDF, 0xDF, "ss"}, {0xE0, 0xE5, "a"}, {0xE6, 0xE6, "ae"}, {0xE7, 0xE7, "c"},
    {0xE8, 0xEB, "e"}, {0xEC, 0xEF, "i"}, {0xF0, 0xF0, "d"}, {0xF1, 0xF1, "n"},
    {0xF2, 0xF6, "o"}, {0xF8, 0xF8, "o"}, {0xF9, 0xFC, "u"}, {0xFD, 0xFD, "y"},
    {0xFE, 0xFE, "th"}, {0xFF, 0xFF, "y"}, {0x100, 0x105, "a"}, {0x106, 0x10D, "c"},
    {0x10E, 0x111, "d"}, {0x112, 0x11B, "e"}, {0x11C, 0x123, "g"}, {0x124, 0x127, "h"},
    {0x128, 0x131, "i"}, {0x132, 0x133, "ij"}, {0x134, 0x135, "j"}, {0x136, 0x138, "k"},
    {0x139, 0x142, "l"}, {0x143, 0x14B, "n"}, {0x14C, 0x151, "o"}, {0x152, 0x153, "oe"},
    {0x154, 0x159, "r"}, {0x15A, 0x161, "s"}, {0x162, 0x167, "t"}, {0x168, 0x173, "u"},
    {0x174, 0x175, "w"}, {0x176, 0x178, "y"}, {0x179, 0x17E, "z"}, {0x17F, 0x17F, "s"},
    // Accents typed as characters of their own after the letter add nothing.
    {0x300, 0x36F, ""},
};
// clang-format on

// The text as names are ordered at first: letter case and accents gone. Stray bytes sort after every
// real character, as in TextCompare.
std::u32string nameKey(std::string_view s) {
  std::u32string key;
  key.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Char c = decodeAt(s, i);
    i += c.len;
    if (!c.valid) {
      key += static_cast<char32_t>(0x110000 + c.cp);
      continue;
    }
    const Fold* fold = nullptr;
    if (c.cp >= kFolds[0].first)
      for (const Fold& f : kFolds)
        if (c.cp >= f.first && c.cp <= f.last) {
          fold = &f;
          break;
        }
    if (!fold) {
      key += lowerOf(c.cp);
      continue;
    }
    for (const char* p = fold->plain; *p; ++p) key += static_cast<char32_t>(*p);
  }
  return key;
}

}  // namespace

NameKey::NameKey(std::string_view name) : name_(name), plain_(nameKey(name)) {}

int NameKey::compare(const NameKey& other) const {
  const int plain = plain_.compare(other.plain_);
  if (plain != 0) return plain < 0 ? -1 : 1;
  return TextCompare(name_, other.name_);
}

int NameCompare(std::string_view a, std::string_view b) { return NameKey(a).compare(NameKey(b)); }

// --- Pieces of text --------------------------------------------------------------

int Len(std::string_view s) { return clampToInt(countChars(s)); }

std::string Left(std::string_view s, int n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, advance(s, 0, n)));
}

std::string Right(std::string_view s, int n) {
  if (n <= 0) return {};
  const long long skip = countChars(s) - n;
  return std::string(s.substr(skip > 0 ? advance(s, 0, skip) : 0));
}

std::string Mid(std::string_view s, int start) {
  const std::size_t begin = advance(s, 0, static_cast<long long>(std::max(start, 1)) - 1);
  return std::string(s.substr(begin));
}

std::string Mid(std::string_view s, int start, int len) {
  if (len <= 0) return {};
  const std::size_t begin = advance(s, 0, static_cast<long long>(std::max(start, 1)) - 1);
  const std::size_t end = advance(s, begin, len);
  return std::string(s.substr(begin, end - begin));
}

std::size_t CharOffset(std::string_view s, int n) { return advance(s, 0, n); }

std::size_t CharLengthAt(std::string_view s, std::size_t i) { return decodeAt(s, i).len; }

int InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

int InStr(int start, std::string_view s, std::string_view find) {
  if (s.empty()) return 0;
  start = std::max(start, 1);
  const long long skip = static_cast<long long>(start) - 1;
  if (skip >= countChars(s)) return 0;
  if (find.empty()) return start;
  const auto found = findAtBoundary(s, find, advance(s, 0, skip));
  return found ? clampToInt(skip + found->chars + 1) : 0;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string out;
  std::size_t pos = 0;
  while (const auto found = findAtBoundary(s, from, pos)) {
    out.append(s.substr(pos, found->byte - pos));
    out.append(to);
    pos = found->byte + from.size();
  }
  out.append(s.substr(pos));
  return out;
}

std::string LTrim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && isBlank(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

// --- Characters -------------------------------------------------------------------

std::string Chr(int codepoint) {
  if (codepoint < 0 || codepoint > 0x10FFFF) return {};
  if (codepoint >= 0xD800 && codepoint <= 0xDFFF) return {};
  std::string out;
  appendUtf8(out, static_cast<char32_t>(codepoint));
  return out;
}

int Asc(std::string_view s) {
  if (s.empty()) return 0;
  return static_cast<int>(decodeAt(s, 0).cp);
}

std::size_t FindNonAscii(std::string_view s, std::size_t from) {
  std::size_t i = std::min(from, s.size());
  // Thirty-two bytes at a time to the first block that holds such a byte, then within it.
  for (; s.size() - i >= 32; i += 32)
    if (((wordAt(s, i) | wordAt(s, i + 8) | wordAt(s, i + 16) | wordAt(s, i + 24)) & kTopBits) != 0) break;
  return asciiEnd(s, i);
}

bool IsValidUtf8(std::string_view s) {
  bool valid = true;
  walkChars(s, [&valid] { return valid = false; });
  return valid;
}

}  // namespace kv
