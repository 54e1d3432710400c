#pragma once

// The layout of MainForm: the window's caption and client size, and one row per
// control, from which every platform builds the window.
//
// Positions and sizes are in twips (1/1440 inch); Left and Top are measured from
// the top-left corner of the control's container (the window's client area, or
// the group box itself). At 96 dots per inch 15 twips make one pixel, and every
// value here is a multiple of 15.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The controls, in the order of the layout; a ControlId indexes kMainFormControls.
enum class ControlId : std::uint8_t {
    Frame2, Label5, Label6, Label7, Label8,
    Frame1, Text1, Text2, Text3, Text4, Text5, Text6, Label1, Label2, Label3, Label4,
    Command2, Command1,
};

enum class ControlKind { GroupBox, Label, TextField, PushButton };

enum class FontRole {
    Figures,        // labels and fields: Times New Roman 42 pt bold
    FrameCaption,   // group boxes: 宋体 12 pt regular
    ButtonCaption,  // push buttons: 宋体 26.25 pt bold
};

// Character sets as Windows numbers them.
inline constexpr int kAnsiCharSet = 0;
inline constexpr int kGb2312CharSet = 134;

struct FontLayout {
    std::span<const std::u16string_view> families; // first choice first, then its stand-ins
    double pointSize;
    int weight;                                     // 400 regular, 700 bold
    int charSet;                                    // kAnsiCharSet or kGb2312CharSet
};

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;

    constexpr int right() const noexcept { return left + width; }
    constexpr int bottom() const noexcept { return top + height; }
    friend constexpr bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

struct ControlLayout {
    ControlId id;
    std::string_view name;             // the control's name, as tests and screen readers see it
    ControlKind kind;
    std::optional<ControlId> container; // a group box, or none for the window
    std::u16string_view caption;       // the caption or text at start
    std::u16string_view role;          // what the control stands for, told to screen readers
    TwipsRect rect;                    // in the container's coordinates
    FontRole font;
    int tabIndex;
};

inline constexpr std::u16string_view kMainFormCaption = u"Tovarel";
inline constexpr int kClientWidthTwips = 11880;
inline constexpr int kClientHeightTwips = 8475;

namespace formlayout_detail {

// "Times New Roman", then its metric twin and other serif faces.
inline constexpr std::array<std::u16string_view, 6> kRomanFamilies = {
    u"Times New Roman", u"Liberation Serif", u"Tinos", u"Nimbus Roman", u"DejaVu Serif", u"serif",
};

// "宋体" (SimSun), then other Song faces that cover Simplified Chinese.
inline constexpr std::array<std::u16string_view, 7> kSongFamilies = {
    u"宋体", u"SimSun", u"NSimSun", u"Noto Serif CJK SC", u"Source Han Serif SC", u"Source Han Serif CN",
    u"AR PL UMing CN",
};

} // namespace formlayout_detail

inline constexpr FontLayout kFiguresFont{formlayout_detail::kRomanFamilies, 42.0, 700, kAnsiCharSet};
inline constexpr FontLayout kFrameCaptionFont{formlayout_detail::kSongFamilies, 12.0, 400, kGb2312CharSet};
inline constexpr FontLayout kButtonCaptionFont{formlayout_detail::kSongFamilies, 26.25, 700, kGb2312CharSet};

constexpr const FontLayout& FontFor(FontRole role) noexcept
{
    switch (role) {
    case FontRole::Figures:
        return kFiguresFont;
    case FontRole::FrameCaption:
        return kFrameCaptionFont;
    case FontRole::ButtonCaption:
        break;
    }
    return kButtonCaptionFont;
}

// Each group box comes before the controls it holds, so a container always
// exists by the time its controls are built.
// clang-format off
inline constexpr std::array<ControlLayout, 18> kMainFormControls = {{
    // id                   name        kind                     container          caption        role        Left   Top   Width Height  font                     tab
    {ControlId::Frame2,   "Frame2",   ControlKind::GroupBox,   {},                u"方程组的解", u"",         {5760, 4440,  5415, 3495}, FontRole::FrameCaption,  13},
    {ControlId::Label5,   "Label5",   ControlKind::Label,      ControlId::Frame2, u"X=",         u"",         { 120,  480,  1335,  975}, FontRole::Figures,       17},
    {ControlId::Label6,   "Label6",   ControlKind::Label,      ControlId::Frame2, u"Y=",         u"",         { 120, 2160,  1215,  975}, FontRole::Figures,       16},
    {ControlId::Label7,   "Label7",   ControlKind::Label,      ControlId::Frame2, u"",           u"X 的值",   {1320,  360,  3615, 1215}, FontRole::Figures,       15},
    {ControlId::Label8,   "Label8",   ControlKind::Label,      ControlId::Frame2, u"",           u"Y 的值",   {1320, 2160,  3975, 1095}, FontRole::Figures,       14},
    {ControlId::Frame1,   "Frame1",   ControlKind::GroupBox,   {},                u"Tovarel",    u"",         { 720,  120, 10455, 4215}, FontRole::FrameCaption,   8},
    {ControlId::Text1,    "Text1",    ControlKind::TextField,  ControlId::Frame1, u"",           u"系数 a1",  { 480,  720,  2415, 1065}, FontRole::Figures,        0},
    {ControlId::Text2,    "Text2",    ControlKind::TextField,  ControlId::Frame1, u"",           u"系数 b1",  {4080,  720,  2415, 1065}, FontRole::Figures,        1},
    {ControlId::Text3,    "Text3",    ControlKind::TextField,  ControlId::Frame1, u"",           u"系数 c1",  {7680,  720,  2415, 1065}, FontRole::Figures,        2},
    {ControlId::Text4,    "Text4",    ControlKind::TextField,  ControlId::Frame1, u"",           u"系数 a2",  { 480, 2400,  2415, 1080}, FontRole::Figures,        3},
    {ControlId::Text5,    "Text5",    ControlKind::TextField,  ControlId::Frame1, u"",           u"系数 b2",  {4080, 2400,  2415, 1065}, FontRole::Figures,        4},
    {ControlId::Text6,    "Text6",    ControlKind::TextField,  ControlId::Frame1, u"",           u"系数 c2",  {7680, 2400,  2415, 1065}, FontRole::Figures,        5},
    {ControlId::Label1,   "Label1",   ControlKind::Label,      ControlId::Frame1, u"X+",         u"",         {3000,  720,  1215,  855}, FontRole::Figures,       12},
    {ControlId::Label2,   "Label2",   ControlKind::Label,      ControlId::Frame1, u"Y=",         u"",         {6480,  720,  1335,  855}, FontRole::Figures,       11},
    {ControlId::Label3,   "Label3",   ControlKind::Label,      ControlId::Frame1, u"X+",         u"",         {3000, 2400,  1335,  855}, FontRole::Figures,       10},
    {ControlId::Label4,   "Label4",   ControlKind::Label,      ControlId::Frame1, u"Y=",         u"",         {6480, 2400,  1335,  855}, FontRole::Figures,        9},
    {ControlId::Command2, "Command2", ControlKind::PushButton, {},                u"再来",       u"",         {1920, 6480,  2415,  735}, FontRole::ButtonCaption,  7},
    {ControlId::Command1, "Command1", ControlKind::PushButton, {},                u"求解",       u"",         {1920, 5040,  2415,  855}, FontRole::ButtonCaption,  6},
}};
// clang-format on

constexpr const ControlLayout& LayoutOf(ControlId id) noexcept
{
    return kMainFormControls[static_cast<std::size_t>(id)];
}

// The fields of a1, b1, c1, a2, b2 and c2, in the order the solver takes them,
// and the labels that show X and Y.
inline constexpr std::array<ControlId, 6> kCoefficientFields = {
    ControlId::Text1, ControlId::Text2, ControlId::Text3, ControlId::Text4, ControlId::Text5, ControlId::Text6,
};
inline constexpr std::array<ControlId, 2> kResultLabels = {ControlId::Label7, ControlId::Label8};

constexpr bool IsResultLabel(ControlId id) noexcept
{
    return std::find(kResultLabels.begin(), kResultLabels.end(), id) != kResultLabels.end();
}

// The order in which the window reads aloud: the equations row by row as they
// are written (a1 X+ b1 Y= c1, then a2 X+ b2 Y= c2), the buttons, the solution.
// Each container's controls come right after it.
inline constexpr std::array<ControlId, 18> kReadingOrder = {
    ControlId::Frame1,
    ControlId::Text1, ControlId::Label1, ControlId::Text2, ControlId::Label2, ControlId::Text3,
    ControlId::Text4, ControlId::Label3, ControlId::Text5, ControlId::Label4, ControlId::Text6,
    ControlId::Command1, ControlId::Command2,
    ControlId::Frame2, ControlId::Label5, ControlId::Label7, ControlId::Label6, ControlId::Label8,
};

constexpr bool TakesFocus(ControlKind kind) noexcept
{
    return kind == ControlKind::TextField || kind == ControlKind::PushButton;
}

// The controls that take the focus, in tab-index order: the order Tab moves in.
inline constexpr auto kFocusOrder = [] {
    std::array<const ControlLayout*, 8> focusable{};
    std::size_t count = 0;
    for (const ControlLayout& row : kMainFormControls) {
        if (TakesFocus(row.kind))
            focusable[count++] = &row;
    }
    std::sort(focusable.begin(), focusable.end(),
              [](const ControlLayout* a, const ControlLayout* b) { return a->tabIndex < b->tabIndex; });
    std::array<ControlId, 8> order{};
    std::transform(focusable.begin(), focusable.end(), order.begin(), [](const ControlLayout* row) { return row->id; });
    return order;
}();

// The control that has the focus when the window is first shown: the first in
// tab order.
inline constexpr ControlId kFirstFocus = kFocusOrder.front();

// Stacking, top first: the controls that take the focus in tab order, then the
// labels, so that a field lying over a label hides the label's strip beneath
// it, then the group boxes beneath everything. The result labels lie over the
// labels that name them ("X=" over the first pixels of X's value), so that
// where a label paints its background, no value loses its minus sign.
inline constexpr auto kStackingOrder = [] {
    std::array<ControlId, kMainFormControls.size()> order{};
    auto next = std::copy(kFocusOrder.begin(), kFocusOrder.end(), order.begin());
    next = std::copy(kResultLabels.begin(), kResultLabels.end(), next);
    for (const ControlLayout& row : kMainFormControls) {
        if (row.kind == ControlKind::Label && !IsResultLabel(row.id))
            *next++ = row.id;
    }
    for (const ControlLayout& row : kMainFormControls) {
        if (row.kind == ControlKind::GroupBox)
            *next++ = row.id;
    }
    return order;
}();

// The most characters a text field holds: the standard limit of a line edit on
// every toolkit the window runs on, which the window keeps, setting no maximum
// length of its own. A paste is cut at it, as the standard controls do.
inline constexpr int kFieldMaxLength = 32767;

// What a screen reader calls a control that has a role: a result label by the
// value it shows, and by what it stands for while it shows none; any other
// control by what it stands for.
constexpr std::u16string_view AccessibleName(const ControlLayout& row, std::u16string_view shown) noexcept
{
    return IsResultLabel(row.id) && !shown.empty() ? shown : row.role;
}

// What copying a result label puts on the clipboard: the value as shown, less
// the blank that stands where a minus sign would, so that it pastes as a number.
constexpr std::u16string_view CopiedValue(std::u16string_view shown) noexcept
{
    return shown.starts_with(u' ') ? shown.substr(1) : shown;
}

// A control's rectangle relative to the window's client area: its container's
// offset added.
constexpr TwipsRect ClientRect(const ControlLayout& row) noexcept
{
    TwipsRect rect = row.rect;
    if (row.container) {
        const TwipsRect& box = LayoutOf(*row.container).rect;
        rect.left += box.left;
        rect.top += box.top;
    }
    return rect;
}

// Where a window starts along one axis of the screen's work area: centred when
// it fits, else at the area's start, so that its title bar stays within reach.
constexpr int WindowStart(int areaStart, int areaLength, int windowLength) noexcept
{
    return areaStart + std::max((areaLength - windowLength) / 2, 0);
}

// A resolution in dots per inch, across and down.
struct Resolution {
    int x;
    int y;
};

struct PixelRect {
    int left;
    int top;
    int width;
    int height;

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Twips to pixels at a logical resolution in dots per inch, rounded to nearest
// (halves up); exact at 96 dpi, where 15 twips make one pixel.
constexpr int TwipsToPixels(int twips, int dotsPerInch) noexcept
{
    return (twips * dotsPerInch + 720) / 1440;
}

// The rule for placing in pixels: each edge is rounded, never a size, so that
// controls which adjoin in twips adjoin in pixels and every overlap of the
// layout keeps the width it has in twips, rounded the same way everywhere.
constexpr PixelRect ToPixels(const TwipsRect& rect, Resolution dpi) noexcept
{
    const int left = TwipsToPixels(rect.left, dpi.x);
    const int top = TwipsToPixels(rect.top, dpi.y);
    return {left, top, TwipsToPixels(rect.right(), dpi.x) - left, TwipsToPixels(rect.bottom(), dpi.y) - top};
}

// A control's pixels in the window's client area.
constexpr PixelRect ClientPixels(const ControlLayout& row, Resolution dpi) noexcept
{
    return ToPixels(ClientRect(row), dpi);
}

// A control's pixels relative to its container, for toolkits whose group boxes
// hold their controls: its client pixels less the container's corner, so that
// every control lands on the same pixels of the window on every toolkit.
constexpr PixelRect ContainerPixels(const ControlLayout& row, Resolution dpi) noexcept
{
    PixelRect rect = ClientPixels(row, dpi);
    if (row.container) {
        const PixelRect box = ClientPixels(LayoutOf(*row.container), dpi);
        rect.left -= box.left;
        rect.top -= box.top;
    }
    return rect;
}

// The window's client area in pixels, from its top-left corner.
constexpr PixelRect ClientAreaPixels(Resolution dpi) noexcept
{
    return ToPixels({0, 0, kClientWidthTwips, kClientHeightTwips}, dpi);
}
