#include "decimalconversion.h"

#include <cstdio>

namespace solver::decimal {

char* WriteScientific(std::span<char, kScientificBufferSize> buffer, double value, int fractionDigits) noexcept
{
    // musl's printf converts exactly: every digit it writes is the value's own,
    // correctly rounded.
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", fractionDigits, value);
    return buffer.data() + length;
}

} // namespace solver::decimal
