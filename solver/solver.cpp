#include "solver.h"

#include "decimalconversion.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

// Every product, difference and quotient is rounded to double on its own. The
// x87 unit of 32-bit x86 would keep them in 80 bits and round twice.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double: on 32-bit x86, build with -msse2 -mfpmath=sse");

namespace solver {
namespace {

constexpr std::u16string_view kIncompleteMessage = u"请输入完整数据!";
constexpr std::u16string_view kInfinitelyManyMessage = u"方程组有无穷多组解!";
constexpr std::u16string_view kNoSolutionMessage = u"方程组无解!";
constexpr std::u16string_view kOutOfRangeMessage = u"数据超出范围!";

// The ASCII character that a character of a number stands for. Chinese input
// methods type numbers in other forms: full-width digits, signs, point and E in
// full-width mode; the ideographic full stop for the point in Chinese
// punctuation mode; the ideographic space for a blank. Text pasted from a
// document may carry the minus sign. Every other character outside ASCII stands
// for nothing in a number (0).
constexpr char16_t AsciiOf(char16_t c) noexcept
{
    if (c < 0x80)
        return c;
    if (c >= u'\uFF10' && c <= u'\uFF19') // full-width digits
        return static_cast<char16_t>(u'0' + (c - u'\uFF10'));
    switch (c) {
    case u'\uFF0B': return u'+'; // full-width plus sign
    case u'\uFF0D':              // full-width hyphen-minus
    case u'\u2212': return u'-'; // minus sign
    case u'\uFF0E':              // full-width full stop
    case u'\u3002': return u'.'; // ideographic full stop
    case u'\uFF25': return u'E';
    case u'\uFF45': return u'e';
    case u'\u3000': return u' '; // ideographic space
    default: return 0;
    }
}

// A character as it stands in an ASCII text: itself.
constexpr char16_t AsTyped(char16_t c) noexcept { return c; }

using CharacterMap = char16_t (*)(char16_t) noexcept;

// The stretch of a text that forms a number, as the scanner found it.
struct NumberSpan {
    std::size_t begin = 0; // first character after the sign
    std::size_t end = 0;   // one past the exponent, or past the digits without one
    bool negative = false;
    bool found = false;
    bool asTyped = true; // every character of it is ASCII
};

std::size_t SkipDigits(std::u16string_view text, std::size_t i, CharacterMap map) noexcept
{
    while (i < text.size() && map(text[i]) >= u'0' && map(text[i]) <= u'9')
        ++i;
    return i;
}

// Reads the text through a map of its characters to the ASCII ones they stand
// for; inlined for each map, so that the plain ASCII reading has no lookup.
template <CharacterMap Map>
NumberSpan ScanNumberAs(std::u16string_view text) noexcept
{
    const auto is = [text](std::size_t i, char16_t ascii) { return i < text.size() && Map(text[i]) == ascii; };
    NumberSpan span;
    std::size_t i = 0;
    while (is(i, u' ') || is(i, u'\t'))
        ++i;
    if (is(i, u'+') || is(i, u'-')) {
        span.negative = is(i, u'-');
        ++i;
    }
    span.begin = i;

    std::size_t end = SkipDigits(text, i, Map);
    std::size_t digitCount = end - i;
    if (is(end, u'.')) {
        const std::size_t fractionEnd = SkipDigits(text, end + 1, Map);
        digitCount += fractionEnd - (end + 1);
        if (digitCount > 0)
            end = fractionEnd;
    }
    if (digitCount == 0)
        return span;
    span.found = true;

    if (is(end, u'e') || is(end, u'E')) {
        std::size_t k = end + 1;
        if (is(k, u'+') || is(k, u'-'))
            ++k;
        const std::size_t exponentEnd = SkipDigits(text, k, Map);
        if (exponentEnd > k)
            end = exponentEnd;
    }
    span.end = end;
    return span;
}

// Out of line, so that the reading of ASCII stays short.
[[gnu::noinline]] NumberSpan ScanInputMethodNumber(std::u16string_view text) noexcept
{
    NumberSpan span = ScanNumberAs<AsciiOf>(text);
    span.asTyped = false;
    return span;
}

// Read as typed, every character outside ASCII ends the number. Every
// character before where the number ends was read as ASCII, and the scanner
// looks at most two beyond it (an exponent's letter and sign, or a point and
// a digit where it found no number): where none of those lies outside ASCII,
// reading through AsciiOf would find the same.
NumberSpan ScanNumber(std::u16string_view text) noexcept
{
    const NumberSpan span = ScanNumberAs<AsTyped>(text);
    const std::size_t end = span.found ? span.end : span.begin;
    const auto outsideAscii = [text](std::size_t i) { return i < text.size() && text[i] >= 0x80; };
    if (end == text.size())
        return span;
    const char16_t next = text[end];
    const bool looksFurther = (next | 0x20) == u'e' || next == u'.';
    if (next >= 0x80 || (looksFurther && (outsideAscii(end + 1) || outsideAscii(end + 2))))
        return ScanInputMethodNumber(text);
    return span;
}

// The conversion reads narrow characters: each character of the span narrows
// to the ASCII one it stands for, through the map it was scanned with.
template <CharacterMap Map>
double ConvertNarrowed(std::u16string_view digits, char* narrow) noexcept
{
    for (std::size_t i = 0; i < digits.size(); ++i)
        narrow[i] = static_cast<char>(Map(digits[i]));
    return decimal::ReadUnsigned({narrow, digits.size()});
}

// Long numbers, pasted rather than typed, are narrowed on the heap, out of line
// so that short ones meet neither an allocation nor exception handling.
template <CharacterMap Map>
[[gnu::noinline]] double ConvertLong(std::u16string_view digits) noexcept
{
    std::string narrow;
    try {
        narrow.resize(digits.size());
    } catch (...) {
        return std::numeric_limits<double>::infinity(); // no room to read it: reported as beyond the range
    }
    return ConvertNarrowed<Map>(digits, narrow.data());
}

// The nearest double to the unsigned digits: infinity above the range, zero below.
template <CharacterMap Map>
double ConvertSpan(std::u16string_view digits) noexcept
{
    constexpr std::size_t kShort = 64;
    if (digits.size() > kShort)
        return ConvertLong<Map>(digits);
    std::array<char, kShort> narrow;
    return ConvertNarrowed<Map>(digits, narrow.data());
}

[[gnu::noinline]] double ConvertInputMethodSpan(std::u16string_view digits) noexcept
{
    return ConvertSpan<AsciiOf>(digits);
}

template <typename... Values>
bool AllFinite(Values... values) noexcept
{
    return (std::isfinite(values) && ...);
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
    if (!AllFinite(t, u))
        return OutOfRange();
    return Degenerate(t == u);
}

} // namespace

double ParseCoefficient(std::u16string_view text) noexcept
{
    const NumberSpan span = ScanNumber(text);
    if (!span.found)
        return 0.0;

    const std::u16string_view digits = text.substr(span.begin, span.end - span.begin);
    const double magnitude = span.asTyped ? ConvertSpan<AsTyped>(digits) : ConvertInputMethodSpan(digits);
    return span.negative ? -magnitude : magnitude;
}

std::u16string FormatSolutionValue(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0.0)
        return u" 0";

    // One conversion gives the 15 significant digits rounded to nearest and the
    // decimal exponent after rounding, as "d.ddddddddddddddde+XX"; "%G" lays out
    // those same digits in fixed or exponent form. (A general form would convert
    // twice.)
    constexpr int kDigits = 15;
    std::array<char, decimal::kScientificBufferSize> scientific;
    const char* const end = decimal::WriteScientific(scientific, std::fabs(value), kDigits - 1);
    // The leading digit moved onto the point makes the 15 digits contiguous.
    scientific[1] = scientific[0];
    const char* const digits = scientific.data() + 1;
    int digitCount = kDigits;
    while (digitCount > 1 && digits[digitCount - 1] == '0')
        --digitCount;
    const char* const exponentSign = digits + kDigits + 1; // after the 'e'; 2 or 3 digits follow
    int exponent = 0;
    for (const char* c = exponentSign + 1; c != end; ++c)
        exponent = exponent * 10 + (*c - '0');
    if (*exponentSign == '-')
        exponent = -exponent;

    // At most 22 characters: "-d.ddddddddddddddE-ddd" or "-0.000ddddddddddddddd".
    std::array<char16_t, 32> text;
    char16_t* out = text.data();
    *out++ = value < 0 ? u'-' : u' ';
    if (exponent < -4 || exponent >= kDigits) {
        *out++ = static_cast<char16_t>(digits[0]);
        if (digitCount > 1) {
            *out++ = u'.';
            out = std::copy(digits + 1, digits + digitCount, out);
        }
        *out++ = u'E';
        out = std::copy(exponentSign, end, out); // the sign and at least two digits, as "%G"
    } else if (exponent < 0) {
        *out++ = u'0';
        *out++ = u'.';
        out = std::fill_n(out, -exponent - 1, u'0');
        out = std::copy(digits, digits + digitCount, out);
    } else {
        const int integerDigits = exponent + 1;
        out = std::copy(digits, digits + std::min(integerDigits, digitCount), out);
        if (integerDigits > digitCount)
            out = std::fill_n(out, integerDigits - digitCount, u'0');
        if (digitCount > integerDigits) {
            *out++ = u'.';
            out = std::copy(digits + integerDigits, digits + digitCount, out);
        }
    }
    return std::u16string(text.data(), out);
}

SolveOutcome SolveSystem(std::u16string_view a1Text, std::u16string_view b1Text, std::u16string_view c1Text,
                         std::u16string_view a2Text, std::u16string_view b2Text, std::u16string_view c2Text)
{
    const bool anyEmpty = a1Text.empty() || b1Text.empty() || c1Text.empty() || a2Text.empty() || b2Text.empty() ||
                          c2Text.empty();
    if (anyEmpty)
        return Incomplete();

    const double a1 = ParseCoefficient(a1Text);
    const double b1 = ParseCoefficient(b1Text);
    const double a2 = ParseCoefficient(a2Text);
    const double b2 = ParseCoefficient(b2Text);
    const double c1 = ParseCoefficient(c1Text);
    const double c2 = ParseCoefficient(c2Text);
    if (!AllFinite(a1, b1, c1, a2, b2, c2))
        return OutOfRange();

    const double p = a2 * b1;
    const double q = a1 * b2;
    if (!AllFinite(p, q))
        return OutOfRange();

    if (p == q) {
        if (a1 == 0.0 && a2 == 0.0)
            return ClassifyYColumn(b1, c1, b2, c2);
        const double r = a1 * c2;
        const double s = a2 * c1;
        if (!AllFinite(r, s))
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

    if (!AllFinite(xNumeratorLeft, xNumeratorRight, xNumerator, xDenominatorLeft, xDenominatorRight, xDenominator, x,
                   yNumeratorLeft, yNumeratorRight, yNumerator, yDenominatorLeft, yDenominatorRight, yDenominator, y))
        return OutOfRange();

    // Built in place, XText before YText.
    return SolveOutcome{.Kind = OutcomeKind::Unique,
                        .MessageText = {},
                        .ClearAfterMessage = false,
                        .X = x,
                        .Y = y,
                        .XText = FormatSolutionValue(x),
                        .YText = FormatSolutionValue(y)};
}

} // namespace solver
