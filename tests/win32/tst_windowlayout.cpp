// The window as built: every control's class, style, place, caption and font
// from the layout table, at the resolution Wine was set up with (96 or 144 dpi,
// see TOVAREL_EXPECTED_DPI), the stacking and tab order, the window's size and place.

#include "formfonts.h"
#include "formlayout.h"
#include "windowdriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

UINT ExpectedDpi()
{
    const char* value = std::getenv("TOVAREL_EXPECTED_DPI");
    return value ? static_cast<UINT>(std::atoi(value)) : 96u;
}

std::u16string ClassName(HWND window)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    std::u16string text(name, name + wcslen(name));
    std::ranges::transform(text, text.begin(), [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; });
    return text;
}

// A control's rectangle in the client coordinates of the window.
RECT ClientRectOf(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LONG Style(HWND window)
{
    return GetWindowLongW(window, GWL_STYLE);
}

class WindowLayout : public ::testing::Test {
protected:
    WindowDriver driver;
    UINT dpi = GetDpiForWindow(driver.Window().Handle());

    int Pixels(int twips) const { return TwipsToPixels(twips, static_cast<int>(dpi)); }
};

TEST_F(WindowLayout, RunsAtTheResolutionWineWasSetUpWith)
{
    EXPECT_EQ(dpi, ExpectedDpi());
}

TEST_F(WindowLayout, WindowHasItsCaptionClientSizeAndPlace)
{
    const HWND window = driver.Window().Handle();
    EXPECT_EQ(WindowText(window), u"Tovarel");
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window) || IsZoomed(window));
    EXPECT_TRUE(Style(window) & WS_THICKFRAME) << "resizable";
    EXPECT_EQ(GetMenu(window), nullptr);

    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, Pixels(kClientWidthTwips));
    EXPECT_EQ(client.bottom, Pixels(kClientHeightTwips));

    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    EXPECT_LE(std::abs((frame.left - area.left) - (area.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - area.top) - (area.bottom - frame.bottom)), 1);
}

TEST_F(WindowLayout, ControlsStandAtTheirTwipsInPixels)
{
    for (const ControlLayout& row : kMainFormControls) {
        SCOPED_TRACE(row.name);
        const TwipsRect twips = ClientRect(row);
        const RECT rect = ClientRectOf(driver.Control(row.id));
        EXPECT_EQ(rect.left, Pixels(twips.left));
        EXPECT_EQ(rect.top, Pixels(twips.top));
        EXPECT_EQ(rect.right - rect.left, Pixels(twips.width));
        EXPECT_EQ(rect.bottom - rect.top, Pixels(twips.height));
        EXPECT_EQ(GetParent(driver.Control(row.id)), driver.Window().Handle()) << "group boxes hold no children";
    }
}

// Written out, so that a wrong conversion cannot pass by agreeing with itself.
TEST_F(WindowLayout, Text4AndCommand1InPixels)
{
    struct Expected {
        UINT dpi;
        RECT text4;
        RECT command1;
    };
    const Expected cases[] = {
        {96, {80, 168, 80 + 161, 168 + 72}, {128, 336, 128 + 161, 336 + 57}},
        {144, {120, 252, 120 + 242, 252 + 108}, {192, 504, 192 + 242, 504 + 86}},
    };
    const auto match = std::ranges::find(cases, dpi, &Expected::dpi);
    if (match == std::ranges::end(cases))
        GTEST_SKIP() << "no pixels written out for " << dpi << " dpi";
    const RECT text4 = ClientRectOf(driver.Control(ControlId::Text4));
    const RECT command1 = ClientRectOf(driver.Control(ControlId::Command1));
    EXPECT_TRUE(EqualRect(&text4, &match->text4)) << text4.left << "," << text4.top << "," << text4.right << "," << text4.bottom;
    EXPECT_TRUE(EqualRect(&command1, &match->command1))
        << command1.left << "," << command1.top << "," << command1.right << "," << command1.bottom;
}

TEST_F(WindowLayout, ControlsHaveTheStandardClassStyleAndCaption)
{
    for (const ControlLayout& row : kMainFormControls) {
        SCOPED_TRACE(row.name);
        const HWND control = driver.Control(row.id);
        const LONG style = Style(control);
        const LONG exStyle = GetWindowLongW(control, GWL_EXSTYLE);
        EXPECT_EQ(WindowText(control), row.caption);
        EXPECT_TRUE(IsWindowVisible(control) && IsWindowEnabled(control));
        const int id = GetDlgCtrlID(control);
        EXPECT_NE(id, IDOK);
        EXPECT_NE(id, IDCANCEL);
        switch (row.kind) {
        case ControlKind::GroupBox:
            EXPECT_EQ(ClassName(control), u"BUTTON");
            EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
            EXPECT_FALSE(style & WS_TABSTOP);
            break;
        case ControlKind::Label:
            EXPECT_EQ(ClassName(control), u"STATIC");
            EXPECT_EQ(style & SS_TYPEMASK, SS_LEFT);
            EXPECT_TRUE(style & SS_NOPREFIX) << "no caption defines a shortcut";
            EXPECT_FALSE(style & WS_TABSTOP);
            break;
        case ControlKind::TextField:
            EXPECT_EQ(ClassName(control), u"EDIT");
            EXPECT_TRUE(exStyle & WS_EX_CLIENTEDGE);
            EXPECT_TRUE(style & ES_AUTOHSCROLL);
            EXPECT_FALSE(style & (ES_MULTILINE | ES_NUMBER | ES_READONLY));
            EXPECT_TRUE(style & WS_TABSTOP);
            EXPECT_EQ(SendMessageW(control, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << "no limit but the system's";
            break;
        case ControlKind::PushButton:
            EXPECT_EQ(ClassName(control), u"BUTTON");
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << "not the default button";
            EXPECT_TRUE(style & WS_TABSTOP);
            break;
        }
    }
}

TEST_F(WindowLayout, StackingPutsFieldsAndButtonsInTabOrderThenLabelsThenGroupBoxes)
{
    std::vector<ControlId> stacking; // top first
    for (HWND child = GetWindow(driver.Window().Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        for (const ControlLayout& row : kMainFormControls) {
            if (driver.Control(row.id) == child)
                stacking.push_back(row.id);
        }
    }
    ASSERT_EQ(stacking.size(), kMainFormControls.size());
    EXPECT_TRUE(std::ranges::equal(std::span(stacking).first(kFocusOrder.size()), kFocusOrder));
    const auto kindAt = [&](std::size_t i) { return LayoutOf(stacking[i]).kind; };
    for (std::size_t i = kFocusOrder.size(); i < stacking.size(); ++i) {
        SCOPED_TRACE(LayoutOf(stacking[i]).name);
        EXPECT_NE(kindAt(i), ControlKind::TextField);
        EXPECT_NE(kindAt(i), ControlKind::PushButton);
        if (i > 0 && kindAt(i - 1) == ControlKind::GroupBox) {
            EXPECT_EQ(kindAt(i), ControlKind::GroupBox) << "group boxes lie beneath everything";
        }
    }
}

TEST_F(WindowLayout, FontsAreCreatedAsTheTableGivesThem)
{
    for (const ControlLayout& row : kMainFormControls) {
        SCOPED_TRACE(row.name);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(driver.Control(row.id), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr) << "every control has a font of its own";
        LOGFONTW logFont{};
        ASSERT_EQ(GetObjectW(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
        const FontLayout& expected = FontFor(row.font);
        EXPECT_EQ(std::u16string(logFont.lfFaceName, logFont.lfFaceName + wcslen(logFont.lfFaceName)),
                  expected.families.front());
        EXPECT_EQ(logFont.lfHeight, -FormFonts::PixelHeight(expected.pointSize, dpi));
        EXPECT_EQ(logFont.lfWeight, expected.weight);
        EXPECT_EQ(logFont.lfCharSet, expected.charSet);
        EXPECT_FALSE(logFont.lfItalic || logFont.lfUnderline || logFont.lfStrikeOut);
    }
}

TEST_F(WindowLayout, FontSizesInPixels)
{
    // 42, 12 and 26.25 points: 56, 16 and 35 pixels at 96 dpi.
    EXPECT_EQ(FormFonts::PixelHeight(42, 96), 56);
    EXPECT_EQ(FormFonts::PixelHeight(12, 96), 16);
    EXPECT_EQ(FormFonts::PixelHeight(26.25, 96), 35);
    EXPECT_EQ(FormFonts::PixelHeight(42, 144), 84);
    EXPECT_EQ(FormFonts::PixelHeight(26.25, 144), 53);
}

// Wine stands Liberation Serif in for Times New Roman and Noto Serif CJK SC for
// 宋体; whatever face is chosen must draw every character of the captions.
TEST_F(WindowLayout, TheChosenFacesDrawEveryCaption)
{
    const HDC dc = GetDC(driver.Window().Handle());
    for (const ControlLayout& row : kMainFormControls) {
        if (row.caption.empty())
            continue;
        SCOPED_TRACE(row.name);
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(driver.Control(row.id), WM_GETFONT, 0, 0)));
        const std::wstring caption(row.caption.begin(), row.caption.end());
        std::vector<WORD> glyphs(caption.size());
        GetGlyphIndicesW(dc, caption.c_str(), static_cast<int>(caption.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        EXPECT_EQ(std::ranges::count(glyphs, 0xFFFF), 0);
        SelectObject(dc, previous);
    }
    ReleaseDC(driver.Window().Handle(), dc);
}

} // namespace
