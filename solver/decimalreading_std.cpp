#include "decimalconversion.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace solver::decimal {
namespace {

constexpr std::int64_t kSaturation = std::int64_t{1} << 40;

constexpr bool IsExponentLetter(char c) noexcept { return c == 'e' || c == 'E'; }

// Decimal exponent of the leading non-zero digit of "<digits>[.<digits>]", or
// nothing when every digit is zero.
bool LeadingDigitExponent(std::string_view mantissa, std::int64_t& exponent) noexcept
{
    const std::size_t point = mantissa.find('.');
    const std::size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        if (i == point || mantissa[i] == '0')
            continue;
        exponent = i < integerDigits ? static_cast<std::int64_t>(integerDigits - i) - 1
                                     : -static_cast<std::int64_t>(i - integerDigits);
        return true;
    }
    return false;
}

// The value of the exponent text "e[sign]<digits>", saturated.
std::int64_t ReadExponent(std::string_view exponent) noexcept
{
    std::size_t i = 1;
    const bool negative = exponent[i] == '-';
    if (exponent[i] == '+' || exponent[i] == '-')
        ++i;
    std::int64_t value = 0;
    for (; i < exponent.size(); ++i) {
        if (value < kSaturation)
            value = value * 10 + (exponent[i] - '0');
    }
    return negative ? -value : value;
}

// Whether a number that from_chars found beyond the range lies above it rather
// than below: when its leading non-zero digit stands at 10^0 or higher.
bool AboveTheRange(std::string_view number) noexcept
{
    std::size_t mantissaEnd = 0;
    while (mantissaEnd < number.size() && !IsExponentLetter(number[mantissaEnd]))
        ++mantissaEnd;
    std::int64_t magnitude = 0;
    if (!LeadingDigitExponent(number.substr(0, mantissaEnd), magnitude))
        return false;
    if (mantissaEnd < number.size())
        magnitude += ReadExponent(number.substr(mantissaEnd));
    return magnitude >= 0;
}

} // namespace

UnsignedNumber ReadUnsigned(std::string_view text) noexcept
{
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return {};
    const std::string_view number(text.data(), result.ptr);
    if (result.ec != std::errc::result_out_of_range)
        return {value, number.size()};
    // from_chars leaves the value alone beyond the range; nearest rounding gives
    // infinity above it and zero below it (too small even for a subnormal).
    return {AboveTheRange(number) ? std::numeric_limits<double>::infinity() : 0.0, number.size()};
}

} // namespace solver::decimal
