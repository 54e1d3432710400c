// Texts nobody types but anybody can paste: megabytes of digits or blanks, a
// million-digit exponent, broken UTF-16, control and direction characters,
// emoji. Each reads as a number or as 0 and the solve gives an outcome at once.

#include "solver_test_support.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace solver_test {
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr std::size_t kTenMegabytes = 10 * kMegabyte;
constexpr std::size_t kMillion = 1000 * 1000;

std::u16string Repeat(std::u16string_view piece, std::size_t count)
{
    std::u16string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::u16string Digits(char16_t digit, std::size_t count) { return std::u16string(count, digit); }

void ExpectParse(const std::u16string& text, double expected)
{
    SCOPED_TRACE(Describe({text, u"", u"", u"", u"", u""}));
    EXPECT_PRED_FORMAT2(SameBits, solver::ParseCoefficient(text), expected);
}

const Fields kSimpleSystem = {u"1", u"1", u"3", u"1", u"-1", u"1"};

// A run of digits past the double range: +infinity, out of range for the solve.
TEST(HostileInput, TenMegabytesOfDigitsAreOutOfRange)
{
    const std::u16string ones = Digits(u'1', kTenMegabytes);
    ExpectParse(ones, kInf);
    ExpectMessageOutcome(Solve(WithField(kSimpleSystem, 5, ones)), OutcomeKind::OutOfRange);
}

TEST(HostileInput, TenMegabytesOfZerosReadAsZero)
{
    const std::u16string zeros = Digits(u'0', kTenMegabytes);
    ExpectParse(u"-" + zeros, -0.0);
    ExpectUniqueOutcome(Solve(WithField(kSimpleSystem, 0, zeros)), 4.0, 3.0, u" 4", u" 3");
}

TEST(HostileInput, TenMegabytesOfFractionDigitsRoundToNearest)
{
    ExpectParse(u"0." + Digits(u'9', kTenMegabytes), 1.0);
    ExpectParse(u"1." + Digits(u'0', kTenMegabytes) + u"1", 1.0);
}

TEST(HostileInput, AMegabyteOfDigitsInEveryPlace)
{
    const std::u16string ones = Digits(u'1', kMegabyte);
    const std::u16string zeros = Digits(u'0', kMegabyte);
    ExpectParse(u"-" + ones, -kInf);
    ExpectParse(zeros + u"7", 7.0);
    ExpectParse(u"0." + zeros + u"1e1048578", 10.0);
    ExpectParse(u"." + Digits(u'3', kMegabyte), 0x1.5555555555555p-2);
    ExpectParse(ones + u"e-1048570", 0x1.b2071c71c71c7p+16); // 111111.111...
    ExpectMessageOutcome(Solve(WithField(kSimpleSystem, 0, ones)), OutcomeKind::OutOfRange);
}

TEST(HostileInput, AHundredThousandBlanksBeforeANumber)
{
    const std::u16string blanks = Digits(u' ', 100000);
    ExpectParse(blanks + u"42", 42.0);
    ExpectParse(Repeat(u" \t", 50000) + u"-7.5", -7.5);
    ExpectParse(blanks, 0.0);
    ExpectParse(blanks + u"\u3000" + u"42", 42.0);
    ExpectParse(Repeat(u"\u3000", 100000) + u"\uFF0D\uFF14\uFF12", -42.0);
    ExpectParse(blanks + u"\u00A0" + u"42", 0.0); // a no-break space is no blank

    const std::u16string blanksThenTwo = blanks + u"2";
    ExpectUniqueOutcome(Solve({blanksThenTwo, u"3", u"8", u"1", u"-1", u"-1"}), 1.0, 2.0, u" 1", u" 2");
    ExpectMessageOutcome(Solve({blanks, blanks, blanks, blanks, blanks, blanks}), OutcomeKind::InfinitelyMany);
}

TEST(HostileInput, AMillionDigitExponent)
{
    const std::u16string nines = Digits(u'9', kMillion);
    const std::u16string zeros = Digits(u'0', kMillion);
    ExpectParse(u"1e" + nines, kInf);
    ExpectParse(u"1e+" + nines, kInf);
    ExpectParse(u"-1e" + nines, -kInf);
    ExpectParse(u"1e-" + nines, 0.0);
    ExpectParse(u"-1e-" + nines, -0.0);
    ExpectParse(u"0e" + nines, 0.0);
    ExpectParse(u"-0e" + nines, -0.0);
    ExpectParse(u"1e" + zeros, 1.0);
    ExpectParse(u"1e" + zeros + u"2", 100.0);
    ExpectParse(u"1e-" + zeros + u"2", 0x1.47ae147ae147bp-7);
    ExpectParse(u"0.00001e" + zeros + u"5", 1.0);

    const std::u16string huge = u"1e" + nines;
    const std::u16string tiny = u"1e-" + nines;
    ExpectMessageOutcome(Solve(WithField(kSimpleSystem, 4, huge)), OutcomeKind::OutOfRange);
    ExpectUniqueOutcome(Solve(WithField(kSimpleSystem, 0, tiny)), 4.0, 3.0, u" 4", u" 3");
}

TEST(HostileInput, BrokenUtf16AndControlCharactersEndTheNumber)
{
    const char16_t highSurrogate = 0xD800;
    const char16_t lowSurrogate = 0xDC00;
    const struct {
        std::u16string text;
        double expected;
    } cases[] = {
        {std::u16string{highSurrogate}, 0.0},
        {std::u16string{lowSurrogate}, 0.0},
        {std::u16string{highSurrogate, u'5'}, 0.0},
        {std::u16string{u'5', highSurrogate}, 5.0},
        {std::u16string{u'5', lowSurrogate, u'5'}, 5.0},
        {std::u16string{u'-', lowSurrogate, u'5'}, 0.0},
        {std::u16string{u'1', u'.', highSurrogate, u'5'}, 1.0},
        {std::u16string{u'1', u'e', lowSurrogate, u'5'}, 1.0},
        {std::u16string(u"\0" u"5", 2), 0.0},
        {std::u16string(u"5\0" u"7", 3), 5.0},
        {u"\x01" u"5", 0.0},
        {u"\x1B[31m5", 0.0},
        {u"5\x7F", 5.0},
        {u"\r\n5", 0.0},
        {u"5\r\n", 5.0},
        {u"\u200F5", 0.0},           // right-to-left mark
        {u"5\u200F", 5.0},
        {u"\u202E21", 0.0},          // right-to-left override
        {u"-\u200E5", 0.0},          // left-to-right mark after the sign
        {u"\u200B5", 0.0},           // zero-width space
        {u"\U0001F600", 0.0},        // emoji, a surrogate pair
        {u"5\U0001F600", 5.0},
        {u"\U0001F600" u"5", 0.0},
        {u"1.5\U0001F4A9e3", 1.5},
        {u"1e3\U0001F4A9", 1000.0},
        {u"\uFFFD", 0.0},            // replacement character
        {u"\uFFFF5", 0.0},
    };
    for (const auto& c : cases)
        ExpectParse(c.text, c.expected);

    const std::u16string_view emoji = u"\U0001F600";
    ExpectMessageOutcome(Solve({emoji, emoji, emoji, emoji, emoji, emoji}), OutcomeKind::InfinitelyMany);
    // c1 reads as 0: x + y = 0, x - y = 1
    const std::u16string loneSurrogate{highSurrogate};
    ExpectUniqueOutcome(Solve(WithField(kSimpleSystem, 2, loneSurrogate)), 0.5, -0.5, u" 0.5", u"-0.5");
    ExpectUniqueOutcome(Solve(WithField(kSimpleSystem, 2, emoji)), 0.5, -0.5, u" 0.5", u"-0.5");
}

} // namespace
} // namespace solver_test
