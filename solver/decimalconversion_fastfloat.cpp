#include "decimalconversion.h"

#include <fast_float.h>

#include <cstdio>

namespace solver::decimal {

double ReadUnsigned(std::string_view number) noexcept
{
    // fast_float rounds to nearest at any length, to infinity above the range
    // and to zero below it.
    double value = 0.0;
    fast_float::from_chars(number.data(), number.data() + number.size(), value, fast_float::chars_format::general);
    return value;
}

char* WriteScientific(std::span<char, kScientificBufferSize> buffer, double value, int fractionDigits) noexcept
{
    // musl's printf converts exactly: every digit it writes is the value's own,
    // correctly rounded.
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", fractionDigits, value);
    return buffer.data() + length;
}

} // namespace solver::decimal
