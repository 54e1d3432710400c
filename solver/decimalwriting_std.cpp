/*
 * Writes a value in scientific form at a given precision with std::to_chars, returning the end
 * pointer within the fixed buffer.
 */
#include "decimalconversion.h"

#include <charconv>

namespace solver::decimal {

char* WriteScientific(std::span<char, kScientificBufferSize> buffer, double value, int fractionDigits) noexcept
{
    return std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific,
                         fractionDigits)
        .ptr;
}

} // namespace solver::decimal
