#pragma once

// The window's layout as the tests expect it, written out by hand, never
// computed by the code it checks: every control's rectangle in the window's
// client area, in pixels, at four resolutions (from the layout's twips, each
// edge rounded to the nearest pixel, halves up), and the stacking of the
// controls. Shared by the tests of the layout rules and of each platform's window.

#include "formlayout.h"

#include <array>

struct ExpectedPixels {
    int dotsPerInch;
    ControlId control;
    PixelRect client;
};

// clang-format off
inline constexpr std::array<ExpectedPixels, 72> kExpectedPixels = {{
    // 96 dpi
    {96, ControlId::Frame2, {384, 296, 361, 233}},
    {96, ControlId::Label5, {392, 328, 89, 65}},
    {96, ControlId::Label6, {392, 440, 81, 65}},
    {96, ControlId::Label7, {472, 320, 241, 81}},
    {96, ControlId::Label8, {472, 440, 265, 73}},
    {96, ControlId::Frame1, {48, 8, 697, 281}},
    {96, ControlId::Text1, {80, 56, 161, 71}},
    {96, ControlId::Text2, {320, 56, 161, 71}},
    {96, ControlId::Text3, {560, 56, 161, 71}},
    {96, ControlId::Text4, {80, 168, 161, 72}},
    {96, ControlId::Text5, {320, 168, 161, 71}},
    {96, ControlId::Text6, {560, 168, 161, 71}},
    {96, ControlId::Label1, {248, 56, 81, 57}},
    {96, ControlId::Label2, {480, 56, 89, 57}},
    {96, ControlId::Label3, {248, 168, 89, 57}},
    {96, ControlId::Label4, {480, 168, 89, 57}},
    {96, ControlId::Command2, {128, 432, 161, 49}},
    {96, ControlId::Command1, {128, 336, 161, 57}},
    // 120 dpi
    {120, ControlId::Frame2, {480, 370, 451, 291}},
    {120, ControlId::Label5, {490, 410, 111, 81}},
    {120, ControlId::Label6, {490, 550, 101, 81}},
    {120, ControlId::Label7, {590, 400, 301, 101}},
    {120, ControlId::Label8, {590, 550, 331, 91}},
    {120, ControlId::Frame1, {60, 10, 871, 351}},
    {120, ControlId::Text1, {100, 70, 201, 89}},
    {120, ControlId::Text2, {400, 70, 201, 89}},
    {120, ControlId::Text3, {700, 70, 201, 89}},
    {120, ControlId::Text4, {100, 210, 201, 90}},
    {120, ControlId::Text5, {400, 210, 201, 89}},
    {120, ControlId::Text6, {700, 210, 201, 89}},
    {120, ControlId::Label1, {310, 70, 101, 71}},
    {120, ControlId::Label2, {600, 70, 111, 71}},
    {120, ControlId::Label3, {310, 210, 111, 71}},
    {120, ControlId::Label4, {600, 210, 111, 71}},
    {120, ControlId::Command2, {160, 540, 201, 61}},
    {120, ControlId::Command1, {160, 420, 201, 71}},
    // 144 dpi
    {144, ControlId::Frame2, {576, 444, 542, 350}},
    {144, ControlId::Label5, {588, 492, 134, 98}},
    {144, ControlId::Label6, {588, 660, 122, 98}},
    {144, ControlId::Label7, {708, 480, 362, 122}},
    {144, ControlId::Label8, {708, 660, 398, 110}},
    {144, ControlId::Frame1, {72, 12, 1046, 422}},
    {144, ControlId::Text1, {120, 84, 242, 107}},
    {144, ControlId::Text2, {480, 84, 242, 107}},
    {144, ControlId::Text3, {840, 84, 242, 107}},
    {144, ControlId::Text4, {120, 252, 242, 108}},
    {144, ControlId::Text5, {480, 252, 242, 107}},
    {144, ControlId::Text6, {840, 252, 242, 107}},
    {144, ControlId::Label1, {372, 84, 122, 86}},
    {144, ControlId::Label2, {720, 84, 134, 86}},
    {144, ControlId::Label3, {372, 252, 134, 86}},
    {144, ControlId::Label4, {720, 252, 134, 86}},
    {144, ControlId::Command2, {192, 648, 242, 74}},
    {144, ControlId::Command1, {192, 504, 242, 86}},
    // 192 dpi
    {192, ControlId::Frame2, {768, 592, 722, 466}},
    {192, ControlId::Label5, {784, 656, 178, 130}},
    {192, ControlId::Label6, {784, 880, 162, 130}},
    {192, ControlId::Label7, {944, 640, 482, 162}},
    {192, ControlId::Label8, {944, 880, 530, 146}},
    {192, ControlId::Frame1, {96, 16, 1394, 562}},
    {192, ControlId::Text1, {160, 112, 322, 142}},
    {192, ControlId::Text2, {640, 112, 322, 142}},
    {192, ControlId::Text3, {1120, 112, 322, 142}},
    {192, ControlId::Text4, {160, 336, 322, 144}},
    {192, ControlId::Text5, {640, 336, 322, 142}},
    {192, ControlId::Text6, {1120, 336, 322, 142}},
    {192, ControlId::Label1, {496, 112, 162, 114}},
    {192, ControlId::Label2, {960, 112, 178, 114}},
    {192, ControlId::Label3, {496, 336, 178, 114}},
    {192, ControlId::Label4, {960, 336, 178, 114}},
    {192, ControlId::Command2, {256, 864, 322, 98}},
    {192, ControlId::Command1, {256, 672, 322, 114}},
}};
// clang-format on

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
