// FormatSolutionValue: C's "%.15G" with a blank where a plus sign would stand,
// zero of either sign as " 0", and no text for infinity or NaN.

#include "solver_test_support.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>

namespace solver_test {
namespace {

struct FormatCase {
    double value;
    std::u16string_view expected;
};

void ExpectFormats(std::initializer_list<FormatCase> cases)
{
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(HexFloat(c.value));
        EXPECT_EQ(solver::FormatSolutionValue(c.value), c.expected);
    }
}

TEST(FormatSolutionValue, WritesSmallValuesInFixedNotation)
{
    ExpectFormats({
        {2.0, u" 2"},
        {100.0, u" 100"},
        {2.5, u" 2.5"},
        {-1.5, u"-1.5"},
        {-3.0, u"-3"},
        {0.5, u" 0.5"},
        {-0.5, u"-0.5"},
        {0x1.5555555555555p-2, u" 0.333333333333333"}, // 1/3
        {0x1.999999999999ap-4, u" 0.1"},
        {0x1.3333333333334p-2, u" 0.3"},                // 0.1 + 0.2
        {123.456, u" 123.456"},
        {0x1.02e85be180b74p-13, u" 0.000123456789012346"},
        {0x1.674e79c5fe51fp+43, u" 12345678901234.6"},
        {0x1.c12218377de66p+46, u" 123456789012346"},
    });
}

TEST(FormatSolutionValue, WritesZeroOfEitherSignAsBlankAndZero)
{
    ExpectFormats({
        {0.0, u" 0"},
        {-0.0, u" 0"},
    });
}

TEST(FormatSolutionValue, SwitchesNotationAtTheRoundedDecimalExponent)
{
    ExpectFormats({
        // exponent -4 is fixed, -5 is not, after rounding to 15 digits
        {0.0001, u" 0.0001"},
        {0x1.a36e2eb1c4329p-14, u" 0.0001"},            // 9.999999999999995e-05 rounds up to 1E-04
        {0x1.a36e2eb1c42e3p-14, u" 9.9999999999999E-05"},
        {0.00001, u" 1E-05"},
        {-0.00001234, u"-1.234E-05"},
        // exponent 14 is fixed, 15 is not, after rounding to 15 digits
        {1e14, u" 100000000000000"},
        {0x1.6bcc41e8ffffap+46, u" 99999999999999.9"},
        {0x1.6bcc41e8ffffdp+46, u" 100000000000000"},   // 99999999999999.95 rounds up
        {999999999999999.0, u" 999999999999999"},
        {0x1.c6bf52633fffbp+49, u" 999999999999999"},   // 999999999999999.4
        {0x1.c6bf52633ffffp+49, u" 1E+15"},              // 999999999999999.9 rounds up to 1E+15
        {1e15, u" 1E+15"},
        {-1e15, u"-1E+15"},
        {0x1.b69b4ba630f35p+56, u" 1.23456789012346E+17"},
    });
}

TEST(FormatSolutionValue, RoundsTiesInTheSixteenthDigitToEven)
{
    ExpectFormats({
        {100000000000000.5, u" 100000000000000"},
        {100000000000001.5, u" 100000000000002"},
        {-100000000000000.5, u"-100000000000000"},
    });
}

TEST(FormatSolutionValue, WritesExtremeMagnitudesWithTheirFullExponent)
{
    ExpectFormats({
        {kMaxDouble, u" 1.79769313486232E+308"},
        {-kMaxDouble, u"-1.79769313486232E+308"},
        {0x1p-1022, u" 2.2250738585072E-308"},
        {kMinSubnormal, u" 4.94065645841247E-324"},
        {-kMinSubnormal, u"-4.94065645841247E-324"},
        {0x0.0000000000003p-1022, u" 1.48219693752374E-323"},
        {1e-100, u" 1E-100"},
        {1.5e300, u" 1.5E+300"},
        {1e100, u" 1E+100"},
    });
}

TEST(FormatSolutionValue, GivesNoTextForInfinityOrNaN)
{
    ExpectFormats({
        {kInf, u""},
        {-kInf, u""},
        {std::numeric_limits<double>::quiet_NaN(), u""},
        {-std::numeric_limits<double>::quiet_NaN(), u""},
        {std::numeric_limits<double>::signaling_NaN(), u""},
    });
}

class FormatAgainstC : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        saved_ = current ? current : "C";
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

    static void ExpectSameAsC(double value)
    {
        if (!std::isfinite(value))
            return;
        const std::u16string actual(solver::FormatSolutionValue(value).view());
        const std::u16string expected = CFormatReference(value);
        if (actual != expected)
            ADD_FAILURE() << HexFloat(value) << ": " << ::testing::PrintToString(actual) << " instead of "
                          << ::testing::PrintToString(expected);
    }

private:
    std::string saved_;
};

constexpr int kRandomCases = 4000;

TEST_F(FormatAgainstC, AgreesOnRandomBitPatterns)
{
    std::mt19937_64 random(20240501);
    for (int i = 0; i < kRandomCases; ++i)
        ExpectSameAsC(FromBits(random()));
}

TEST_F(FormatAgainstC, AgreesOnRandomValuesAroundTheFixedNotationRange)
{
    // Random bit patterns seldom have a binary exponent where fixed notation is
    // used; these have one from 2^-20 to 2^56.
    std::mt19937_64 random(20240502);
    std::uniform_int_distribution<int> exponent(-20, 56);
    std::uniform_int_distribution<std::uint64_t> significand(0, (std::uint64_t{1} << 52) - 1);
    for (int i = 0; i < kRandomCases; ++i) {
        const double value = std::ldexp(1.0 + std::ldexp(static_cast<double>(significand(random)), -52),
                                        exponent(random));
        ExpectSameAsC(i % 2 ? value : -value);
    }
}

TEST_F(FormatAgainstC, AgreesNextToRoundingBoundaries)
{
    // Values that are decimal round numbers, or just short of them, at every
    // decimal exponent, and their neighbouring doubles: where a 9 rounds up into
    // a new digit and the notation may change.
    std::mt19937_64 random(20240503);
    std::uniform_int_distribution<int> digits(1, 15);
    for (int exponent = -330; exponent <= 310; ++exponent) {
        const int count = digits(random);
        const std::string nines(static_cast<std::size_t>(count), '9');
        for (const std::string& text : {"1e" + std::to_string(exponent), "5e" + std::to_string(exponent),
                                        "0." + nines + "5e" + std::to_string(exponent),
                                        "0." + nines + "4999e" + std::to_string(exponent)}) {
            const double value = std::strtod(text.c_str(), nullptr);
            ExpectSameAsC(value);
            ExpectSameAsC(std::nextafter(value, 0.0));
            ExpectSameAsC(std::nextafter(value, kInf));
        }
    }
}

} // namespace
} // namespace solver_test
