#pragma once

// The layout of MainForm: the window's caption and client size, and one row per
// control, from which the window is built.
//
// Positions and sizes are in twips (1/1440 inch); Left and Top are measured from
// the top-left corner of the control's container (the window's client area, or
// the group box itself). At 96 dots per inch 15 twips make one pixel, and every
// value here is a multiple of 15.

#include <array>
#include <span>
#include <string_view>

enum class ControlKind { GroupBox, Label, TextField, PushButton };

enum class FontRole {
    Figures,        // labels and fields: Times New Roman 42 pt bold
    FrameCaption,   // group boxes: 宋体 12 pt regular
    ButtonCaption,  // push buttons: 宋体 26.25 pt bold
};

struct FontLayout {
    std::span<const std::u16string_view> families; // first choice first, then its stand-ins
    double pointSize;
    int weight;                                     // 400 regular, 700 bold
};

struct ControlLayout {
    const char* name;             // the control's object name
    ControlKind kind;
    const char* container;        // a group box's name, or nullptr for the window
    std::u16string_view caption;  // the caption or text at start
    std::u16string_view role;     // what the control stands for, told to screen readers
    int left;
    int top;
    int width;
    int height;
    FontRole font;
    int tabIndex;
};

inline constexpr std::u16string_view kMainFormCaption = u"Tovarel";
inline constexpr int kClientWidthTwips = 11880;
inline constexpr int kClientHeightTwips = 8475;

// Each group box comes before the controls it holds, so a container always
// exists by the time its controls are built.
extern const std::array<ControlLayout, 18> kMainFormControls;

const FontLayout& FontFor(FontRole role) noexcept;

// Twips to pixels at a logical resolution in dots per inch, rounded to nearest;
// exact at 96 dpi, where 15 twips make one pixel.
constexpr int TwipsToPixels(int twips, int dotsPerInch) noexcept
{
    return (twips * dotsPerInch + 720) / 1440;
}
