// MainForm's three handlers against a window that records what they do: for each
// case, the window's texts before, the handler run, and every operation it asks
// of the window, in order. No toolkit is involved.

#include "mainform.h"
#include "recordingwindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Handler { Command1Click, Command2Click, Text6KeyPress };

using Texts = std::array<std::u16string, 6>;
using Results = std::array<std::u16string, 2>;
using Log = std::vector<std::string>;

struct CommandCase {
    const char* name;
    Texts fields;
    Results resultsBefore;
    Handler handler;
    std::int16_t keyAscii; // for Text6KeyPress
    Log expected;          // the operations after the six reads of a solve
    Texts fieldsAfter;
    Results resultsAfter;
};

const Log kReads = {"read Text1", "read Text2", "read Text3", "read Text4", "read Text5", "read Text6"};
const Log kClear = {"set Text1 \"\"", "set Text2 \"\"",     "set Text3 \"\"",     "set Text4 \"\"",
                    "set Text5 \"\"", "set Text6 \"\"",     "caption Label7 \"\"", "caption Label8 \"\"",
                    "focus Text1"};
const Texts kEmpty = {};
const Results kNoResults = {};
const Results kEarlier = {u" 2", u" 1"};

Log Then(Log first, const Log& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Log Solved(const char* x, const char* y)
{
    return {std::string("caption Label7 \"") + x + "\"", std::string("caption Label8 \"") + y + "\""};
}

Log Message(const char* prompt)
{
    return {std::string("message \"") + prompt + "\""};
}

const Log kIncomplete = Then(Message("请输入完整数据!"), {"focus Text1"});
const Log kNoSolution = Then(Message("方程组无解!"), kClear);
const Log kInfinitelyMany = Then(Message("方程组有无穷多组解!"), kClear);
const Log kOutOfRange = Then(Message("数据超出范围!"), {"focus Text1"});

const Texts kUniqueSystem = {u"1", u"1", u"3", u"1", u"-1", u"1"}; // x + y = 3, x - y = 1
const Texts kNoSolutionSystem = {u"1", u"2", u"3", u"2", u"4", u"7"};
const Texts kOnlyText6Empty = {u"1", u"1", u"3", u"1", u"-1", u""};

using enum Handler;

// clang-format off
const CommandCase kCases[] = {
    // The solve command, clicked: its outcome decides what follows the six reads.
    {"UniqueShowsXThenY", kUniqueSystem, kNoResults, Command1Click, 0,
     Solved(" 2", " 1"), kUniqueSystem, {u" 2", u" 1"}},
    {"UniqueOverwritesEarlierResults", {u"2", u"3", u"8", u"1", u"-1", u"-1"}, {u" 7", u" 9"}, Command1Click, 0,
     Solved(" 1", " 2"), {u"2", u"3", u"8", u"1", u"-1", u"-1"}, {u" 1", u" 2"}},
    {"NegativeZeroYIsWrittenAsZero", {u"1", u"1", u"1", u"1", u"2", u"1"}, kNoResults, Command1Click, 0,
     Solved(" 1", " 0"), {u"1", u"1", u"1", u"1", u"2", u"1"}, {u" 1", u" 0"}},
    {"AllEmptyIsIncompleteAndKeepsResults", kEmpty, kEarlier, Command1Click, 0,
     kIncomplete, kEmpty, kEarlier},
    {"OnlyText6EmptyFocusesText1", kOnlyText6Empty, kEarlier, Command1Click, 0,
     kIncomplete, kOnlyText6Empty, kEarlier},
    {"BlankFieldsAreFilledAndReadAsZero", {u" ", u" ", u" ", u" ", u" ", u" "}, kEarlier, Command1Click, 0,
     kInfinitelyMany, kEmpty, kNoResults},
    {"ProportionalRowsAreInfinitelyMany", {u"1", u"2", u"3", u"2", u"4", u"6"}, kEarlier, Command1Click, 0,
     kInfinitelyMany, kEmpty, kNoResults},
    {"ParallelRowsHaveNoSolution", kNoSolutionSystem, kEarlier, Command1Click, 0,
     kNoSolution, kEmpty, kNoResults},
    {"OutOfRangeKeepsEverything", {u"1e309", u"1", u"1", u"1", u"2", u"3"}, kEarlier, Command1Click, 0,
     kOutOfRange, {u"1e309", u"1", u"1", u"1", u"2", u"3"}, kEarlier},

    // The clear command empties in a fixed order and always moves the focus.
    {"ClearWithResultsShown", kUniqueSystem, kEarlier, Command2Click, 0, kClear, kEmpty, kNoResults},
    {"ClearOnEmptyWindow", kEmpty, kNoResults, Command2Click, 0, kClear, kEmpty, kNoResults},

    // Enter (13) in Text6 runs the solve command; no other code does anything.
    {"EnterSolvesUnique", kUniqueSystem, kNoResults, Text6KeyPress, 13,
     Solved(" 2", " 1"), kUniqueSystem, {u" 2", u" 1"}},
    {"EnterReportsIncomplete", kOnlyText6Empty, kEarlier, Text6KeyPress, 13,
     kIncomplete, kOnlyText6Empty, kEarlier},
    {"EnterReportsNoSolutionAndClears", kNoSolutionSystem, kEarlier, Text6KeyPress, 13,
     kNoSolution, kEmpty, kNoResults},
    {"LineFeedRunsNothing", kUniqueSystem, kNoResults, Text6KeyPress, 10, {}, kUniqueSystem, kNoResults},
    {"BackspaceRunsNothing", kUniqueSystem, kNoResults, Text6KeyPress, 8, {}, kUniqueSystem, kNoResults},
    {"DigitRunsNothing", kUniqueSystem, kNoResults, Text6KeyPress, '1', {}, kUniqueSystem, kNoResults},
    {"MinusThirteenRunsNothing", kUniqueSystem, kNoResults, Text6KeyPress, -13, {}, kUniqueSystem, kNoResults},
    {"ThirteenPlus256RunsNothing", kUniqueSystem, kNoResults, Text6KeyPress, 13 + 256, {}, kUniqueSystem, kNoResults},
    {"NulRunsNothing", kUniqueSystem, kNoResults, Text6KeyPress, 0, {}, kUniqueSystem, kNoResults},
};
// clang-format on

// Test names and failure messages show a case by its name.
void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.name;
}

bool Solves(const CommandCase& c)
{
    return c.handler == Command1Click || (c.handler == Text6KeyPress && c.keyAscii == 13);
}

class CommandTable : public testing::TestWithParam<CommandCase>
{
};

TEST_P(CommandTable, OperationsInOrderAndFinalState)
{
    const CommandCase& c = GetParam();
    RecordingWindow window;
    window.fields = c.fields;
    window.results = c.resultsBefore;
    MainForm form(window);

    std::int16_t keyAscii = c.keyAscii;
    switch (c.handler) {
    case Command1Click:
        form.Command1_Click();
        break;
    case Command2Click:
        form.Command2_Click();
        break;
    case Text6KeyPress:
        form.Text6_KeyPress(keyAscii);
        break;
    }

    const Log expected = Solves(c) ? Then(kReads, c.expected) : c.expected;
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(window.fields, c.fieldsAfter);
    EXPECT_EQ(window.results, c.resultsAfter);
    EXPECT_EQ(keyAscii, c.keyAscii) << "the key handler only reads the code";
}

INSTANTIATE_TEST_SUITE_P(MainForm, CommandTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CommandCase>& row) { return row.param.name; });

// The solve command hands the fields to the solver exactly as they stand: a
// text is neither trimmed nor changed on the way, however long or odd it is.
TEST(MainFormSolve, FieldsReachTheSolverUnchanged)
{
    RecordingWindow window;
    const std::u16string longDigits = u"2" + std::u16string(100000, u'0') + u"e-100000";
    window.fields = {u"\t 1abc", u"1", longDigits, u"1", u"-1", u"1,5"}; // 2 and 1 as the solver reads them
    MainForm form(window);
    form.Command1_Click();
    EXPECT_EQ(window.results, (Results{u" 1.5", u" 0.5"}));
    EXPECT_EQ(window.fields[2], longDigits);
    EXPECT_EQ(window.fields[0], u"\t 1abc");
}

} // namespace

namespace {

// The recording window does only what every platform window does: it takes a
// caption for the two result labels and refuses one for any other label, so
// that a handler captioning a fixed label fails here rather than on one platform.
TEST(RecordingWindowContract, CaptionOnlyForAResultLabel)
{
    RecordingWindow window;
    window.SetLabelCaption(ControlId::Label7, u" 1");
    window.SetLabelCaption(ControlId::Label8, u" 2");
    Log expected = {"caption Label7 \" 1\"", "caption Label8 \" 2\""};
    for (const ControlLayout& row : kMainFormControls) {
        if (IsResultLabel(row.id))
            continue;
        window.SetLabelCaption(row.id, u"x");
        expected.push_back("refused caption " + std::string(row.name) + ": it shows no result");
    }
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(window.results, (Results{u" 1", u" 2"})) << "a refused caption changes no result";
}

} // namespace
