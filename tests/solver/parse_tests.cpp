// ParseCoefficient: what it reads, what ends a number, and the nearest double
// for every number it reads, however long, large or small.

#include "solver_test_support.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace solver_test {
namespace {

struct ParseCase {
    std::u16string_view text;
    double expected;
};

void ExpectParses(std::initializer_list<ParseCase> cases)
{
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.text)));
        EXPECT_PRED_FORMAT2(SameBits, solver::ParseCoefficient(c.text), c.expected);
    }
}

void ExpectParsesAscii(std::string_view text, double expected)
{
    SCOPED_TRACE(text.size() > 80 ? std::string(text.substr(0, 40)) + "... (" + std::to_string(text.size()) +
                                        " characters)"
                                  : std::string(text));
    EXPECT_PRED_FORMAT2(SameBits, solver::ParseCoefficient(Widen(text)), expected);
}

TEST(ParseCoefficient, ReadsTheNumberAtTheStartOfTheText)
{
    ExpectParses({
        {u"3", 3.0},
        {u"3.0", 3.0},
        {u"+3", 3.0},
        {u"3abc", 3.0},
        {u" 3", 3.0},
        {u".5", 0.5},
        {u"5.", 5.0},
        {u"00000.5", 0.5},
        {u"-2.25", -0x1.2p+1},
        {u"0.1", 0x1.999999999999ap-4},
        {u"1,5", 1.0},
        {u"1.2.3", 0x1.3333333333333p+0},
        {u"1..5", 1.0},
        {u"12-3", 12.0},
        {u"7+", 7.0},
    });
}

TEST(ParseCoefficient, ReadsZeroWhenTheTextDoesNotStartWithANumber)
{
    ExpectParses({
        {u"", 0.0},
        {u"abc", 0.0},
        {u"-", 0.0},
        {u"+", 0.0},
        {u".", 0.0},
        {u"-.", 0.0},
        {u"   ", 0.0},
        {u"\t", 0.0},
        {u"e5", 0.0},
        {u".e5", 0.0},
        {u"-abc", 0.0},
        {u"x1", 0.0},
    });
}

TEST(ParseCoefficient, SkipsBlanksTabsAndIdeographicSpacesOnly)
{
    ExpectParses({
        {u"  \t 3", 3.0},
        {u"\t\t-3", -3.0},
        {u"\u30003", 3.0}, // ideographic space
        {u"\u3000 \t\u3000-3", -3.0},
        {u"\n3", 0.0},
        {u"\r3", 0.0},
        {u"\v3", 0.0},
        {u"\f3", 0.0},
        {u"\u00A03", 0.0}, // no-break space
        {u"\u20033", 0.0}, // em space
        {u"\uFEFF3", 0.0}, // byte order mark
    });
}

// Chinese input methods type numbers in full-width mode as full-width digits,
// signs, point and E, and in Chinese punctuation mode with 。 for the point;
// documents carry the minus sign U+2212. Each reads as its ASCII twin, bit for
// bit, alone or mixed with ASCII in one number.
TEST(ParseCoefficient, ReadsNumbersAsChineseInputMethodsTypeThem)
{
    const struct {
        std::u16string_view typed;
        std::u16string_view ascii;
    } twins[] = {
        {u"\uFF10\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18\uFF19", u"0123456789"},
        {u"\uFF11\uFF12\uFF0E\uFF15", u"12.5"},                 // １２．５
        {u"\uFF0D\uFF13", u"-3"},                               // －３
        {u"\uFF0B\uFF13", u"+3"},                               // ＋３
        {u"\u22123", u"-3"},                                    // minus sign
        {u"1\u30025", u"1.5"},                                  // 1。5
        {u"\u3002\uFF15", u".5"},                               // 。５
        {u"\uFF11\uFF25\uFF0D\uFF11\uFF16\uFF10", u"1E-160"},   // １Ｅ－１６０
        {u"\uFF12\uFF45\uFF0B\uFF13", u"2e+3"},                 // ２ｅ＋３
        {u"1e\u22122", u"1e-2"},
        {u"1\uFF452", u"1e2"},
        {u"1e\uFF12", u"1e2"},
        {u"\uFF11.5", u"1.5"},                                  // １.5
        {u"-\uFF10.\uFF11\u30021", u"-0.1"},                    // a second point ends it
        {u"\u3000\uFF0D\uFF10", u"-0"},                         // a zero keeps its sign
        {u"\uFF10\uFF0E\uFF11", u"0.1"},
        {u"\uFF11\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10\uFF10"
         u"\uFF10\uFF10\uFF10\uFF10\uFF11",
         u"100000000000000000001"},
        {u"\uFF11\uFF25\uFF14\uFF10\uFF10", u"1E400"},          // beyond the range
        {u"\uFF11\uFF0C\uFF15", u"1,5"},                        // a full-width comma ends it
        {u"\uFF13\uFF41\uFF42\uFF43", u"3abc"},                 // so do full-width letters
        {u"\uFF11\uFF45", u"1e"},                               // an exponent without digits is no part of it
        // Read as ASCII up to a character outside it, then read again.
        {u".\uFF11", u".1"},
        {u"-.\uFF15", u"-.5"},
        {u"1.\uFF12", u"1.2"},
        {u"1\u3002", u"1."},
        {u"1E+\uFF12", u"1E+2"},
        {u"12\uFF13", u"123"},
        {u"1e\uFF0D", u"1e-"},
    };
    for (const auto& twin : twins) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(twin.typed)));
        EXPECT_PRED_FORMAT2(SameBits, solver::ParseCoefficient(twin.typed), solver::ParseCoefficient(twin.ascii));
    }
    // Texts that hold no number in either form.
    ExpectParses({
        {u"\uFF41\uFF42\uFF43", 0.0},  // ａｂｃ
        {u"\uFF0D", 0.0},              // a lone sign
        {u"\u2212", 0.0},
        {u"\uFF0B", 0.0},
        {u"\uFF0E", 0.0},              // a lone point
        {u"\u3002", 0.0},
        {u"\uFF0D\u3002", 0.0},
        {u"\uFF25\uFF15", 0.0},        // an exponent without a mantissa
        {u"\u3000", 0.0},
        {u"\uFF0D\uFF0D\uFF15", 0.0},
        {u"\uFF0D\u3000\uFF15", 0.0},  // no blank between the sign and the digits
    });
    // And a long one, as pasted: 800 full-width digits round as their ASCII twin.
    const std::u16string fullWidth = u"\uFF11\u3002" + std::u16string(797, u'\uFF10') + u"\uFF11";
    const std::u16string ascii = u"1." + std::u16string(797, u'0') + u"1";
    EXPECT_PRED_FORMAT2(SameBits, solver::ParseCoefficient(fullWidth), solver::ParseCoefficient(ascii));
}

TEST(ParseCoefficient, ReadsDecimalDigitsOnlyWithoutPrefixesOrGrouping)
{
    ExpectParses({
        {u"\u0665", 0.0},        // Arabic-Indic 5
        {u"1\u0662", 1.0},
        {u"\uFF11\u0662", 1.0},  // full-width 1, Arabic-Indic 2
        {u"0x10", 0.0},
        {u"0X1A", 0.0},
        {u"\uFF10\uFF58\uFF11\uFF10", 0.0}, // ０ｘ１０
        {u"0b11", 0.0},
        {u"010", 10.0},          // no octal
        {u"0010.5", 10.5},
        {u"1 000", 1.0},
        {u"1\u3000000", 1.0},    // an ideographic space ends the number too
        {u"1_000", 1.0},
        {u"1'000", 1.0},
        {u"- 5", 0.0},
        {u"+ 5", 0.0},
        {u"-\t5", 0.0},
        {u"--5", 0.0},
        {u"+-5", 0.0},
        {u"\u2013" u"5", 0.0},   // en dash
        {u"\uFE635", 0.0},       // small hyphen-minus
    });
}

TEST(ParseCoefficient, ReadsAnExponentOnlyWithDigitsAfterEOrLowerCaseE)
{
    ExpectParses({
        {u"1e2", 100.0},
        {u"1E2", 100.0},
        {u"1e+2", 100.0},
        {u"1e-2", 0x1.47ae147ae147bp-7},
        {u"1.5e-3", 0x1.89374bc6a7efap-10},
        {u"123456.789e-3", 0x1.edd3c07ee0b0bp+6},
        {u".5e1", 5.0},
        {u"5.e1", 50.0},
        {u"-.5e-1", -0x1.999999999999ap-5},
        {u"1e0010", 1e10},
        {u"1e2.5", 100.0},
        {u"1e2e3", 100.0},
        {u"1d2", 1.0},
        {u"1D2", 1.0},
        {u"1f2", 1.0},
        {u"1e", 1.0},
        {u"1E", 1.0},
        {u"1e+", 1.0},
        {u"1e-", 1.0},
        {u"1e-x", 1.0},
        {u"1e 2", 1.0},
        {u"1e++2", 1.0},
    });
}

TEST(ParseCoefficient, KeepsTheSignOfAZero)
{
    ExpectParses({
        {u"-0", -0.0},
        {u"-0.0", -0.0},
        {u"-.0", -0.0},
        {u"-0.", -0.0},
        {u"-0e10", -0.0},
        {u"-0x5", -0.0},
        {u"-0,5", -0.0},
        {u" \t-0", -0.0},
        {u"-000", -0.0},
        {u"0", 0.0},
        {u"+0", 0.0},
        {u"0e-10", 0.0},
    });
}

TEST(ParseCoefficient, GivesInfinityBeyondTheRangeAndZeroBelowIt)
{
    ExpectParses({
        {u"1e400", kInf},
        {u"-1e400", -kInf},
        {u"1E309", kInf},
        {u"100e307", kInf},
        {u"0.0000000001e319", kInf},
        {u"1e99999999999999999999", kInf},
        {u"-1e+99999999999999999999", -kInf},
        {u"1e-400", 0.0},
        {u"-1e-400", -0.0},
        {u"1e-325", 0.0},
        {u"0.001e-321", 0.0},
        {u"10000e-328", 0.0},
        {u"1e-99999999999999999999", 0.0},
        {u"-1e-99999999999999999999", -0.0},
        {u"0e400", 0.0},
        {u"-0e400", -0.0},
        {u"0.0e99999999999999999999", 0.0},
    });
}

TEST(ParseCoefficient, RoundsToTheNearestSubnormal)
{
    ExpectParses({
        {u"4.9e-324", kMinSubnormal},
        {u"5e-324", kMinSubnormal},
        {u"3e-324", kMinSubnormal},
        {u"-3e-324", -kMinSubnormal},
        {u"2.4703282292062328e-324", kMinSubnormal}, // just above half the smallest subnormal
        {u"2.4703282292062327e-324", 0.0},           // just below it
        {u"-2.4703282292062327e-324", -0.0},
        {u"7.4109846876186982e-324", 0x0.0000000000002p-1022},
        {u"7.4109846876186981e-324", 0x0.0000000000001p-1022},
        {u"1.5e-323", 0x0.0000000000003p-1022},
        {u"1e-320", 0x0.00000000007e8p-1022},
        {u"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {u"2.2250738585072012e-308", 0x1p-1022},
    });
}

TEST(ParseCoefficient, RoundsAtTheTopOfTheRange)
{
    ExpectParses({
        {u"1.7976931348623157e308", kMaxDouble},
        {u"1.7976931348623158e308", kMaxDouble}, // below the halfway point to 2^1024
        {u"1.7976931348623159e308", kInf},       // above it
        {u"-1.7976931348623159e308", -kInf},
    });
    ExpectParsesAscii("17976931348623157" + std::string(292, '0'), kMaxDouble);
    ExpectParsesAscii("17976931348623159" + std::string(292, '0'), kInf);
    ExpectParsesAscii("0.17976931348623157e309", kMaxDouble);
}

// Decimal digits of base^exponent times the factors, computed exactly: the
// halfway points between neighbouring doubles, written out in full.
std::string ExactDecimal(std::uint32_t base, int exponent, std::initializer_list<std::uint32_t> factors = {})
{
    std::vector<std::uint32_t> digits{1}; // least significant first
    const auto multiply = [&digits](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& digit : digits) {
            const std::uint64_t product = std::uint64_t{digit} * factor + carry;
            digit = static_cast<std::uint32_t>(product % 10);
            carry = product / 10;
        }
        for (; carry > 0; carry /= 10)
            digits.push_back(static_cast<std::uint32_t>(carry % 10));
    };
    for (int i = 0; i < exponent; ++i)
        multiply(base);
    for (const std::uint32_t factor : factors)
        multiply(factor);
    std::string text;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        text += static_cast<char>('0' + *it);
    return text;
}

// The same integer digits with `padding` more digits: a little above and a
// little below the value, by one unit in the last of them.
std::string PadAbove(const std::string& digits, int padding)
{
    return digits + std::string(static_cast<std::size_t>(padding - 1), '0') + '1';
}

std::string PadBelow(std::string digits, int padding)
{
    std::size_t i = digits.size();
    while (digits[--i] == '0')
        digits[i] = '9';
    --digits[i];
    return digits + std::string(static_cast<std::size_t>(padding), '9');
}

std::string WithExponent(const std::string& digits, int exponent)
{
    return digits + "e" + std::to_string(exponent);
}

TEST(ParseCoefficient, RoundsHalfwayPointsToEvenAndDecidesOnTheLastDigit)
{
    // Each halfway point also padded with 200 more digits, a little above and a
    // little below it.
    constexpr int kPadding = 200;
    const auto above = [](const std::string& digits, int exponent) {
        return WithExponent(PadAbove(digits, kPadding), exponent - kPadding);
    };
    const auto below = [](const std::string& digits, int exponent) {
        return WithExponent(PadBelow(digits, kPadding), exponent - kPadding);
    };

    // 2^-1075, halfway between +0 and the smallest subnormal: 5^1075 * 10^-1075.
    const std::string halfSubnormal = ExactDecimal(5, 1075);
    ExpectParsesAscii(WithExponent(halfSubnormal, -1075), 0.0);
    ExpectParsesAscii("-" + WithExponent(halfSubnormal, -1075), -0.0);
    ExpectParsesAscii(above(halfSubnormal, -1075), kMinSubnormal);
    ExpectParsesAscii(below(halfSubnormal, -1075), 0.0);

    // 3 * 2^-1075, halfway between one and two smallest subnormals.
    const std::string threeHalves = ExactDecimal(5, 1075, {3});
    ExpectParsesAscii(WithExponent(threeHalves, -1075), 0x0.0000000000002p-1022);
    ExpectParsesAscii(below(threeHalves, -1075), kMinSubnormal);

    // 2^1024 - 2^970, halfway between the largest double and 2^1024, which is
    // where the rounding goes: the largest double has an odd significand.
    const std::string halfBeyondMax = ExactDecimal(2, 970, {(1u << 27) - 1, (1u << 27) + 1});
    ExpectParsesAscii(halfBeyondMax, kInf);
    ExpectParsesAscii("-" + halfBeyondMax, -kInf);
    ExpectParsesAscii(above(halfBeyondMax, 0), kInf);
    ExpectParsesAscii(below(halfBeyondMax, 0), kMaxDouble);
    ExpectParsesAscii(PadBelow(halfBeyondMax, 1) + "e-1", kMaxDouble);
}

TEST(ParseCoefficient, RoundsAShortNumberTimesAPowerOfTenOnce)
{
    // Sixteen digits times 10^5 to 10^9: the exact products need more than 64
    // bits, and a product rounded first to the x87 unit's 64 bits, then to 53,
    // lands one unit away from these.
    ExpectParses({
        {u"7091431314788835e5", 0x1.338ab4070797dp+69},
        {u"7389474860498631e6", 0x1.9095906a81fc1p+72},
        {u"6782663774974020e7", 0x1.cb9c75f70ebb9p+75},
        {u"2000539000311759e8", 0x1.52e78c991aec9p+77},
        {u"1855043112857907e9", 0x1.88d216b1d0a07p+80},
        {u"709143131478883500000", 0x1.338ab4070797dp+69},
    });
}

TEST(ParseCoefficient, RoundsEightHundredDigitTextsByTheirLastDigit)
{
    // 1 + 2^-53 lies halfway between 1 and the next double; 1 + 3 * 2^-53 halfway
    // between the next two, where the tie goes up to the even significand.
    const std::string halfAboveOne = "1.00000000000000011102230246251565404236316680908203125";
    const std::string threeHalvesAboveOne = "1.000000000000000333066907387546962127089500427246093750";
    const int padding = 800 - static_cast<int>(halfAboveOne.size() - 1);

    ExpectParsesAscii(halfAboveOne, 1.0);
    ExpectParsesAscii(halfAboveOne + std::string(static_cast<std::size_t>(padding), '0'), 1.0);
    ExpectParsesAscii(PadAbove(halfAboveOne, padding), 0x1.0000000000001p+0);
    ExpectParsesAscii(PadBelow(halfAboveOne, padding), 1.0);
    ExpectParsesAscii("-" + PadAbove(halfAboveOne, padding), -0x1.0000000000001p+0);
    ExpectParsesAscii(threeHalvesAboveOne, 0x1.0000000000002p+0);
    ExpectParsesAscii(PadBelow(threeHalvesAboveOne, padding), 0x1.0000000000001p+0);
    ExpectParsesAscii(PadAbove(threeHalvesAboveOne, padding) + "abc", 0x1.0000000000002p+0);
}

TEST(ParseCoefficient, FindsTheMagnitudeOfLongMantissas)
{
    // The leading digit decides overflow against underflow, wherever it stands.
    const std::string zeros(1000, '0');
    ExpectParsesAscii("0." + zeros + "1e1400", kInf);       // 1e399
    ExpectParsesAscii("0." + zeros + "1e1300", 1e299);
    ExpectParsesAscii("0." + zeros + "1e1001", 1.0);
    ExpectParsesAscii("-0." + zeros + "1e1400", -kInf);
    ExpectParsesAscii("1" + zeros + "e-1400", 0.0);          // 1e-400
    ExpectParsesAscii("-1" + zeros + "e-1400", -0.0);
    ExpectParsesAscii("1" + zeros + "e-1300", 1e-300);
    ExpectParsesAscii(zeros + "1" + zeros + "e-1000", 1.0);
    ExpectParsesAscii(zeros + "." + zeros + "e99999", 0.0);
    ExpectParsesAscii("-" + zeros + "." + zeros + "e99999", -0.0);
}

TEST(ParseCoefficient, ReadsNumbersOfAnyLengthAroundTheShortTextBuffer)
{
    for (std::size_t length = 60; length <= 70; ++length) {
        ExpectParsesAscii(std::string(length - 2, '0') + ".5", 0.5);
        ExpectParsesAscii("-" + std::string(length - 2, '0') + ".5", -0.5);
        ExpectParsesAscii("0." + std::string(length - 3, '0') + "1e" + std::to_string(length - 2), 1.0);
    }
}

} // namespace
} // namespace solver_test
