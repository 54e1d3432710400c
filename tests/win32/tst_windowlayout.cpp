// The window as built: every control's class, style, place, caption and font,
// at the resolution Wine was set up with (96 or 144 dpi, see
// TOVAREL_EXPECTED_DPI), the stacking and tab order, the window's size and
// place. Pixels, faces and font heights are written out, not computed by the
// window's own functions. Every window test runs twice: with the per-monitor
// resolution functions of Wine's user32, and without them, as on Windows 7.

#include "dpifunctions.h"
#include "expectedlayout.h"
#include "formfonts.h"
#include "formlayout.h"
#include "windowdriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

// For the tests' names and ctest's list: which way the resolution is found.
void PrintTo(DpiFunctions::Lookup lookup, std::ostream* out)
{
    *out << (lookup == DpiFunctions::Lookup::InUser32 ? "PerMonitor" : "AsOnWindows7");
}

namespace {

// Reads the resolution from TOVAREL_EXPECTED_DPI, or 96 when it is unset; a value atoi cannot read
// gives 0, which matches no row of the expected tables.
UINT ExpectedDpi()
{
    const char* value = std::getenv("TOVAREL_EXPECTED_DPI");
    return value ? static_cast<UINT>(std::atoi(value)) : 96u;
}

// Upper-cases ASCII letters only, so a class name read back as "Button" or "button" compares equal
// to u"BUTTON"; GetClassNameW cuts names longer than 63 units.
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
    // MapWindowPoints reads the RECT as its two corner POINTs and moves both from screen
    // coordinates (nullptr) into those of the parent, which the pixel test requires to be the
    // window.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LONG Style(HWND window)
{
    return GetWindowLongW(window, GWL_STYLE);
}

// Each test builds its own window; dpiFunctions is declared before driver, so it is constructed
// first and the driver gets the lookup chosen by the test's parameter.
class WindowLayout : public ::testing::TestWithParam<DpiFunctions::Lookup> {
protected:
    DpiFunctions dpiFunctions{GetParam()};
    WindowDriver driver{dpiFunctions};
    UINT dpi = ExpectedDpi();
};

// Runs each TEST_P once per lookup; the parameter names come from PrintTo above, giving names such
// as Dpi/WindowLayout.ControlsStandOnTheirPixels/PerMonitor.
INSTANTIATE_TEST_SUITE_P(Dpi, WindowLayout,
                         ::testing::Values(DpiFunctions::Lookup::InUser32, DpiFunctions::Lookup::Windows7Only),
                         ::testing::PrintToStringParamName());

// Wine 8's user32 has the per-monitor functions; were they not found, both runs
// of the window tests would take the way of Windows 7.
TEST(DpiFunctions, FindsThePerMonitorFunctionsInWineUnlessToldToActAsOnWindows7)
{
    // The default-constructed lookup searches user32 and must find the functions; Windows7Only
    // must report none.
    EXPECT_TRUE(DpiFunctions().PerMonitor());
    EXPECT_FALSE(DpiFunctions(DpiFunctions::Lookup::Windows7Only).PerMonitor());
}

TEST_P(WindowLayout, RunsAtTheResolutionWineWasSetUpWith)
{
    // Holds for both parameters: without the per-monitor functions the lookup still has to report
    // the resolution Wine was set up with.
    EXPECT_EQ(dpiFunctions.GetDpiForWindow(driver.Window().Handle()), dpi);
}

TEST_P(WindowLayout, WindowHasItsCaptionClientSizeAndPlace)
{
    const HWND window = driver.Window().Handle();
    EXPECT_EQ(WindowText(window), u"Tovarel");
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window) || IsZoomed(window));
    EXPECT_TRUE(Style(window) & WS_THICKFRAME) << "resizable";
    EXPECT_EQ(GetMenu(window), nullptr);

    RECT client{};
    GetClientRect(window, &client);
    // Finds the row whose dotsPerInch equals the resolution; the ASSERT stops the test before
    // end() could be dereferenced.
    const auto area = std::ranges::find(kExpectedClientAreas, static_cast<int>(dpi), &ExpectedClientArea::dotsPerInch);
    ASSERT_NE(area, kExpectedClientAreas.end()) << "no pixels written out for " << dpi << " dpi";
    EXPECT_EQ(client.right, area->width);
    EXPECT_EQ(client.bottom, area->height);

    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // The frame is centred in the monitor's work area: the side margins, and the top and bottom
    // ones, may differ by one pixel, as when 101 spare pixels split into 50 and 51.
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
}

TEST_P(WindowLayout, ControlsStandOnTheirPixels)
{
    int checked = 0;
    // The table holds rows for several resolutions; only those for the current one are checked,
    // and the count afterwards proves it had a full set.
    for (const ExpectedPixels& expected : kExpectedPixels) {
        if (expected.dotsPerInch != static_cast<int>(dpi))
            continue;
        SCOPED_TRACE(LayoutOf(expected.control).name);
        const HWND control = driver.Control(expected.control);
        const RECT rect = ClientRectOf(control);
        EXPECT_EQ(rect.left, expected.client.left);
        EXPECT_EQ(rect.top, expected.client.top);
        // Width and height are compared rather than right and bottom, so the table gives each
        // control as left, top, width and height.
        EXPECT_EQ(rect.right - rect.left, expected.client.width);
        EXPECT_EQ(rect.bottom - rect.top, expected.client.height);
        EXPECT_EQ(GetParent(control), driver.Window().Handle()) << "group boxes hold no children";
        ++checked;
    }
    EXPECT_EQ(checked, 18) << "pixels written out for " << dpi << " dpi";
}

TEST_P(WindowLayout, ControlsHaveTheStandardClassStyleAndCaption)
{
    for (const ControlLayout& row : kMainFormControls) {
        SCOPED_TRACE(row.name);
        const HWND control = driver.Control(row.id);
        const LONG style = Style(control);
        const LONG exStyle = GetWindowLongW(control, GWL_EXSTYLE);
        EXPECT_EQ(WindowText(control), row.caption);
        EXPECT_TRUE(IsWindowVisible(control) && IsWindowEnabled(control));
        const int id = GetDlgCtrlID(control);
        // A control carrying IDOK or IDCANCEL would be pressed by Enter or Escape through the
        // dialog manager.
        EXPECT_NE(id, IDOK);
        EXPECT_NE(id, IDCANCEL);
        switch (row.kind) {
        case ControlKind::GroupBox:
            EXPECT_EQ(ClassName(control), u"BUTTON");
            // BS_TYPEMASK and SS_TYPEMASK isolate the type bits from the other style flags before
            // the comparison.
            EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
            EXPECT_FALSE(style & WS_TABSTOP);
            break;
        case ControlKind::Label:
            EXPECT_EQ(ClassName(control), u"STATIC");
            EXPECT_EQ(style & SS_TYPEMASK, SS_LEFTNOWORDWRAP) << "one line, cut at the right edge";
            EXPECT_TRUE(style & SS_NOPREFIX) << "no caption defines a shortcut";
            EXPECT_FALSE(style & WS_TABSTOP);
            break;
        case ControlKind::TextField:
            EXPECT_EQ(ClassName(control), u"EDIT");
            EXPECT_TRUE(exStyle & WS_EX_CLIENTEDGE);
            EXPECT_TRUE(style & ES_AUTOHSCROLL);
            EXPECT_FALSE(style & (ES_MULTILINE | ES_NUMBER | ES_READONLY));
            EXPECT_TRUE(style & WS_TABSTOP);
            EXPECT_EQ(SendMessageW(control, EM_GETLIMITTEXT, 0, 0), 32767) << "the standard length of a line edit";
            break;
        case ControlKind::PushButton:
            EXPECT_EQ(ClassName(control), u"BUTTON");
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << "not the default button";
            EXPECT_TRUE(style & WS_TABSTOP);
            break;
        }
    }
}

TEST_P(WindowLayout, StackingPutsFieldsAndButtonsInTabOrderThenLabelsThenGroupBoxes)
{
    std::vector<ControlId> stacking; // top first
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the vector fills from
    // the top of the Z order down; children not listed in kMainFormControls add nothing.
    for (HWND child = GetWindow(driver.Window().Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        for (const ControlLayout& row : kMainFormControls) {
            if (driver.Control(row.id) == child)
                stacking.push_back(row.id);
        }
    }
    // Order and count must both match: an extra, missing or swapped control makes equal fail.
    EXPECT_TRUE(std::ranges::equal(stacking, kExpectedStacking));
}

TEST_P(WindowLayout, FontsAreCreatedAsTheTableGivesThem)
{
    struct ExpectedFont {
        std::u16string_view face;
        int heightAt96;
        int heightAt144;
        LONG weight;
        BYTE charSet;
    };
    // The 144-dpi heights are the 96-dpi ones times 1.5: 56 to 84, 16 to 24, and 35 to 52.5,
    // written as 53.
    const ExpectedFont figures{u"Times New Roman", 56, 84, 700, 0};
    const ExpectedFont frameCaption{u"宋体", 16, 24, 400, 134};
    const ExpectedFont buttonCaption{u"宋体", 35, 53, 700, 134};
    ASSERT_TRUE(dpi == 96 || dpi == 144) << "no font heights written out for " << dpi << " dpi";

    for (const ControlLayout& row : kMainFormControls) {
        SCOPED_TRACE(row.name);
        // Group boxes take the frame caption font, push buttons the button font, and labels and
        // text fields both the figures font.
        const ExpectedFont& expected = row.kind == ControlKind::GroupBox    ? frameCaption
                                       : row.kind == ControlKind::PushButton ? buttonCaption
                                                                             : figures;
        const auto font = reinterpret_cast<HFONT>(SendMessageW(driver.Control(row.id), WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr) << "every control has a font of its own";
        LOGFONTW logFont{};
        // GetObjectW returns the bytes it wrote, so a full LOGFONTW is required before any field
        // is read.
        ASSERT_EQ(GetObjectW(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
        EXPECT_EQ(std::u16string(logFont.lfFaceName, logFont.lfFaceName + wcslen(logFont.lfFaceName)), expected.face);
        // A negative lfHeight asks for a character height in pixels without internal leading, so
        // the table's positive heights are negated here.
        EXPECT_EQ(logFont.lfHeight, -(dpi == 96 ? expected.heightAt96 : expected.heightAt144));
        EXPECT_EQ(logFont.lfWeight, expected.weight);
        EXPECT_EQ(logFont.lfCharSet, expected.charSet);
        EXPECT_FALSE(logFont.lfItalic || logFont.lfUnderline || logFont.lfStrikeOut);
    }
}

TEST(FormFonts, SizesInPixels)
{
    // 42, 12 and 26.25 points: 56, 16 and 35 pixels at 96 dpi.
    EXPECT_EQ(FormFonts::PixelHeight(42, 96), 56);
    EXPECT_EQ(FormFonts::PixelHeight(12, 96), 16);
    EXPECT_EQ(FormFonts::PixelHeight(26.25, 96), 35);
    // 42 points at 144 dpi: 42 * 144 / 72 = 84 pixels.
    EXPECT_EQ(FormFonts::PixelHeight(42, 144), 84);
    // At 144 dpi 26.25 points make 52.5 pixels; 53 is expected, so a half rounds up.
    EXPECT_EQ(FormFonts::PixelHeight(26.25, 144), 53);
}

// Wine stands Liberation Serif in for Times New Roman and Noto Serif CJK SC for
// 宋体; whatever face is chosen must draw every character of the captions.
TEST_P(WindowLayout, TheChosenFacesDrawEveryCaption)
{
    const HDC dc = GetDC(driver.Window().Handle());
    for (const ControlLayout& row : kMainFormControls) {
        // A control with no caption has nothing to draw, so no face is tested for it.
        if (row.caption.empty())
            continue;
        SCOPED_TRACE(row.name);
        // Each control's own font goes into the window's DC so glyph lookups use the face the font
        // mapper picked; the previous object is restored before the next control.
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(driver.Control(row.id), WM_GETFONT, 0, 0)));
        // wchar_t and char16_t are both 16 bits on Windows, so each unit is copied unchanged,
        // surrogate halves included.
        const std::wstring caption(row.caption.begin(), row.caption.end());
        std::vector<WORD> glyphs(caption.size());
        // With GGI_MARK_NONEXISTING_GLYPHS a character the face lacks gets index 0xFFFF instead of
        // the default glyph's, which the count below finds.
        GetGlyphIndicesW(dc, caption.c_str(), static_cast<int>(caption.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        EXPECT_EQ(std::ranges::count(glyphs, 0xFFFF), 0);
        SelectObject(dc, previous);
    }
    ReleaseDC(driver.Window().Handle(), dc);
}

} // namespace
