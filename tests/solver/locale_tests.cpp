// Both conversions use "." whatever the C and C++ locales say: under a locale
// with a decimal comma, every outcome is the same as under the C locale.

#include "solver_test_support.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

namespace solver_test {
namespace {

constexpr const char* kCommaLocale = "de_DE.UTF-8";

const std::vector<Fields> kSystems = {
    {u"0.1", u"0.3", u"1", u"0.3", u"0.9", u"3"},
    {u"1.5", u"0", u"3", u"0", u"2.5", u"5"},
    {u"0.5", u"0", u"0.25", u"0", u"1", u"0.1"},
    {u"3", u"0", u"1", u"0", u"7", u"2"},
    {u"1,5", u"0", u"3,5", u"0", u"2,5", u"5"},
    {u"1e-160", u"0", u"1", u"0", u"1e-160", u"1"},
    {u"1", u"0", u"1e20", u"0", u"1", u"-1e-7"},
    {u"1", u"2", u"3", u"2", u"4", u"6"},
    {u"1", u"2", u"3", u"2", u"4", u"7"},
    {u"1e400", u"1", u"1", u"1", u"1", u"1"},
};

class UnderCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        savedCLocale_ = current ? current : "C";
        savedCppLocale_ = std::locale();
#ifdef __MINGW32__
        GTEST_SKIP() << "mingw's libstdc++ has only the \"C\" locale; cannot test locale independence";
#endif
#ifdef __EMSCRIPTEN__
        GTEST_SKIP() << "the browser build's C library has no locale data: its decimal point is \".\" under "
                        "every locale name; cannot test locale independence";
#endif
        try {
            std::locale::global(std::locale(kCommaLocale));
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "the locale " << kCommaLocale
                         << " is not installed (scripts/setup.sh generates it); cannot test locale independence";
        }
        if (!std::setlocale(LC_ALL, kCommaLocale))
            GTEST_SKIP() << "setlocale(LC_ALL, \"" << kCommaLocale << "\") failed";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << kCommaLocale << " has no decimal comma";
        changed_ = true;
    }

    void TearDown() override
    {
        if (changed_)
            std::locale::global(savedCppLocale_);
        std::setlocale(LC_ALL, savedCLocale_.c_str());
    }

private:
    std::string savedCLocale_;
    std::locale savedCppLocale_;
    bool changed_ = false;
};

TEST_F(UnderCommaLocale, TheLocaleIsReallyInEffect)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    EXPECT_STREQ(buffer, "1,5");
}

TEST_F(UnderCommaLocale, ParseCoefficientReadsAPointAndStopsAtAComma)
{
    const struct {
        std::u16string_view text;
        double expected;
    } cases[] = {
        {u"1.5", 1.5},
        {u"1,5", 1.0},
        {u"-0,5", -0.0},
        {u",5", 0.0},
        {u"0.1", 0x1.999999999999ap-4},
        {u"2.5e1", 25.0},
        {u"1.000,5", 1.0},
        {u"1e400", kInf},
        {u"4.9e-324", kMinSubnormal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.text)));
        EXPECT_PRED_FORMAT2(SameBits, solver::ParseCoefficient(c.text), c.expected);
    }
}

TEST_F(UnderCommaLocale, FormatSolutionValueWritesAPoint)
{
    EXPECT_EQ(solver::FormatSolutionValue(2.5), u" 2.5");
    EXPECT_EQ(solver::FormatSolutionValue(-1.5), u"-1.5");
    EXPECT_EQ(solver::FormatSolutionValue(0x1.5555555555555p-2), u" 0.333333333333333");
    EXPECT_EQ(solver::FormatSolutionValue(0.00001), u" 1E-05");
    EXPECT_EQ(solver::FormatSolutionValue(1.5e300), u" 1.5E+300");
    EXPECT_EQ(solver::FormatSolutionValue(1234567.25), u" 1234567.25");
}

TEST_F(UnderCommaLocale, SolveSystemGivesTheSameOutcomesAsUnderTheCLocale)
{
    ExpectUniqueOutcome(Solve(kSystems[0]), 8.0, 4.0, u" 8", u" 4");
    ExpectUniqueOutcome(Solve(kSystems[2]), 0.5, 0x1.999999999999ap-4, u" 0.5", u" 0.1");
    // "1,5" reads as 1: x = 3 and 2y = 5
    ExpectUniqueOutcome(Solve(kSystems[4]), 3.0, 2.5, u" 3", u" 2.5");

    std::vector<SolveOutcome> underComma;
    for (const Fields& fields : kSystems)
        underComma.push_back(Solve(fields));

    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    for (std::size_t i = 0; i < kSystems.size(); ++i) {
        SCOPED_TRACE(Describe(kSystems[i]));
        const SolveOutcome underC = Solve(kSystems[i]);
        EXPECT_EQ(underComma[i].Kind, underC.Kind);
        EXPECT_EQ(underComma[i].MessageText, underC.MessageText);
        EXPECT_EQ(underComma[i].ClearAfterMessage, underC.ClearAfterMessage);
        EXPECT_PRED_FORMAT2(SameBits, underComma[i].X, underC.X);
        EXPECT_PRED_FORMAT2(SameBits, underComma[i].Y, underC.Y);
        EXPECT_EQ(underComma[i].XText, underC.XText);
        EXPECT_EQ(underComma[i].YText, underC.YText);
    }
}

} // namespace
} // namespace solver_test
