// The window driven through real input: Tab and Shift+Tab, typing, characters
// as an input method commits them, Enter in Text6 and in the other fields,
// clicks on the buttons, and the message boxes read and closed while the
// command waits for them.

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
#include <optional>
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

    // Types the coefficients field by field, moving on with Tab, and ends in Text6;
    // given a message, the characters come as an input method hands them over.
    void Enter(const Fields& fields, std::optional<UINT> inputMethodMessage = std::nullopt)
    {
        SetForegroundWindow(driver.Window().Handle());
        driver.Click(ControlId::Text1);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            ASSERT_EQ(driver.Focused(), kCoefficientFields[i]);
            if (inputMethodMessage)
                driver.TypeAsInputMethod(fields[i], *inputMethodMessage);
            else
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

// Numbers as a Chinese input method commits them: full-width digits, signs,
// point and E, the ideographic full stop, the minus sign and the ideographic
// space, alone or mixed with ASCII in one number. Each case is x + y = 3,
// x - y = 1 in some form.
//
// On Windows, an Enter that only commits an input method's composition stays
// with the input method: the window gets VK_PROCESSKEY for it and no WM_CHAR 13
// follows, so Text6 solves only on the next Enter. Wine 8's input method lets
// that Enter through: with a composition open in Text6 the field gets WM_CHAR 13
// and solves while the composition stays open, so that case is not tested here.
TEST_F(WindowCommands, NumbersTypedByAnInputMethodSolve)
{
    const struct {
        const char* what;
        Fields fields;
        UINT message;
        bool byEnter; // Enter in Text6, else a click on the solve button
    } cases[] = {
        {"full-width", {u"１", u"１", u"３", u"１", u"－１", u"１"}, WM_IME_CHAR, false},
        {"full-width", {u"１", u"１", u"３", u"１", u"－１", u"１"}, WM_CHAR, true},
        {"ideographic full stop, minus sign", {u"０。５", u"０。５", u"１。５", u"１", u"−１", u"１"}, WM_IME_CHAR, true},
        {"ideographic space first", {u"　１", u"　１", u"　　３", u"１", u"　−１", u"　１"}, WM_CHAR, false},
        {"ASCII and full-width in one number", {u"１.5", u"1．5", u"４.5", u"1", u"－1", u"１"}, WM_IME_CHAR, false},
        {"full-width signs and E", {u"＋１", u"１Ｅ０", u"３ｅ＋０", u"＋１", u"－１", u"１０Ｅ－１"}, WM_CHAR, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.message == WM_IME_CHAR ? ", WM_IME_CHAR" : ", WM_CHAR"));
        const std::size_t boxesBefore = boxes.Seen().size();
        Enter(c.fields, c.message);
        ExpectFields(c.fields);
        if (c.byEnter)
            driver.PressKey(VK_RETURN);
        else
            driver.Click(ControlId::Command1);
        EXPECT_EQ(boxes.Seen().size(), boxesBefore) << "no message box";
        ExpectResults(u" 2", u" 1");
        driver.Click(ControlId::Command2);
    }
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
