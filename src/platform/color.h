#pragma once
#include <cstdint>

namespace kv {

// Colours are plain RGB triples; the colour schemes are given in cyan, magenta and yellow, so cmy()
// converts from those.
struct Color {
  std::uint8_t r = 0, g = 0, b = 0;

  static constexpr Color rgb(int red, int green, int blue) {
    return Color{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
  }
  static constexpr Color hex(std::uint32_t v) { return rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }
  // Components 0..1; each channel is 1 minus its component, scaled to 0..255 and rounded.
  static constexpr Color cmy(double cyan, double magenta, double yellow) {
    return rgb(channel(1.0 - cyan), channel(1.0 - magenta), channel(1.0 - yellow));
  }

  constexpr std::uint32_t value() const { return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b; }
  constexpr bool operator==(const Color&) const = default;

 private:
  static constexpr int channel(double v) {
    // The components are decimal fractions (0.9, 0.39 ...) that binary doubles hold only nearly, so a
    // channel that should land on a half step may fall just short; the small nudge rounds it up.
    const double scaled = v * 255.0 + 0.5 + 1e-9;
    return scaled <= 0 ? 0 : scaled >= 255 ? 255 : static_cast<int>(scaled);
  }
};

inline constexpr Color kBlack = Color::rgb(0, 0, 0);
inline constexpr Color kWhite = Color::rgb(255, 255, 255);

}  // namespace kv
