/*
 * Smoke check that SolveSystem solves x + y = 3, x - y = 1 uniquely.
 */
#include "solver.h"

#include <gtest/gtest.h>

TEST(Smoke, SolvesASimpleSystem)
{
    const auto outcome = solver::SolveSystem(u"1", u"1", u"3", u"1", u"-1", u"1");
    EXPECT_EQ(outcome.Kind, solver::OutcomeKind::Unique);
    // A positive result starts with a blank where a plus sign would stand.
    EXPECT_EQ(outcome.XText, u" 2");
}
