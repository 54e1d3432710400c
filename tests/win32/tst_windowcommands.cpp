// The window driven through real input: Tab and Shift+Tab, typing, Enter in
// Text6 and in the other fields, clicks on the buttons, and the message boxes
// read and closed while the command waits for them.

#include "formlayout.h"
#include "messageboxcloser.h"
#include "windowdriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <array>
#include <cstdio>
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
        EXPECT_EQ(box.buttons.size(), 1u) << "one OK button";
        EXPECT_FALSE(box.hasIcon);
        EXPECT_TRUE(box.ownerDisabled) << "modal: the window takes no input";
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
    ASSERT_TRUE(PutOnClipboard(digits));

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
