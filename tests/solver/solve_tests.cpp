// SolveSystem: the completeness test, the classification by exact products,
// the unique solution in the written form of Cramer's rule, the systems without
// an X column, and the values beyond the double range.

#include "solver_test_support.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace solver_test {
namespace {

struct KindCase {
    Fields fields;
    OutcomeKind kind;
};

void ExpectKinds(std::initializer_list<KindCase> cases)
{
    for (const KindCase& c : cases) {
        SCOPED_TRACE(Describe(c.fields));
        ExpectMessageOutcome(Solve(c.fields), c.kind);
    }
}

struct UniqueCase {
    Fields fields;
    double x;
    double y;
    std::u16string_view xText;
    std::u16string_view yText;
};

void ExpectUnique(std::initializer_list<UniqueCase> cases)
{
    for (const UniqueCase& c : cases) {
        SCOPED_TRACE(Describe(c.fields));
        ExpectUniqueOutcome(Solve(c.fields), c.x, c.y, c.xText, c.yText);
    }
}

const Fields kSixAbc = {u"abc", u"abc", u"abc", u"abc", u"abc", u"abc"};
const Fields kSimpleSystem = {u"1", u"1", u"3", u"1", u"-1", u"1"};
const Fields kOutOfRangeTexts = {u"1e400", u"-1e400", u"1e400", u"1e999", u"1e400", u"-1e400"};

// ---- completeness ----

TEST(Completeness, AnyEmptyTextGivesIncomplete)
{
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(kFieldNames[i]);
        ExpectMessageOutcome(Solve(WithField(kSixAbc, i, u"")), OutcomeKind::Incomplete);
        ExpectMessageOutcome(Solve(WithField(kSimpleSystem, i, u"")), OutcomeKind::Incomplete);
    }
    ExpectMessageOutcome(Solve(Fields{}), OutcomeKind::Incomplete);
    ExpectMessageOutcome(Solve({u"", u"1", u"", u"1", u"", u"1"}), OutcomeKind::Incomplete);
}

TEST(Completeness, IsDecidedBeforeAnyTextIsConverted)
{
    // Out-of-range numbers in the other fields do not matter: nothing is converted.
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(kFieldNames[i]);
        ExpectMessageOutcome(Solve(WithField(kOutOfRangeTexts, i, u"")), OutcomeKind::Incomplete);
    }
}

TEST(Completeness, ATextOfBlanksIsFilledAndReadsAsZero)
{
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(kFieldNames[i]);
        const SolveOutcome withZero = Solve(WithField(kSimpleSystem, i, u"0"));
        for (const std::u16string_view blankText : {u" ", u"\t", u"   \t  "}) {
            const SolveOutcome outcome = Solve(WithField(kSimpleSystem, i, blankText));
            EXPECT_EQ(outcome.Kind, withZero.Kind);
            EXPECT_EQ(outcome.MessageText, withZero.MessageText);
            EXPECT_PRED_FORMAT2(SameBits, outcome.X, withZero.X);
            EXPECT_PRED_FORMAT2(SameBits, outcome.Y, withZero.Y);
            EXPECT_EQ(outcome.XText, withZero.XText);
            EXPECT_EQ(outcome.YText, withZero.YText);
        }
    }
    ExpectKinds({
        {{u" ", u" ", u" ", u" ", u" ", u" "}, OutcomeKind::InfinitelyMany},
        {{u"\t", u"\t", u"\t", u"\t", u"\t", u"\t"}, OutcomeKind::InfinitelyMany},
        {{std::u16string_view(u"\0", 1), u"0", u"0", u"0", u"0", u"0"}, OutcomeKind::InfinitelyMany},
    });
}

// ---- the worked systems ----

TEST(WorkedSystems, DegenerateSystems)
{
    ExpectKinds({
        {{u"0", u"0", u"0", u"0", u"0", u"0"}, OutcomeKind::InfinitelyMany},
        {kSixAbc, OutcomeKind::InfinitelyMany},
        {{u"1", u"2", u"3", u"2", u"4", u"6"}, OutcomeKind::InfinitelyMany},
        {{u"1", u"2", u"3", u"2", u"4", u"7"}, OutcomeKind::NoSolution},
        {{u"-1.5", u"2", u"0.5", u"3", u"-4", u"-1"}, OutcomeKind::InfinitelyMany},
        {{u"-1.5", u"2", u"0.5", u"3", u"-4", u"1"}, OutcomeKind::NoSolution},
    });
}

TEST(WorkedSystems, UniqueSystems)
{
    ExpectUnique({
        {{u"1", u"1", u"3", u"1", u"-1", u"1"}, 2.0, 1.0, u" 2", u" 1"},
        {{u"2", u"3", u"8", u"1", u"-1", u"-1"}, 1.0, 2.0, u" 1", u" 2"},
        {{u"1", u"1", u"-3", u"1", u"-1", u"-1"}, -2.0, -1.0, u"-2", u"-1"},
        {{u"3", u"0", u"1", u"0", u"3", u"2"}, 0x1.5555555555555p-2, 0x1.5555555555555p-1, u" 0.333333333333333",
         u" 0.666666666666667"},
        {{u"1", u"0", u"1e20", u"0", u"1", u"-1e-7"}, 1e20, -1e-7, u" 1E+20", u"-1E-07"},
        {{u"1", u"0", u"1.7976931348623157e308", u"0", u"1", u"1"}, kMaxDouble, 1.0, u" 1.79769313486232E+308",
         u" 1"},
    });
}

TEST(WorkedSystems, ProductsAreComparedWithoutTolerance)
{
    // 0.3 * 0.3 and 0.1 * 0.9 differ in their last bit: the rows are not
    // proportional as doubles, and the written formulas give exactly 8 and 4.
    ExpectUnique({
        {{u"0.1", u"0.3", u"1", u"0.3", u"0.9", u"3"}, 8.0, 4.0, u" 8", u" 4"},
    });
}

TEST(WorkedSystems, SubnormalDeterminantIsNotZero)
{
    // q = 1e-160 * 1e-160 is the subnormal 0x0.00000000007e8p-1022, not zero.
    ExpectUnique({
        {{u"1e-160", u"0", u"1", u"0", u"1e-160", u"1"}, 0x1.6c2e4c0bda76ap+531, 0x1.6c2e4c0bda76ap+531,
         u" 1.00001113294126E+160", u" 1.00001113294126E+160"},
    });
}

TEST(WorkedSystems, ZeroSolutionsKeepTheSignOfTheWrittenFormulas)
{
    ExpectUnique({
        // Y = (1*1 - 1*1) / (1*1 - 1*2) = +0 / -1
        {{u"1", u"1", u"1", u"1", u"2", u"1"}, 1.0, -0.0, u" 1", u" 0"},
        // Y = (1*1 - 1*1) / (2*1 - 1*1) = +0 / +1, where the usual form gives -0
        {{u"1", u"2", u"1", u"1", u"1", u"1"}, 1.0, 0.0, u" 1", u" 0"},
        // X = (1*1 - 1*1) / (1*1 - 1*2) = +0 / -1
        {{u"1", u"1", u"1", u"2", u"1", u"1"}, -0.0, 1.0, u" 0", u" 1"},
        // X = (0*1 - 0*(-1)) / (1*1 - 0*0) = (+0 - -0) / 1
        {{u"1", u"0", u"0", u"0", u"1", u"-1"}, 0.0, -1.0, u" 0", u"-1"},
        // X = (-0*1 - 0*0) / 1 = (-0 - +0) / 1, from the text "-0"
        {{u"1", u"0", u"-0", u"0", u"1", u"0"}, -0.0, 0.0, u" 0", u" 0"},
    });
}

TEST(WorkedSystems, SignedZerosCompareEqual)
{
    ExpectKinds({
        // a1 = b1 = 0: p = -3 * 0 = -0 and q = 0 * 4 = +0 are equal.
        {{u"0", u"0", u"0", u"-3", u"4", u"0"}, OutcomeKind::InfinitelyMany},
        {{u"0", u"0", u"5", u"-3", u"4", u"7"}, OutcomeKind::NoSolution},
        {{u"-0", u"0", u"0", u"3", u"4", u"0"}, OutcomeKind::InfinitelyMany},
        // r = 2 * 0 = +0 and s = -2 * 0 = -0 are equal.
        {{u"2", u"1", u"0", u"-2", u"-1", u"0"}, OutcomeKind::InfinitelyMany},
        {{u"2", u"1", u"-0", u"-2", u"-1", u"0"}, OutcomeKind::InfinitelyMany},
    });
}

// ---- a1 = a2 = 0: the Y column decides ----

TEST(WithoutXColumn, SystemsWithoutSolutionAreNoSolution)
{
    ExpectKinds({
        {{u"0", u"1", u"1", u"0", u"1", u"2"}, OutcomeKind::NoSolution},   // y = 1, y = 2
        {{u"0", u"0", u"5", u"0", u"0", u"0"}, OutcomeKind::NoSolution},   // 0 = 5
        {{u"0", u"0", u"0", u"0", u"0", u"5"}, OutcomeKind::NoSolution},   // 0 = 5 in the second row
        {{u"0", u"0", u"1", u"0", u"3", u"0"}, OutcomeKind::NoSolution},   // 0 = 1, 3y = 0
        {{u"0", u"3", u"0", u"0", u"0", u"1"}, OutcomeKind::NoSolution},   // 3y = 0, 0 = 1
        {{u"0", u"2", u"4", u"0", u"3", u"7"}, OutcomeKind::NoSolution},   // y = 2, y = 7/3
        {{u"-0", u"2", u"4", u"0", u"-3", u"6"}, OutcomeKind::NoSolution}, // y = 2, y = -2
        {{u"abc", u"1", u"1", u"x", u"1", u"2"}, OutcomeKind::NoSolution},
        // 0.1 * 0.9 and 0.3 * 0.3 differ in their last bit: no tolerance here either.
        {{u"0", u"0.1", u"0.3", u"0", u"0.3", u"0.9"}, OutcomeKind::NoSolution},
    });
}

TEST(WithoutXColumn, SystemsWithSolutionsAreInfinitelyMany)
{
    ExpectKinds({
        {{u"0", u"0", u"0", u"0", u"2", u"4"}, OutcomeKind::InfinitelyMany},   // 0 = 0, 2y = 4
        {{u"0", u"0", u"0", u"0", u"0", u"0"}, OutcomeKind::InfinitelyMany},
        {{u"-0", u"0", u"-0", u"0", u"-0", u"0"}, OutcomeKind::InfinitelyMany},
        {{u"0", u"1", u"1", u"0", u"2", u"2"}, OutcomeKind::InfinitelyMany},   // y = 1 twice
        {{u"0", u"2", u"4", u"0", u"3", u"6"}, OutcomeKind::InfinitelyMany},
        {{u"0", u"3", u"0", u"0", u"0", u"0"}, OutcomeKind::InfinitelyMany},   // 3y = 0, 0 = 0
        {{u"-0", u"1", u"1", u"0", u"-1", u"-1"}, OutcomeKind::InfinitelyMany},
        {{u"0", u"0.1", u"0.1", u"0", u"0.3", u"0.3"}, OutcomeKind::InfinitelyMany},
    });
}

// ---- values beyond the double range ----

TEST(OutOfRange, AnInfiniteCoefficientInAnyField)
{
    const Fields zeros = {u"0", u"0", u"0", u"0", u"0", u"0"};
    const Fields noXColumn = {u"0", u"1", u"1", u"0", u"1", u"1"};
    const std::u16string tenToThe400 = u"1" + std::u16string(400, u'0');
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(kFieldNames[i]);
        for (const std::u16string_view text : {std::u16string_view(u"1e400"), std::u16string_view(u"-1e400"),
                                               std::u16string_view(tenToThe400)}) {
            ExpectMessageOutcome(Solve(WithField(zeros, i, text)), OutcomeKind::OutOfRange);
            ExpectMessageOutcome(Solve(WithField(noXColumn, i, text)), OutcomeKind::OutOfRange);
            ExpectMessageOutcome(Solve(WithField(kSimpleSystem, i, text)), OutcomeKind::OutOfRange);
        }
    }
}

TEST(OutOfRange, AnOverflowingProductOnTheWay)
{
    ExpectKinds({
        // p = a2 * b1, q = a1 * b2
        {{u"1", u"1e200", u"1", u"1e200", u"1", u"1"}, OutcomeKind::OutOfRange},
        {{u"1e200", u"1", u"1", u"1", u"1e200", u"1"}, OutcomeKind::OutOfRange},
        {{u"-1e200", u"1", u"1", u"1", u"1e200", u"1"}, OutcomeKind::OutOfRange},
        // both infinite and equal: the rows would look proportional
        {{u"1e200", u"1e200", u"1", u"1e200", u"1e200", u"1"}, OutcomeKind::OutOfRange},
        {{u"-1e200", u"1e200", u"1", u"1e200", u"-1e200", u"2"}, OutcomeKind::OutOfRange},
        // p = q = 0, then r = a1 * c2 or s = a2 * c1
        {{u"1e200", u"0", u"1", u"1e200", u"0", u"1e200"}, OutcomeKind::OutOfRange},
        {{u"1e200", u"0", u"1e200", u"1e200", u"0", u"1"}, OutcomeKind::OutOfRange},
        // a1 = a2 = 0, then b1 * c2 or b2 * c1
        {{u"0", u"1e200", u"1", u"0", u"1", u"1e200"}, OutcomeKind::OutOfRange},
        {{u"0", u"1", u"1e200", u"0", u"1e200", u"1"}, OutcomeKind::OutOfRange},
        // one product of the numerators at a time: c1 * b2, b1 * c2, c1 * a2, a1 * c2
        {{u"1", u"0", u"1e200", u"0", u"1e200", u"0"}, OutcomeKind::OutOfRange},
        {{u"1", u"1e200", u"0", u"1", u"0", u"1e200"}, OutcomeKind::OutOfRange},
        {{u"0", u"1", u"1e200", u"1e200", u"0", u"0"}, OutcomeKind::OutOfRange},
        {{u"1e200", u"0", u"0", u"0", u"1", u"1e200"}, OutcomeKind::OutOfRange},
    });
}

TEST(OutOfRange, AnOverflowingDifferenceOnTheWay)
{
    ExpectKinds({
        // X's numerator: 1e308 * 1 - 1e308 * (-1)
        {{u"1", u"1e308", u"1e308", u"0", u"1", u"-1"}, OutcomeKind::OutOfRange},
        // Y's numerator: 1e308 * 1 - 1 * (-1e308), while X = 1e308 is finite
        {{u"1", u"0", u"1e308", u"1", u"1", u"-1e308"}, OutcomeKind::OutOfRange},
        // both denominators: 1e308 * 1 - 1e308 * (-1); the numerators are zero, so
        // X = 0 / inf and Y = -0 / -inf would be finite
        {{u"1e308", u"1e308", u"0", u"-1", u"1", u"0"}, OutcomeKind::OutOfRange},
    });
}

TEST(OutOfRange, AnOverflowingQuotient)
{
    ExpectKinds({
        // nearly degenerate: the determinant is 2^-52, the numerators about 2e300
        {{u"1", u"1", u"1e300", u"1", u"1.0000000000000002", u"-1e300"}, OutcomeKind::OutOfRange},
        // a subnormal determinant: X = 1e40 / 1e-320 overflows, Y = 0
        {{u"1e-160", u"0", u"1e200", u"0", u"1e-160", u"0"}, OutcomeKind::OutOfRange},
        // and Y = -1e40 / -1e-320 overflows, X = 0
        {{u"1e-160", u"0", u"0", u"0", u"1e-160", u"1e200"}, OutcomeKind::OutOfRange},
    });
}

TEST(OutOfRange, UnderflowToZeroIsNoOverflow)
{
    // Products below the subnormal range round to zero and compare as zeros.
    ExpectKinds({
        {{u"1e-200", u"0", u"1e-200", u"0", u"1e-200", u"1e-200"}, OutcomeKind::InfinitelyMany},
        {{u"0", u"1e-200", u"1e-200", u"0", u"1e-200", u"2e-200"}, OutcomeKind::InfinitelyMany},
    });
}

} // namespace
} // namespace solver_test
