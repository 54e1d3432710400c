#pragma once

// Helpers shared by the solver's tests: exact comparison of doubles, ASCII to
// UTF-16, and the check that an outcome carries exactly what its kind prescribes.

#include "solver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace solver {

inline void PrintTo(OutcomeKind kind, std::ostream* os)
{
    switch (kind) {
    case OutcomeKind::Incomplete: *os << "Incomplete"; return;
    case OutcomeKind::InfinitelyMany: *os << "InfinitelyMany"; return;
    case OutcomeKind::NoSolution: *os << "NoSolution"; return;
    case OutcomeKind::Unique: *os << "Unique"; return;
    case OutcomeKind::OutOfRange: *os << "OutOfRange"; return;
    }
    *os << "OutcomeKind(" << static_cast<int>(kind) << ")";
}

inline void PrintTo(const DisplayText& text, std::ostream* os)
{
    *os << ::testing::PrintToString(std::u16string(text.view()));
}

} // namespace solver

namespace solver_test {

using solver::OutcomeKind;
using solver::SolveOutcome;

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kMaxDouble = 0x1.fffffffffffffp+1023;
inline constexpr double kMinSubnormal = 0x0.0000000000001p-1022;

inline constexpr std::u16string_view kIncompleteMessage = u"请输入完整数据!";
inline constexpr std::u16string_view kInfinitelyManyMessage = u"方程组有无穷多组解!";
inline constexpr std::u16string_view kNoSolutionMessage = u"方程组无解!";
inline constexpr std::u16string_view kOutOfRangeMessage = u"数据超出范围!";

// The bit patterns of doubles, as std::bit_cast gives them where the library has
// it (the browser build's libc++ has not).
inline std::uint64_t Bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double FromBits(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline std::string HexFloat(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

// EXPECT_PRED_FORMAT2(SameBits, actual, expected): equal bit patterns, so +0 and
// -0 differ and NaN equals only the same NaN. Failures show both as hexfloats.
inline ::testing::AssertionResult SameBits(const char* actualExpression, const char* expectedExpression,
                                           double actual, double expected)
{
    if (Bits(actual) == Bits(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpression << " is " << HexFloat(actual) << " (" << actual
                                         << "), expected " << expectedExpression << " = " << HexFloat(expected)
                                         << " (" << expected << ")";
}

inline std::u16string Widen(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// glibc's "%.15G", with a blank where a plus sign would stand; the C library
// writes a negative zero as "-0", the program as " 0". Meant for the C locale.
inline std::u16string CFormatReference(double value)
{
    if (value == 0.0)
        return u" 0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return (value < 0 ? u"" : u" ") + Widen(buffer);
}

// The texts of one solve, in the order of the fields: a1, b1, c1, a2, b2, c2.
using Fields = std::array<std::u16string_view, 6>;

inline constexpr std::array<const char*, 6> kFieldNames = {"a1", "b1", "c1", "a2", "b2", "c2"};

inline SolveOutcome Solve(const Fields& f) { return solver::SolveSystem(f[0], f[1], f[2], f[3], f[4], f[5]); }

inline Fields WithField(Fields fields, std::size_t index, std::u16string_view text)
{
    fields[index] = text;
    return fields;
}

// The six texts for a failure message; long texts are shortened.
inline std::string Describe(const Fields& fields)
{
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::u16string_view field = fields[i];
        text += std::string(i ? ", " : "") + kFieldNames[i] + "=";
        if (field.size() > 60)
            text += ::testing::PrintToString(std::u16string(field.substr(0, 30))) + "... (" +
                    std::to_string(field.size()) + " characters)";
        else
            text += ::testing::PrintToString(std::u16string(field));
    }
    return text;
}

inline std::u16string_view MessageFor(OutcomeKind kind)
{
    switch (kind) {
    case OutcomeKind::Incomplete: return kIncompleteMessage;
    case OutcomeKind::InfinitelyMany: return kInfinitelyManyMessage;
    case OutcomeKind::NoSolution: return kNoSolutionMessage;
    case OutcomeKind::OutOfRange: return kOutOfRangeMessage;
    case OutcomeKind::Unique: break;
    }
    return {};
}

inline bool ClearsAfterMessage(OutcomeKind kind)
{
    return kind == OutcomeKind::InfinitelyMany || kind == OutcomeKind::NoSolution;
}

// Every field of an outcome of any kind but Unique: the message and flag of the
// kind, X and Y positive zero, no texts.
inline void ExpectMessageOutcome(const SolveOutcome& outcome, OutcomeKind kind)
{
    ASSERT_NE(kind, OutcomeKind::Unique);
    EXPECT_EQ(outcome.Kind, kind);
    EXPECT_EQ(outcome.MessageText, MessageFor(kind));
    EXPECT_EQ(outcome.ClearAfterMessage, ClearsAfterMessage(kind));
    EXPECT_PRED_FORMAT2(SameBits, outcome.X, 0.0);
    EXPECT_PRED_FORMAT2(SameBits, outcome.Y, 0.0);
    EXPECT_TRUE(outcome.XText.empty());
    EXPECT_TRUE(outcome.YText.empty());
}

// Every field of a Unique outcome.
inline void ExpectUniqueOutcome(const SolveOutcome& outcome, double x, double y, std::u16string_view xText,
                                std::u16string_view yText)
{
    EXPECT_EQ(outcome.Kind, OutcomeKind::Unique);
    EXPECT_TRUE(outcome.MessageText.empty());
    EXPECT_FALSE(outcome.ClearAfterMessage);
    EXPECT_PRED_FORMAT2(SameBits, outcome.X, x);
    EXPECT_PRED_FORMAT2(SameBits, outcome.Y, y);
    EXPECT_EQ(outcome.XText, xText);
    EXPECT_EQ(outcome.YText, yText);
}

} // namespace solver_test
