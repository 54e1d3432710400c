#pragma once

// The equation solver: turns the six coefficient texts of the window into the
// outcome of one solve attempt for
//
//     a1 * X + b1 * Y = c1
//     a2 * X + b2 * Y = c2
//
// Contract, for all three functions:
// - Texts are UTF-16, exactly as the window's fields hold them. Nothing is trimmed
//   but what ParseCoefficient skips itself.
// - Numbers are IEEE 754 doubles. Every product, difference and quotient is one
//   operation rounded to nearest; equality tests are exact (+0 == -0), there is no
//   tolerance anywhere, and subnormal results are kept.
// - Both conversions use "." as the decimal point and ignore the C and C++ locales.
// - Nothing throws, nothing keeps state: the same six texts give the same
//   outcome. An outcome holds its texts in place, so making one allocates nothing.

#include <array>
#include <cstddef>
#include <string_view>

namespace solver {

enum class OutcomeKind { Incomplete, InfinitelyMany, NoSolution, Unique, OutOfRange };

// The display text of a value, held in place. FormatSolutionValue writes it.
class DisplayText {
public:
    // The longest display text: "-d.ddddddddddddddE-ddd" or "-0.000ddddddddddddddd".
    static constexpr std::size_t kCapacity = 22;

    constexpr std::u16string_view view() const noexcept { return {m_characters.data(), m_size}; }
    constexpr operator std::u16string_view() const noexcept { return view(); }
    constexpr bool empty() const noexcept { return m_size == 0; }

    friend constexpr bool operator==(const DisplayText& a, const DisplayText& b) noexcept
    {
        return a.view() == b.view();
    }
    friend constexpr bool operator==(const DisplayText& a, std::u16string_view b) noexcept { return a.view() == b; }

private:
    friend DisplayText FormatSolutionValue(double value) noexcept;

    std::array<char16_t, kCapacity> m_characters{};
    std::size_t m_size = 0;
};

struct SolveOutcome {
    OutcomeKind Kind = OutcomeKind::Incomplete;
    std::u16string_view MessageText; // the prompt of the message box, a constant; empty for Unique
    bool ClearAfterMessage = false;  // true for InfinitelyMany and NoSolution
    double X = 0.0;                  // the solution for Unique; +0 for every other kind
    double Y = 0.0;
    DisplayText XText;               // FormatSolutionValue(X) for Unique; empty otherwise
    DisplayText YText;
};

// Reads a decimal number from the start of the text, after any blanks and tabs:
// an optional sign, digits with at most one ".", and an optional exponent (E or
// e, optional sign, at least one digit). Whatever follows is ignored; a text
// that does not start with a number reads as +0.
// Each character may also be typed as Chinese input methods type it, and one
// number may mix the forms: the full-width digits ０-９, ＋, －, ．, Ｅ and ｅ;
// the ideographic full stop 。 for the point; the minus sign U+2212 for "-";
// the ideographic space U+3000 for a blank. Any other character, "," and the
// full-width letters included, ends the number.
// The result is the correctly rounded nearest double of the number read, however
// many digits it has: beyond the double range it is +-infinity, below it the
// nearest subnormal or a zero of the number's sign ("-0" reads as -0).
double ParseCoefficient(std::u16string_view text) noexcept;

// Writes a value as C's "%.15G" would, in the C locale: 15 significant digits
// rounded to nearest, fixed notation for decimal exponents -4 to 14, otherwise
// d.dddE+XX; no trailing zeros and no trailing point. Negative values start with
// "-", all others with one blank where the sign would stand; a zero of either
// sign is " 0". Infinity and NaN have no display text: the result is empty.
DisplayText FormatSolutionValue(double value) noexcept;

// One solve attempt. Incomplete when any text is empty (a text of blanks is
// filled and reads as 0); OutOfRange when a coefficient, or any product,
// difference or quotient computed on the way to the answer, is not finite;
// otherwise InfinitelyMany, NoSolution or Unique by exact comparisons, with X and
// Y by Cramer's rule.
SolveOutcome SolveSystem(std::u16string_view a1Text, std::u16string_view b1Text, std::u16string_view c1Text,
                         std::u16string_view a2Text, std::u16string_view b2Text, std::u16string_view c2Text) noexcept;

} // namespace solver
