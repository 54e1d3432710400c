#include "decimalconversion.h"

#include <fast_float.h>

namespace solver::decimal {

double ReadUnsigned(std::string_view number) noexcept
{
    // fast_float rounds to nearest at any length, to infinity above the range
    // and to zero below it.
    double value = 0.0;
    fast_float::from_chars(number.data(), number.data() + number.size(), value, fast_float::chars_format::general);
    return value;
}

} // namespace solver::decimal
