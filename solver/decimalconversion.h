#pragma once

// The two conversions between decimal text and double that the solver builds
// on, correctly rounded at any length and blind to the locale. The build picks
// each one's implementation:
//   reading: the standard library's from_chars (libstdc++ on Linux and 64-bit
//     Windows); fast_float where the library has none (libc++ in the browser)
//     or where it was built for the x87 unit (libstdc++ for 32-bit Windows),
//     whose from_chars rounds some numbers twice;
//   writing: the standard library's to_chars, or where it has none the C
//     library's printf, exact in musl, the browser build's C library.

#include <cstddef>
#include <span>
#include <string_view>

namespace solver::decimal {

struct UnsignedNumber {
    double value = 0.0;
    std::size_t length = 0; // the characters read; 0 when the text holds no number
};

// The longest unsigned decimal number at the start of an ASCII text that starts
// with a digit or a ".": digits with at most one "." that hold at least one
// digit, then optionally "e" or "E", an optional sign and digits. Its value is
// the double nearest to it: beyond the double range infinity, below it zero.
UnsignedNumber ReadUnsigned(std::string_view text) noexcept;

inline constexpr std::size_t kScientificBufferSize = 32;

// A positive finite value in scientific form, rounded to nearest with
// fractionDigits digits after the point, as C's "%.*e" writes it: "d.ddde+XX",
// the exponent's sign and at least two digits. Returns one past the last
// character written.
char* WriteScientific(std::span<char, kScientificBufferSize> buffer, double value, int fractionDigits) noexcept;

} // namespace solver::decimal
