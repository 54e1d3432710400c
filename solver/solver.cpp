#include "solver.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace solver {
namespace {

constexpr std::u16string_view kIncompleteMessage = u"请输入完整数据!";
constexpr std::u16string_view kInfinitelyManyMessage = u"方程组有无穷多组解!";
constexpr std::u16string_view kNoSolutionMessage = u"方程组无解!";
constexpr std::u16string_view kOutOfRangeMessage = u"数据超出范围!";

constexpr bool IsDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }

// The stretch of a text that forms a number, as the scanner found it.
struct NumberSpan {
    std::size_t begin = 0;     // first character after the sign
    std::size_t end = 0;       // one past the last character of the number
    bool negative = false;
    bool found = false;
    // Decimal exponent of the leading non-zero digit, saturated; meaningful only
    // when hasNonZeroDigit. Tells an overflow from an underflow.
    std::int64_t magnitude = 0;
    bool hasNonZeroDigit = false;
};

constexpr std::int64_t kSaturation = std::int64_t{1} << 40;

std::size_t SkipDigits(std::u16string_view text, std::size_t i) noexcept
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// Decimal exponent of the leading non-zero digit of the mantissa text
// "<digits>[.<digits>]", or nothing when every digit is zero.
bool LeadingDigitExponent(std::u16string_view mantissa, std::int64_t& exponent) noexcept
{
    const std::size_t point = mantissa.find(u'.');
    const std::size_t integerDigits = point == std::u16string_view::npos ? mantissa.size() : point;
    for (std::size_t i = 0; i < mantissa.size(); ++i) {
        if (i == point || mantissa[i] == u'0')
            continue;
        exponent = i < integerDigits ? static_cast<std::int64_t>(integerDigits - i) - 1
                                     : -static_cast<std::int64_t>(i - integerDigits);
        return true;
    }
    return false;
}

std::int64_t ReadExponent(std::u16string_view digits, bool negative) noexcept
{
    std::int64_t value = 0;
    for (const char16_t c : digits) {
        if (value < kSaturation)
            value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

NumberSpan ScanNumber(std::u16string_view text) noexcept
{
    NumberSpan span;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        span.negative = text[i] == u'-';
        ++i;
    }
    span.begin = i;

    std::size_t end = SkipDigits(text, i);
    std::size_t digitCount = end - i;
    if (end < text.size() && text[end] == u'.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        digitCount += fractionEnd - (end + 1);
        if (digitCount > 0)
            end = fractionEnd;
    }
    if (digitCount == 0)
        return span;
    span.found = true;
    span.hasNonZeroDigit = LeadingDigitExponent(text.substr(i, end - i), span.magnitude);

    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        std::size_t k = end + 1;
        const bool negativeExponent = k < text.size() && text[k] == u'-';
        if (k < text.size() && (text[k] == u'+' || text[k] == u'-'))
            ++k;
        const std::size_t exponentEnd = SkipDigits(text, k);
        if (exponentEnd > k) {
            span.magnitude += ReadExponent(text.substr(k, exponentEnd - k), negativeExponent);
            end = exponentEnd;
        }
    }
    span.end = end;
    return span;
}

// from_chars reads narrow characters; the span holds ASCII only, so each UTF-16
// unit narrows to itself. Short numbers stay on the stack.
double ConvertSpan(std::u16string_view digits, bool& outOfRange) noexcept
{
    std::array<char, 64> small{};
    std::string large;
    char* first = small.data();
    if (digits.size() > small.size()) {
        try {
            large.resize(digits.size());
        } catch (...) {
            outOfRange = true;
            return 0.0;
        }
        first = large.data();
    }
    for (std::size_t i = 0; i < digits.size(); ++i)
        first[i] = static_cast<char>(digits[i]);

    double value = 0.0;
    const auto result = std::from_chars(first, first + digits.size(), value, std::chars_format::general);
    outOfRange = result.ec == std::errc::result_out_of_range;
    return value;
}

bool AllFinite(std::initializer_list<double> values) noexcept
{
    for (const double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

SolveOutcome MessageOutcome(OutcomeKind kind, std::u16string_view message, bool clearAfterMessage)
{
    SolveOutcome outcome;
    outcome.Kind = kind;
    outcome.MessageText = message;
    outcome.ClearAfterMessage = clearAfterMessage;
    return outcome;
}

SolveOutcome Incomplete() { return MessageOutcome(OutcomeKind::Incomplete, kIncompleteMessage, false); }
SolveOutcome OutOfRange() { return MessageOutcome(OutcomeKind::OutOfRange, kOutOfRangeMessage, false); }
SolveOutcome Degenerate(bool consistent)
{
    return consistent ? MessageOutcome(OutcomeKind::InfinitelyMany, kInfinitelyManyMessage, true)
                      : MessageOutcome(OutcomeKind::NoSolution, kNoSolutionMessage, true);
}

// a1 = a2 = 0: the system is b1 Y = c1, b2 Y = c2, which has solutions exactly
// when the Y column is consistent.
SolveOutcome ClassifyYColumn(double b1, double c1, double b2, double c2)
{
    if (b1 == 0.0 && b2 == 0.0)
        return Degenerate(c1 == 0.0 && c2 == 0.0);
    const double t = b1 * c2;
    const double u = b2 * c1;
    if (!AllFinite({t, u}))
        return OutOfRange();
    return Degenerate(t == u);
}

} // namespace

double ParseCoefficient(std::u16string_view text) noexcept
{
    const NumberSpan span = ScanNumber(text);
    if (!span.found)
        return 0.0;

    bool outOfRange = false;
    double magnitude = ConvertSpan(text.substr(span.begin, span.end - span.begin), outOfRange);
    if (outOfRange) {
        // Nearest rounding of a number beyond the range is infinity; of one below
        // it (too small even for a subnormal) it is zero.
        magnitude = span.hasNonZeroDigit && span.magnitude >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return span.negative ? -magnitude : magnitude;
}

std::u16string FormatSolutionValue(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0.0)
        return u" 0";

    // One conversion gives the 15 rounded significant digits and the exponent
    // after rounding; "%G" lays out those same digits, in fixed or exponent form.
    constexpr int kDigits = 15;
    std::array<char, 40> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::scientific, kDigits - 1);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = scientific.find('e');

    std::string digits;
    digits.reserve(kDigits);
    digits += scientific[0];
    digits += scientific.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    int exponent = 0;
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + scientific.size(),
                    exponent);

    std::u16string text;
    text.reserve(24);
    text += value < 0 ? u'-' : u' ';
    const auto append = [&text](std::string_view ascii) {
        for (const char c : ascii)
            text += static_cast<char16_t>(c);
    };

    if (exponent < -4 || exponent >= kDigits) {
        text += static_cast<char16_t>(digits[0]);
        if (digits.size() > 1) {
            text += u'.';
            append(std::string_view(digits).substr(1));
        }
        text += u'E';
        text += exponent < 0 ? u'-' : u'+';
        const int absolute = exponent < 0 ? -exponent : exponent;
        if (absolute < 10)
            text += u'0';
        append(std::to_string(absolute));
    } else if (exponent < 0) {
        append("0.");
        text.append(static_cast<std::size_t>(-exponent - 1), u'0');
        append(digits);
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            append(digits);
            text.append(integerDigits - digits.size(), u'0');
        } else {
            append(std::string_view(digits).substr(0, integerDigits));
            text += u'.';
            append(std::string_view(digits).substr(integerDigits));
        }
    }
    return text;
}

SolveOutcome SolveSystem(std::u16string_view a1Text, std::u16string_view b1Text, std::u16string_view c1Text,
                         std::u16string_view a2Text, std::u16string_view b2Text, std::u16string_view c2Text)
{
    const bool anyEmpty = a1Text.empty() | b1Text.empty() | c1Text.empty() | a2Text.empty() | b2Text.empty() |
                          c2Text.empty();
    if (anyEmpty)
        return Incomplete();

    const double a1 = ParseCoefficient(a1Text);
    const double b1 = ParseCoefficient(b1Text);
    const double a2 = ParseCoefficient(a2Text);
    const double b2 = ParseCoefficient(b2Text);
    const double c1 = ParseCoefficient(c1Text);
    const double c2 = ParseCoefficient(c2Text);
    if (!AllFinite({a1, b1, c1, a2, b2, c2}))
        return OutOfRange();

    const double p = a2 * b1;
    const double q = a1 * b2;
    if (!AllFinite({p, q}))
        return OutOfRange();

    if (p == q) {
        if (a1 == 0.0 && a2 == 0.0)
            return ClassifyYColumn(b1, c1, b2, c2);
        const double r = a1 * c2;
        const double s = a2 * c1;
        if (!AllFinite({r, s}))
            return OutOfRange();
        return Degenerate(r == s);
    }

    // Cramer's rule in exactly this form. Y keeps its own numerator and
    // denominator, the negatives of the usual ones: they decide the sign of a zero Y.
    const double xNumeratorLeft = c1 * b2;
    const double xNumeratorRight = b1 * c2;
    const double xNumerator = xNumeratorLeft - xNumeratorRight;
    const double xDenominatorLeft = a1 * b2;
    const double xDenominatorRight = b1 * a2;
    const double xDenominator = xDenominatorLeft - xDenominatorRight;
    const double x = xNumerator / xDenominator;

    const double yNumeratorLeft = c1 * a2;
    const double yNumeratorRight = a1 * c2;
    const double yNumerator = yNumeratorLeft - yNumeratorRight;
    const double yDenominatorLeft = b1 * a2;
    const double yDenominatorRight = a1 * b2;
    const double yDenominator = yDenominatorLeft - yDenominatorRight;
    const double y = yNumerator / yDenominator;

    if (!AllFinite({xNumeratorLeft, xNumeratorRight, xNumerator, xDenominatorLeft, xDenominatorRight, xDenominator,
                    x, yNumeratorLeft, yNumeratorRight, yNumerator, yDenominatorLeft, yDenominatorRight,
                    yDenominator, y}))
        return OutOfRange();

    SolveOutcome outcome;
    outcome.Kind = OutcomeKind::Unique;
    outcome.X = x;
    outcome.Y = y;
    outcome.XText = FormatSolutionValue(x);
    outcome.YText = FormatSolutionValue(y);
    return outcome;
}

} // namespace solver
