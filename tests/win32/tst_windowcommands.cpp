// The window driven through real input: Tab and Shift+Tab, typing, Enter in
// Text6 and in the other fields, clicks on the buttons, and the message boxes
// read and closed while the command waits for them.

#include "clipboard.h"
#include "formlayout.h"
#include "messageboxcloser.h"
#include "widetext.h"
#include "windowdriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <string>

namespace {

using Fields = std::array<std::u16string_view, 6>;

class WindowCommands : public ::testing::Test {
protected:
    WindowDriver driver;
    MessageBoxCloser boxes{driver.Window().Handle(), FieldHandles()};

    std::array<HWND, 6> FieldHandles()
    {
        std::array<HWND, 6> fields{};
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i] = driver.Control(kCoefficientFields[i]);
        return fields;
    }

    // Types the coefficients field by field, moving on with Tab, and ends in Text6.
    void Enter(const Fields& fields)
    {
        SetForegroundWindow(driver.Window().Handle());
        driver.Click(ControlId::Text1);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            ASSERT_EQ(driver.Focused(), kCoefficientFields[i]);
            driver.Type(fields[i]);
            if (i + 1 < fields.size())
                driver.PressKey(VK_TAB);
        }
    }

    void ExpectFields(const Fields& fields)
    {
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(driver.Text(kCoefficientFields[i]), fields[i]) << LayoutOf(kCoefficientFields[i]).name;
    }

    void ExpectResults(std::u16string_view x, std::u16string_view y)
    {
        EXPECT_EQ(driver.Text(ControlId::Label7), x);
        EXPECT_EQ(driver.Text(ControlId::Label8), y);
    }

    void ExpectOneBox(std::u16string_view prompt)
    {
        ASSERT_EQ(boxes.Seen().size(), 1u);
        const SeenMessageBox& box = boxes.Seen().front();
        EXPECT_EQ(box.caption, u"Quendal");
        EXPECT_EQ(box.prompt, prompt);
        EXPECT_EQ(box.buttons, std::vector<std::u16string>{u"确定"}) << "one OK button, in Chinese";
        EXPECT_FALSE(box.hasIcon);
        EXPECT_TRUE(box.ownerDisabled) << "modal: the window takes no input";
        // Run again in a given locale, the test checks that Wine took it.
        if (const char* language = std::getenv("TOVAREL_EXPECTED_UI_LANGUAGE")) {
            EXPECT_EQ(GetUserDefaultUILanguage(), std::strtol(language, nullptr, 16));
        }
    }
};

constexpr Fields kUnique = {u"2", u"3", u"8", u"1", u"-1", u"-1"}; // X = 1, Y = 2
constexpr Fields kNoSolution = {u"1", u"2", u"3", u"2", u"4", u"7"};
constexpr Fields kInfinitelyMany = {u"1", u"2", u"3", u"2", u"4", u"6"};
constexpr Fields kEmpty = {};

TEST_F(WindowCommands, StartsEmptyWithTheFocusInText1)
{
    EXPECT_EQ(driver.Focused(), ControlId::Text1);
    ExpectFields(kEmpty);
    ExpectResults(u"", u"");
}

TEST_F(WindowCommands, TabAndShiftTabFollowTheTabOrder)
{
    for (std::size_t step = 1; step <= kFocusOrder.size(); ++step) {
        driver.PressKey(VK_TAB);
        EXPECT_EQ(driver.Focused(), kFocusOrder[step % kFocusOrder.size()]) << "after Tab " << step;
    }
    for (std::size_t step = 1; step <= kFocusOrder.size(); ++step) {
        driver.PressKey(VK_TAB, true);
        EXPECT_EQ(driver.Focused(), kFocusOrder[(kFocusOrder.size() - step) % kFocusOrder.size()])
            << "after Shift+Tab " << step;
    }
}

TEST_F(WindowCommands, ClickingALabelOrGroupBoxLeavesTheFocus)
{
    driver.PressKey(VK_TAB);
    for (ControlId id : {ControlId::Label1, ControlId::Frame1, ControlId::Label7}) {
        driver.Click(id);
        EXPECT_EQ(driver.Focused(), ControlId::Text2) << LayoutOf(id).name;
    }
}

TEST_F(WindowCommands, EnterInText6SolvesAndLeavesTheFocusAndTheField)
{
    Enter(kUnique);
    driver.PressKey(VK_RETURN);
    EXPECT_TRUE(boxes.Seen().empty());
    ExpectResults(u" 1", u" 2");
    ExpectFields(kUnique);
    EXPECT_EQ(driver.Focused(), ControlId::Text6);
}

TEST_F(WindowCommands, EnterInAnotherFieldRunsNothing)
{
    Enter(kUnique);
    for (ControlId field : {ControlId::Text1, ControlId::Text3, ControlId::Text5}) {
        driver.Click(field);
        driver.PressKey(VK_RETURN);
        EXPECT_EQ(driver.Focused(), field);
    }
    EXPECT_TRUE(boxes.Seen().empty());
    ExpectResults(u"", u"");
    ExpectFields(kUnique);
}

TEST_F(WindowCommands, SolveButtonShowsTheSolutionAndKeepsTheFocus)
{
    Enter(kUnique);
    driver.Click(ControlId::Command1);
    ExpectResults(u" 1", u" 2");
    EXPECT_EQ(driver.Focused(), ControlId::Command1) << "a click on a button focuses it; the command does not move it";
}

TEST_F(WindowCommands, IncompleteInputKeepsEverythingAndFocusesText1)
{
    Enter(kUnique);
    driver.PressKey(VK_RETURN);
    driver.Click(ControlId::Text6);
    driver.PressKey(VK_BACK);
    driver.PressKey(VK_BACK);
    driver.PressKey(VK_RETURN);
    ExpectOneBox(u"请输入完整数据!");
    ExpectFields({u"2", u"3", u"8", u"1", u"-1", u""});
    ExpectResults(u" 1", u" 2");
    EXPECT_EQ(driver.Focused(), ControlId::Text1);
}

TEST_F(WindowCommands, NoSolutionClearsAfterTheBoxIsClosed)
{
    Enter(kNoSolution);
    driver.PressKey(VK_RETURN);
    ExpectOneBox(u"方程组无解!");
    for (std::size_t i = 0; i < kNoSolution.size(); ++i)
        EXPECT_EQ(boxes.Seen().front().fieldsMeanwhile[i], kNoSolution[i]) << "cleared only after the close";
    ExpectFields(kEmpty);
    ExpectResults(u"", u"");
    EXPECT_EQ(driver.Focused(), ControlId::Text1);
}

TEST_F(WindowCommands, InfinitelyManyByTheSolveButtonClearsAfterTheBox)
{
    Enter(kInfinitelyMany);
    driver.Click(ControlId::Command1);
    ExpectOneBox(u"方程组有无穷多组解!");
    EXPECT_EQ(boxes.Seen().front().fieldsMeanwhile[5], u"6");
    ExpectFields(kEmpty);
    EXPECT_EQ(driver.Focused(), ControlId::Text1);
}

TEST_F(WindowCommands, ClearButtonEmptiesFieldsAndResults)
{
    Enter(kUnique);
    driver.PressKey(VK_RETURN);
    driver.Click(ControlId::Command2);
    ExpectFields(kEmpty);
    ExpectResults(u"", u"");
    EXPECT_EQ(driver.Focused(), ControlId::Text1);
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(WindowCommands, EnterAndSpacePressTheFocusedButtonEscapeNothing)
{
    Enter(kUnique);
    driver.PressKey(VK_TAB); // Command1
    driver.PressKey(VK_ESCAPE);
    ExpectResults(u"", u"");
    driver.PressKey(VK_RETURN);
    ExpectResults(u" 1", u" 2");
    driver.PressKey(VK_TAB); // Command2
    driver.PressKey(VK_SPACE);
    ExpectFields(kEmpty);
    ExpectResults(u"", u"");
}

// Enter or Space on a button runs its command, which puts the focus in Text1;
// then no button may keep the default button's look.
TEST_F(WindowCommands, NoButtonLooksLikeTheDefaultWhileAFieldHasTheFocus)
{
    const auto looksDefault = [&](ControlId button) {
        return (GetWindowLongW(driver.Control(button), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    for (WORD key : {WORD{VK_SPACE}, WORD{VK_RETURN}}) {
        Enter(kUnique);
        driver.PressKey(VK_TAB);
        driver.PressKey(VK_TAB); // Command2
        ASSERT_EQ(driver.Focused(), ControlId::Command2);
        driver.PressKey(key);
        ASSERT_EQ(driver.Focused(), ControlId::Text1);
        EXPECT_FALSE(looksDefault(ControlId::Command1) || looksDefault(ControlId::Command2)) << "key " << key;
    }
    // Clicking into a field after tabbing to a button.
    driver.PressKey(VK_TAB, true); // Command2
    driver.Click(ControlId::Text3);
    EXPECT_FALSE(looksDefault(ControlId::Command1) || looksDefault(ControlId::Command2)) << "after a click";
}

// A value wider than its label starts at the label's top-left corner, on one
// line, and is cut at the label's right edge: read from the label's pixels.
TEST_F(WindowCommands, LongResultShowsFromTheTopLeftCutAtTheRightEdge)
{
    Enter({u"-12.5", u"3", u"4", u"1", u"1", u"1"}); // X = -0.0645161290322581, Y = 1.06451612903226
    driver.PressKey(VK_RETURN);
    ASSERT_EQ(driver.Text(ControlId::Label7), u"-0.0645161290322581");
    for (ControlId label : kResultLabels) {
        SCOPED_TRACE(LayoutOf(label).name);
        const LabelInk ink = driver.Ink(label);
        ASSERT_GT(ink.width, 0);
        EXPECT_GT(ink.upperHalf, 0) << "the value stands in the label's first line";
        EXPECT_LT(ink.firstColumn, ink.width / 8) << "from the left edge";
        EXPECT_GE(ink.lastColumn, ink.width - 3) << "cut at the right edge";
    }
    // "X=" overlaps the first 9 pixels of X's value; its minus sign shows there.
    EXPECT_LT(driver.Ink(ControlId::Label7).firstColumn, 9);
}

// The context menu of a result label copies its value, as the Qt window does:
// without the blank that stands for a plus sign.
TEST_F(WindowCommands, ResultLabelsCopyTheirValueFromTheContextMenu)
{
    ASSERT_TRUE(PutOnClipboard(nullptr, L"before"));
    driver.ChooseFromContextMenu(ControlId::Label7, 'C');
    EXPECT_EQ(ClipboardText(), u"before") << "nothing to copy from an empty label";

    Enter({u"3", u"0", u"1", u"0", u"1", u"-2"});
    driver.PressKey(VK_RETURN);
    ASSERT_EQ(driver.Text(ControlId::Label7), u" 0.333333333333333");
    driver.ChooseFromContextMenu(ControlId::Label7, 'C');
    EXPECT_EQ(ClipboardText(), u"0.333333333333333");
    driver.ChooseFromContextMenu(ControlId::Label8, 'C');
    EXPECT_EQ(ClipboardText(), u"-2");
    EXPECT_EQ(driver.Focused(), ControlId::Text6) << "a label never takes the focus";
}

TEST_F(WindowCommands, ResultTooltipsHoldTheWholeValue)
{
    const HWND label = driver.Control(ControlId::Label7);
    const auto tooltipText = [&] {
        HWND tooltip = nullptr;
        while ((tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr)) &&
               GetWindow(tooltip, GW_OWNER) != driver.Window().Handle()) {
        }
        wchar_t text[256]{};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = driver.Window().Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(label);
        tool.lpszText = text;
        SendMessageW(tooltip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return std::u16string(text, text + wcslen(text));
    };
    Enter({u"3", u"0", u"1", u"0", u"1", u"1"});
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(tooltipText(), u" 0.333333333333333");
    driver.Click(ControlId::Command2);
    EXPECT_EQ(tooltipText(), u"");
}

// A paste longer than a field holds is cut at the field's length, as every
// line edit does, and the window answers again at once.
TEST_F(WindowCommands, LongPasteIsCutAtTheFieldsLength)
{
    constexpr std::size_t kPasted = 1024 * 1024;
    std::u16string digits;
    digits.reserve(kPasted);
    while (digits.size() < kPasted)
        digits += u"1234567890";
    digits.resize(kPasted);
    ASSERT_TRUE(PutOnClipboard(nullptr, ToWide(digits)));

    driver.Click(ControlId::Text3);
    const ULONGLONG start = GetTickCount64();
    driver.PressKey('V', false, true);
    const ULONGLONG pasted = GetTickCount64() - start;
    const std::u16string held = driver.Text(ControlId::Text3);
    EXPECT_EQ(held.size(), 32767u);
    EXPECT_EQ(held, digits.substr(0, 32767));

    // Answering again: a character typed after the paste takes room that
    // Backspace made.
    driver.PressKey(VK_BACK);
    const ULONGLONG deleted = GetTickCount64() - start;
    driver.Type(u"7");
    const ULONGLONG answered = GetTickCount64() - start;
    EXPECT_EQ(driver.Text(ControlId::Text3), digits.substr(0, 32766) + u"7");
    std::printf("[ FIGURE   ] 1 MiB pasted into Text3: held after %llu ms, Backspace answered after %llu ms, "
                "a digit after %llu ms\n",
                pasted, deleted, answered);
}

} // namespace
