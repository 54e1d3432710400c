#include "decimalconversion.h"

#include <fast_float.h>

namespace solver::decimal {

UnsignedNumber ReadUnsigned(std::string_view text) noexcept
{
    // fast_float rounds to nearest at any length, to infinity above the range
    // and to zero below it; newer versions also report those two as out of range.
    double value = 0.0;
    const auto result =
        fast_float::from_chars(text.data(), text.data() + text.size(), value, fast_float::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return {};
    return {value, static_cast<std::size_t>(result.ptr - text.data())};
}

} // namespace solver::decimal
