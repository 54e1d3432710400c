// The rules every platform's window shares: twips to pixels, where a control
// lies relative to its container, stacking, the first focus, the names read to
// screen readers, and what a KeyPress handler may do to the character typed.
// Expected values are written out here; the fields' length is checked on each
// platform's own controls.

#include "expectedlayout.h"
#include "formevents.h"
#include "formlayout.h"
#include "recordingwindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string_view>

std::ostream& operator<<(std::ostream& out, const PixelRect& rect)
{
    return out << "{" << rect.left << ", " << rect.top << ", " << rect.width << ", " << rect.height << "}";
}

namespace {

Resolution Square(int dotsPerInch)
{
    return {dotsPerInch, dotsPerInch};
}

TEST(TwipsToPixels, RoundsToNearestWithHalvesUp)
{
    const struct {
        int twips;
        int dotsPerInch;
        int pixels;
    } cases[] = {
        {1065, 96, 71}, {1080, 96, 72}, {11880, 96, 792}, {8475, 96, 565}, {1065, 120, 89}, {8475, 120, 706},
        {1065, 144, 107}, {135, 144, 14}, {1335, 144, 134}, {11880, 144, 1188}, {15, 192, 2}, {1335, 120, 111},
        {7, 96, 0}, {8, 96, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TwipsToPixels(c.twips, c.dotsPerInch), c.pixels) << c.twips << " twips at " << c.dotsPerInch;
}

// Where rounding the edges and rounding the size part ways.
TEST(ToPixels, RoundsEdgesNotSizes)
{
    const struct {
        const char* what;
        TwipsRect twips;
        Resolution dpi;
        PixelRect pixels;
    } cases[] = {
        // 133.5 px from 133.5 px: the right edge at 267, so 133 wide (not 134).
        {"left = width = 1335 at 144 dpi", {1335, 1335, 1335, 1335}, Square(144), {134, 134, 133, 133}},
        // 111.25 px from 111.25 px: the right edge at 222.5, so 112 wide (not 111).
        {"left = width = 1335 at 120 dpi", {1335, 1335, 1335, 1335}, Square(120), {111, 111, 112, 112}},
        {"exact at 96 dpi", {1335, 1335, 1335, 1335}, Square(96), {89, 89, 89, 89}},
        {"exact at 192 dpi", {1335, 1335, 1335, 1335}, Square(192), {178, 178, 178, 178}},
        {"across and down apart", {15, 15, 1335, 1335}, {144, 120}, {2, 1, 133, 112}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToPixels(c.twips, c.dpi), c.pixels) << c.what;
}

TEST(ToPixels, AdjoiningRectanglesStayAdjoining)
{
    // Rounded by size, the first would end at 136 and overlap the second by a pixel.
    const PixelRect first = ToPixels({15, 0, 1335, 15}, Square(144));
    const PixelRect second = ToPixels({1350, 0, 1335, 15}, Square(144));
    EXPECT_EQ(first, (PixelRect{2, 0, 133, 2}));
    EXPECT_EQ(second, (PixelRect{135, 0, 134, 2}));
}

TEST(ClientPixels, EveryControlAtFourResolutions)
{
    for (const ExpectedPixels& expected : kExpectedPixels) {
        EXPECT_EQ(ClientPixels(LayoutOf(expected.control), Square(expected.dotsPerInch)), expected.client)
            << LayoutOf(expected.control).name << " at " << expected.dotsPerInch << " dpi";
    }
    for (const ExpectedClientArea& area : kExpectedClientAreas) {
        EXPECT_EQ(ClientAreaPixels(Square(area.dotsPerInch)), (PixelRect{0, 0, area.width, area.height}))
            << area.dotsPerInch << " dpi";
    }
}

// A toolkit whose group boxes hold their controls puts each on the same pixels
// of the window as one whose group boxes hold none.
TEST(ContainerPixels, LandOnTheClientPixels)
{
    for (const ExpectedPixels& expected : kExpectedPixels) {
        const ControlLayout& row = LayoutOf(expected.control);
        const Resolution dpi = Square(expected.dotsPerInch);
        PixelRect placed = ContainerPixels(row, dpi);
        if (row.container) {
            const PixelRect box = ClientPixels(LayoutOf(*row.container), dpi);
            placed.left += box.left;
            placed.top += box.top;
        }
        EXPECT_EQ(placed, expected.client) << row.name << " at " << expected.dotsPerInch << " dpi";
    }
    // Label5 at 144 dpi: 12 px into Frame2 both ways, as 120 and 480 twips make.
    EXPECT_EQ(ContainerPixels(LayoutOf(ControlId::Label5), Square(144)), (PixelRect{12, 48, 134, 98}));
}

TEST(Stacking, FieldsAndButtonsInTabOrderThenLabelsThenGroupBoxes)
{
    EXPECT_EQ(kStackingOrder, kExpectedStacking);
    EXPECT_EQ(kFirstFocus, ControlId::Text1);
}

TEST(AccessibleName, ResultLabelsByTheirValueOrWhatTheyStandFor)
{
    const struct {
        ControlId control;
        std::u16string_view shown;
        std::u16string_view name;
    } cases[] = {
        {ControlId::Label7, u"", u"X 的值"},
        {ControlId::Label7, u" 1.5", u" 1.5"},
        {ControlId::Label8, u"", u"Y 的值"},
        {ControlId::Label8, u"-2.25", u"-2.25"},
        {ControlId::Text1, u"", u"系数 a1"},
        {ControlId::Text6, u"12", u"系数 c2"}, // a field is named by its role, whatever it holds
    };
    for (const auto& c : cases)
        EXPECT_TRUE(AccessibleName(LayoutOf(c.control), c.shown) == c.name) << LayoutOf(c.control).name;
}

TEST(CopiedValue, TheValueWithoutTheBlankOfAPlusSign)
{
    const struct {
        std::u16string_view shown;
        std::u16string_view copied;
    } cases[] = {
        {u" 1.5", u"1.5"}, {u"-2.25", u"-2.25"}, {u" 1.00001113294126E+160", u"1.00001113294126E+160"}, {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(CopiedValue(c.shown) == c.copied);
}

// The field goes on with the code as the handler left it; 0 types nothing.
TEST(RunKeyPress, FieldTakesTheCodeAsTheHandlerLeftIt)
{
    const struct {
        const char* what;
        char16_t typed;
        std::int16_t seen;
        std::optional<std::int16_t> changedTo;
        std::optional<char16_t> taken;
    } cases[] = {
        {"a digit, unchanged", u'5', 53, {}, u'5'},
        {"Enter, unchanged", u'\r', 13, {}, u'\r'},
        {"a unit above 0x7FFF is negative", u'！', -255, {}, u'！'},
        {"changed to another character", u'5', 53, 55, u'7'},
        {"changed to Enter", u'a', 97, 13, u'\r'},
        {"changed to 0: no character", u'5', 53, 0, std::nullopt},
        {"changed to a negative code", u'5', 53, -1, u'\xFFFF'},
    };
    for (const auto& c : cases) {
        std::optional<std::int16_t> seen;
        const auto taken = RunKeyPress(
            [&](std::int16_t& keyAscii) {
                seen = keyAscii;
                if (c.changedTo)
                    keyAscii = *c.changedTo;
            },
            c.typed);
        EXPECT_EQ(seen, c.seen) << c.what;
        EXPECT_EQ(taken, c.taken) << c.what;
    }
}

TEST(FormEvents, ButtonsAndText6RunTheirHandlers)
{
    RecordingWindow window;
    MainForm form(window);
    window.fields = {u"1", u"1", u"3", u"1", u"-1", u"1"};

    ASSERT_EQ(kClickEvents[0].button, ControlId::Command1);
    (form.*kClickEvents[0].handler)();
    EXPECT_EQ(window.results, (std::array<std::u16string, 2>{u" 2", u" 1"}));

    ASSERT_EQ(kClickEvents[1].button, ControlId::Command2);
    (form.*kClickEvents[1].handler)();
    EXPECT_EQ(window.fields, (std::array<std::u16string, 6>{}));

    ASSERT_EQ(kKeyPressEvents.size(), 1u);
    ASSERT_EQ(kKeyPressEvents[0].field, ControlId::Text6);
    window.log.clear();
    std::int16_t enter = 13;
    (form.*kKeyPressEvents[0].handler)(enter);
    EXPECT_EQ(window.log.at(6), "message \"请输入完整数据!\"") << "Enter in Text6 solves";
}

} // namespace
