// Random systems with integer coefficients from -1000 to 1000, checked against
// exact integer arithmetic. Every product of such coefficients is exact in a
// double, so the solver's kind must be the mathematical one, and X and Y must be
// the correctly rounded quotients of the exact numerators and denominators, with
// the signs of zero that IEEE arithmetic gives the written formulas.
//
// TOVAREL_PROPERTY_CASES and TOVAREL_PROPERTY_SEED override the defaults.

#include "solver_test_support.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>
#include <cstdio>
#include <string>
#include <string_view>

namespace solver_test {
namespace {

using Int = std::int64_t;

// A value of the written formulas in exact integers, with the sign bit that the
// IEEE double of it carries, which for zero is not a property of the integer.
struct Exact {
    Int value = 0;
    bool signBit = false;
};

Exact FromCoefficient(Int value) { return {value, value < 0}; }

Exact Multiply(Exact a, Exact b) { return {a.value * b.value, a.signBit != b.signBit}; }

Exact Subtract(Exact a, Exact b)
{
    const Int difference = a.value - b.value;
    if (difference != 0)
        return {difference, difference < 0};
    // x - x is +0 when rounding to nearest; only -0 - +0 is -0.
    return {0, a.signBit && !b.signBit && a.value == 0};
}

// The rank of a 2x2 or 2x3 integer matrix given by its rows, from its minors.
int Rank(std::array<Int, 3> row1, std::array<Int, 3> row2, std::size_t columns)
{
    bool anyEntry = false;
    bool anyMinor = false;
    for (std::size_t i = 0; i < columns; ++i) {
        anyEntry = anyEntry || row1[i] != 0 || row2[i] != 0;
        for (std::size_t j = i + 1; j < columns; ++j)
            anyMinor = anyMinor || row1[i] * row2[j] != row1[j] * row2[i];
    }
    return anyMinor ? 2 : anyEntry ? 1 : 0;
}

// The kind that linear algebra gives: a unique solution when the coefficient
// matrix has full rank, solutions when the augmented matrix has no greater rank.
OutcomeKind MathematicalKind(Int a1, Int b1, Int c1, Int a2, Int b2, Int c2)
{
    const int coefficientRank = Rank({a1, b1, 0}, {a2, b2, 0}, 2);
    if (coefficientRank == 2)
        return OutcomeKind::Unique;
    return Rank({a1, b1, c1}, {a2, b2, c2}, 3) == coefficientRank ? OutcomeKind::InfinitelyMany
                                                                  : OutcomeKind::NoSolution;
}

// The double nearest to n / d (ties to even) for 0 < n, d < 2^31, by long
// division in integers: 53 quotient bits from 1 <= n / d < 2, then the next bit
// and whether any remainder is left decide the rounding.
double NearestQuotient(Int n, Int d)
{
    int exponent = 0;
    for (; n >= 2 * d; d *= 2)
        ++exponent;
    for (; n < d; n *= 2)
        --exponent;
    Int significand = 0;
    for (int bit = 0; bit < 53; ++bit, n *= 2) {
        significand = significand * 2 + (n >= d ? 1 : 0);
        if (n >= d)
            n -= d;
    }
    // What remains, in units of the last bit, is n / (2d): above a half rounds
    // up, a half to even.
    if (n > d || (n == d && (significand & 1) != 0))
        ++significand; // 2^53 at most, still exact
    return std::ldexp(static_cast<double>(significand), exponent - 52);
}

// Whether `quotient` is the double nearest to n / d (ties to even), with the sign
// of zero of the IEEE quotient for n = 0.
::testing::AssertionResult IsCorrectlyRoundedQuotient(Exact n, Exact d, double quotient)
{
    if (n.value == 0) {
        if (quotient == 0.0 && std::signbit(quotient) == (n.signBit != d.signBit))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << HexFloat(quotient) << " for the zero quotient " << (n.signBit ? "-" : "+")
                                             << "0 / " << d.value;
    }
    const double magnitude = NearestQuotient(n.value < 0 ? -n.value : n.value, d.value < 0 ? -d.value : d.value);
    const double nearest = (n.value < 0) != (d.value < 0) ? -magnitude : magnitude;
    if (Bits(quotient) == Bits(nearest))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << HexFloat(quotient) << " is not " << HexFloat(nearest) << ", the nearest double to "
                                         << n.value << " / " << d.value;
}

struct RandomSystem {
    std::array<Int, 6> values; // a1, b1, c1, a2, b2, c2
};

// Uniform systems are almost never degenerate, so a share of them is built to
// be: small coefficients, proportional rows, a missing X column.
class SystemSource {
public:
    explicit SystemSource(std::uint64_t seed) : random_(seed) {}

    RandomSystem Next()
    {
        switch (Pick(0, 9)) {
        case 0: case 1: case 2: case 3: return Uniform(1000);
        case 4: case 5: return Uniform(3);
        case 6: case 7: return ProportionalRows();
        case 8: return WithoutXColumn();
        default: return WithZeros();
        }
    }

private:
    Int Pick(Int low, Int high) { return std::uniform_int_distribution<Int>(low, high)(random_); }

    RandomSystem Uniform(Int bound)
    {
        RandomSystem s{};
        for (Int& v : s.values)
            v = Pick(-bound, bound);
        return s;
    }

    RandomSystem ProportionalRows()
    {
        // (a2, b2) = k (a1, b1); c2 = k c1 for a consistent system, else anything.
        const Int a = Pick(-30, 30), b = Pick(-30, 30), c = Pick(-30, 30), k = Pick(-30, 30);
        const Int c2 = Pick(0, 1) ? k * c : Pick(-1000, 1000);
        RandomSystem s{{a, b, c, k * a, k * b, c2}};
        if (Pick(0, 1)) // the multiple in the first row instead
            s = RandomSystem{{s.values[3], s.values[4], s.values[5], s.values[0], s.values[1], s.values[2]}};
        return s;
    }

    RandomSystem WithoutXColumn()
    {
        RandomSystem s = Pick(0, 1) ? Uniform(4) : ProportionalRows();
        s.values[0] = 0;
        s.values[3] = 0;
        return s;
    }

    RandomSystem WithZeros()
    {
        RandomSystem s = Uniform(1000);
        for (Int& v : s.values) {
            if (Pick(0, 2) == 0)
                v = 0;
        }
        return s;
    }

    std::mt19937_64 random_;
};

// An ASCII number as a Chinese input method types it in full-width mode, with
// 。 for the point and − (U+2212) for the minus sign where `punctuation` asks
// for Chinese punctuation, and the ideographic space for a blank.
std::u16string FullWidth(std::string_view ascii, bool punctuation)
{
    std::u16string typed;
    for (const char c : ascii) {
        if (c >= '0' && c <= '9')
            typed += static_cast<char16_t>(u'\uFF10' + (c - '0'));
        else if (c == '.')
            typed += punctuation ? u'\u3002' : u'\uFF0E';
        else if (c == '-')
            typed += punctuation ? u'\u2212' : u'\uFF0D';
        else if (c == '+')
            typed += u'\uFF0B';
        else if (c == 'e' || c == 'E')
            typed += static_cast<char16_t>(c == 'e' ? u'\uFF45' : u'\uFF25');
        else if (c == ' ')
            typed += u'\u3000';
        else
            typed += static_cast<char16_t>(c);
    }
    return typed;
}

// The coefficient as the user might type it; each spelling reads as the integer.
std::u16string Spell(Int value, int style)
{
    const std::string digits = std::to_string(value);
    switch (style) {
    case 1: return Widen(value >= 0 ? "+" + digits : digits);
    case 2: return Widen(" \t" + digits);
    case 3: return Widen(digits + ".0");
    case 4: return Widen(digits + "e0");
    case 5: return Widen(digits + "0e-1");
    case 6: return FullWidth(" " + digits, false);
    case 7: return FullWidth(digits + "0.0e-1", true);
    default: return Widen(digits);
    }
}

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

void CheckSystem(const RandomSystem& system, std::mt19937_64& spelling, std::map<OutcomeKind, int>& kinds)
{
    const auto [a1, b1, c1, a2, b2, c2] = system.values;
    std::array<std::u16string, 6> texts;
    for (std::size_t i = 0; i < 6; ++i)
        texts[i] = Spell(system.values[i], static_cast<int>(spelling() % 8));
    const Fields fields = {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
    SCOPED_TRACE(Describe(fields));

    const SolveOutcome outcome = Solve(fields);
    const OutcomeKind expected = MathematicalKind(a1, b1, c1, a2, b2, c2);
    ++kinds[expected];
    if (expected != OutcomeKind::Unique) {
        ExpectMessageOutcome(outcome, expected);
        return;
    }
    ASSERT_EQ(outcome.Kind, OutcomeKind::Unique);

    const auto A1 = FromCoefficient(a1), B1 = FromCoefficient(b1), C1 = FromCoefficient(c1);
    const auto A2 = FromCoefficient(a2), B2 = FromCoefficient(b2), C2 = FromCoefficient(c2);
    // X = (c1 b2 - b1 c2) / (a1 b2 - b1 a2), Y = (c1 a2 - a1 c2) / (b1 a2 - a1 b2)
    const Exact xNumerator = Subtract(Multiply(C1, B2), Multiply(B1, C2));
    const Exact xDenominator = Subtract(Multiply(A1, B2), Multiply(B1, A2));
    const Exact yNumerator = Subtract(Multiply(C1, A2), Multiply(A1, C2));
    const Exact yDenominator = Subtract(Multiply(B1, A2), Multiply(A1, B2));
    EXPECT_TRUE(IsCorrectlyRoundedQuotient(xNumerator, xDenominator, outcome.X)) << "X";
    EXPECT_TRUE(IsCorrectlyRoundedQuotient(yNumerator, yDenominator, outcome.Y)) << "Y";
    EXPECT_TRUE(outcome.MessageText.empty());
    EXPECT_FALSE(outcome.ClearAfterMessage);
    EXPECT_EQ(outcome.XText, CFormatReference(outcome.X));
    EXPECT_EQ(outcome.YText, CFormatReference(outcome.Y));
}

// Each character of an ASCII text in its full-width form with the given
// chance, so that one number mixes the forms anywhere.
std::u16string MixedWidth(std::string_view ascii, bool punctuation, double chance, std::mt19937_64& random)
{
    std::u16string typed;
    for (const char c : ascii) {
        const bool wide = std::uniform_real_distribution<double>(0.0, 1.0)(random) < chance;
        typed += wide ? FullWidth(std::string_view(&c, 1), punctuation) : Widen(std::string(1, c));
    }
    return typed;
}

// What may stand before and after a number: blanks, up to past the length of
// a typed number, and the starts of a longer number.
constexpr std::array<std::string_view, 4> kLeads = {"", " ", "\t  ", "                                                  "};
constexpr std::array<std::string_view, 10> kTails = {"", "e", "E+", "e-", ".", ".5", "e5", "x", "7", ",5"};

// Random doubles written out with 1 to 25 significant digits, in both
// notations, between blanks and the starts of a longer number: with full-width
// characters anywhere, each text reads as the same bits as its ASCII twin,
// which the tables check for correct rounding.
TEST(Property, NumbersWithFullWidthCharactersAnywhereReadAsTheirAsciiTwins)
{
    const std::uint64_t seed = FromEnvironment("TOVAREL_PROPERTY_SEED", 20240517);
    const std::uint64_t cases = FromEnvironment("TOVAREL_PROPERTY_CASES", 5000);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed + 2);
    const auto pick = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    for (std::uint64_t i = 0; i < cases && !HasFailure(); ++i) {
        const double value = FromBits(random());
        if (!std::isfinite(value))
            continue;
        const int digits = static_cast<int>(random() % 25) + 1;
        std::array<char, 64> number;
        std::snprintf(number.data(), number.size(), random() % 2 ? "%.*e" : "%.*g", digits - 1, value);
        const std::string ascii = std::string(kLeads[pick(kLeads.size())]) + number.data() +
                                  std::string(kTails[pick(kTails.size())]);
        const bool punctuation = random() % 2;
        const double chance = std::array{1.0, 0.5, 0.1}[pick(3)];
        const std::u16string typed = MixedWidth(ascii, punctuation, chance, random);
        SCOPED_TRACE("\"" + ascii + "\" typed as " + ::testing::PrintToString(typed));
        EXPECT_PRED_FORMAT2(SameBits, solver::ParseCoefficient(typed), solver::ParseCoefficient(Widen(ascii)));
    }
}

TEST(Property, RandomIntegerSystemsAgreeWithExactArithmetic)
{
    const std::uint64_t seed = FromEnvironment("TOVAREL_PROPERTY_SEED", 20240517);
    const std::uint64_t cases = FromEnvironment("TOVAREL_PROPERTY_CASES", 5000);
    SCOPED_TRACE("seed " + std::to_string(seed));

    SystemSource source(seed);
    std::mt19937_64 spelling(seed + 1);
    std::map<OutcomeKind, int> kinds;
    for (std::uint64_t i = 0; i < cases && !HasFailure(); ++i)
        CheckSystem(source.Next(), spelling, kinds);

    // Every kind must have been tried often enough to mean something.
    if (cases >= 1000) {
        for (const OutcomeKind kind : {OutcomeKind::Unique, OutcomeKind::InfinitelyMany, OutcomeKind::NoSolution})
            EXPECT_GE(kinds[kind], static_cast<int>(cases / 20)) << ::testing::PrintToString(kind);
    }
}

TEST(Property, TheExactReferenceItselfKnowsTheWorkedSystems)
{
    // The reference is checked on its own, on systems whose answers are known.
    EXPECT_EQ(MathematicalKind(1, 1, 3, 1, -1, 1), OutcomeKind::Unique);
    EXPECT_EQ(MathematicalKind(1, 2, 3, 2, 4, 6), OutcomeKind::InfinitelyMany);
    EXPECT_EQ(MathematicalKind(1, 2, 3, 2, 4, 7), OutcomeKind::NoSolution);
    EXPECT_EQ(MathematicalKind(0, 1, 1, 0, 1, 2), OutcomeKind::NoSolution);
    EXPECT_EQ(MathematicalKind(0, 0, 5, 0, 0, 0), OutcomeKind::NoSolution);
    EXPECT_EQ(MathematicalKind(0, 0, 0, 0, 2, 4), OutcomeKind::InfinitelyMany);
    EXPECT_EQ(MathematicalKind(0, 0, 0, 0, 0, 0), OutcomeKind::InfinitelyMany);

    EXPECT_TRUE(IsCorrectlyRoundedQuotient({1, false}, {3, false}, 0x1.5555555555555p-2));
    EXPECT_FALSE(IsCorrectlyRoundedQuotient({1, false}, {3, false}, 0x1.5555555555556p-2));
    EXPECT_FALSE(IsCorrectlyRoundedQuotient({1, false}, {3, false}, 0x1.5555555555554p-2));
    EXPECT_TRUE(IsCorrectlyRoundedQuotient({-2, true}, {3, false}, -0x1.5555555555555p-1));
    EXPECT_TRUE(IsCorrectlyRoundedQuotient({4, false}, {-2, true}, -2.0));
    EXPECT_FALSE(IsCorrectlyRoundedQuotient({4, false}, {2, false}, -2.0));
    EXPECT_TRUE(IsCorrectlyRoundedQuotient({0, false}, {-1, true}, -0.0));
    EXPECT_FALSE(IsCorrectlyRoundedQuotient({0, false}, {-1, true}, 0.0));
    EXPECT_TRUE(IsCorrectlyRoundedQuotient({0, true}, {-1, true}, 0.0));
    EXPECT_EQ(Subtract({0, true}, {0, false}).signBit, true);
    EXPECT_EQ(Subtract({0, false}, {0, true}).signBit, false);
    EXPECT_EQ(Subtract({5, false}, {5, false}).signBit, false);
}

} // namespace
} // namespace solver_test
