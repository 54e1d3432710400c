#include "solver.h"

#include "decimalconversion.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <string_view>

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

// Writes each character of the text as the ASCII one it stands for; those
// that stand for none become NUL, which ends a number as they do. For a typed
// text, narrowing it all costs less than finding where its number may end
// (NarrowNumberCharacters), which only long texts need.
void Narrow(std::u16string_view text, char* narrow) noexcept
{
    for (std::size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<char>(AsciiOf(text[i]));
}

// The characters that a number may hold, in ASCII: any other ends it, and the
// reading never looks beyond that one.
constexpr std::array<bool, 0x80> kNumberCharacters = [] {
    std::array<bool, 0x80> table{};
    for (const char c : std::string_view("0123456789+-.Ee \t"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// Narrows the text's leading characters that may belong to a number; returns
// how many.
std::size_t NarrowNumberCharacters(std::u16string_view text, char* narrow) noexcept
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t ascii = AsciiOf(text[i]);
        if (ascii >= 0x80 || !kNumberCharacters[ascii])
            return i;
        narrow[i] = static_cast<char>(ascii);
    }
    return text.size();
}

// The number at the start of an ASCII text: blanks, a sign, an unsigned number.
double ReadNarrowed(std::string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // from_chars would also read a second sign, "inf" and "nan".
    const bool startsNumber = i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.');
    if (!startsNumber)
        return 0.0;
    const decimal::UnsignedNumber number = decimal::ReadUnsigned(text.substr(i));
    if (number.length == 0)
        return 0.0; // a point without digits: no number, and no sign of a zero
    return negative ? -number.value : number.value;
}

// Typed numbers are short; longer texts, pasted, are narrowed on the heap, out
// of line so that short ones meet no allocation.
constexpr std::size_t kShortText = 64;

[[gnu::noinline]] double ParseLongText(std::u16string_view text) noexcept
{
    const std::unique_ptr<char[]> narrow(new (std::nothrow) char[text.size()]);
    if (!narrow)
        return std::numeric_limits<double>::infinity(); // no room to read it: reported as beyond the range
    return ReadNarrowed({narrow.get(), NarrowNumberCharacters(text, narrow.get())});
}

template <typename... Values>
bool AllFinite(Values... values) noexcept
{
    return (std::isfinite(values) && ...);
}

SolveOutcome MessageOutcome(OutcomeKind kind, std::u16string_view message, bool clearAfterMessage) noexcept
{
    SolveOutcome outcome;
    outcome.Kind = kind;
    outcome.MessageText = message;
    outcome.ClearAfterMessage = clearAfterMessage;
    return outcome;
}

SolveOutcome Incomplete() noexcept { return MessageOutcome(OutcomeKind::Incomplete, kIncompleteMessage, false); }
SolveOutcome OutOfRange() noexcept { return MessageOutcome(OutcomeKind::OutOfRange, kOutOfRangeMessage, false); }
SolveOutcome Degenerate(bool consistent) noexcept
{
    return consistent ? MessageOutcome(OutcomeKind::InfinitelyMany, kInfinitelyManyMessage, true)
                      : MessageOutcome(OutcomeKind::NoSolution, kNoSolutionMessage, true);
}

// a1 = a2 = 0: the system is b1 Y = c1, b2 Y = c2, which has solutions exactly
// when the Y column is consistent.
SolveOutcome ClassifyYColumn(double b1, double c1, double b2, double c2) noexcept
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
    if (text.size() > kShortText)
        return ParseLongText(text);
    std::array<char, kShortText> narrow;
    Narrow(text, narrow.data());
    return ReadNarrowed({narrow.data(), text.size()});
}

DisplayText FormatSolutionValue(double value) noexcept
{
    DisplayText text;
    if (!std::isfinite(value))
        return text;
    char16_t* out = text.m_characters.data();
    *out++ = value < 0 ? u'-' : u' ';
    if (value == 0.0) {
        *out++ = u'0';
        text.m_size = 2; // a zero of either sign
        return text;
    }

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
    text.m_size = static_cast<std::size_t>(out - text.m_characters.data());
    return text;
}

SolveOutcome SolveSystem(std::u16string_view a1Text, std::u16string_view b1Text, std::u16string_view c1Text,
                         std::u16string_view a2Text, std::u16string_view b2Text, std::u16string_view c2Text) noexcept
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
