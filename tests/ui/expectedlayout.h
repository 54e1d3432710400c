#pragma once

// The window's layout as the tests expect it, written out by hand, never
// computed by the code it checks: every control's rectangle in the window's
// client area, in pixels, at four resolutions (from the layout's twips, each
// edge rounded to the nearest pixel, halves up; in expectedpixels.csv), and the
// stacking of the controls. Shared by the tests of the layout rules and of each
// platform's window.

#include "formlayout.h"

#include <array>

struct ExpectedPixels {
    int dotsPerInch;
    ControlId control;
    PixelRect client;
};

// The rows of expectedpixels.csv: resolution, control, left, top, width, height,
// each row ending in a comma so that the file is also this list's initializer.
// The page tests read the same file.
inline constexpr auto kExpectedPixels = [] {
    using enum ControlId;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-braces"
    constexpr ExpectedPixels rows[] = {
#include "expectedpixels.csv"
    };
#pragma GCC diagnostic pop
    return std::to_array(rows);
}();
static_assert(kExpectedPixels.size() == 4 * kMainFormControls.size(), "every control at four resolutions");

struct ExpectedClientArea {
    int dotsPerInch;
    int width;
    int height;
};

inline constexpr std::array<ExpectedClientArea, 4> kExpectedClientAreas = {{
    {96, 792, 565}, {120, 990, 706}, {144, 1188, 848}, {192, 1584, 1130},
}};

// Top first: the fields and buttons in tab order, the result labels, the other
// labels, the group boxes.
inline constexpr std::array<ControlId, 18> kExpectedStacking = {
    ControlId::Text1,  ControlId::Text2,  ControlId::Text3,  ControlId::Text4,    ControlId::Text5,
    ControlId::Text6,  ControlId::Command1, ControlId::Command2, ControlId::Label7, ControlId::Label8,
    ControlId::Label5, ControlId::Label6, ControlId::Label1,  ControlId::Label2,   ControlId::Label3,
    ControlId::Label4, ControlId::Frame2, ControlId::Frame1,
};
