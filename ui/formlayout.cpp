#include "formlayout.h"

namespace {

// "Times New Roman", then its metric twin and other serif faces.
constexpr std::array<std::u16string_view, 6> kRomanFamilies = {
    u"Times New Roman", u"Liberation Serif", u"Tinos", u"Nimbus Roman", u"DejaVu Serif", u"serif",
};

// "宋体" (SimSun), then other Song faces that cover Simplified Chinese.
constexpr std::array<std::u16string_view, 7> kSongFamilies = {
    u"宋体", u"SimSun", u"NSimSun", u"Noto Serif CJK SC", u"Source Han Serif SC", u"Source Han Serif CN",
    u"AR PL UMing CN",
};

constexpr FontLayout kFigures{kRomanFamilies, 42.0, 700};
constexpr FontLayout kFrameCaption{kSongFamilies, 12.0, 400};
constexpr FontLayout kButtonCaption{kSongFamilies, 26.25, 700};

} // namespace

using enum ControlKind;
using enum FontRole;

// clang-format off
const std::array<ControlLayout, 18> kMainFormControls = {{
    // name       kind        container  caption        role        Left   Top   Width Height font           tab
    {"Frame2",   GroupBox,   nullptr,   u"方程组的解", u"",         5760, 4440,  5415, 3495, FrameCaption,  13},
    {"Label5",   Label,      "Frame2",  u"X=",         u"",          120,  480,  1335,  975, Figures,       17},
    {"Label6",   Label,      "Frame2",  u"Y=",         u"",          120, 2160,  1215,  975, Figures,       16},
    {"Label7",   Label,      "Frame2",  u"",           u"X 的值",   1320,  360,  3615, 1215, Figures,       15},
    {"Label8",   Label,      "Frame2",  u"",           u"Y 的值",   1320, 2160,  3975, 1095, Figures,       14},
    {"Frame1",   GroupBox,   nullptr,   u"Tovarel",    u"",          720,  120, 10455, 4215, FrameCaption,   8},
    {"Text1",    TextField,  "Frame1",  u"",           u"系数 a1",   480,  720,  2415, 1065, Figures,        0},
    {"Text2",    TextField,  "Frame1",  u"",           u"系数 b1",  4080,  720,  2415, 1065, Figures,        1},
    {"Text3",    TextField,  "Frame1",  u"",           u"系数 c1",  7680,  720,  2415, 1065, Figures,        2},
    {"Text4",    TextField,  "Frame1",  u"",           u"系数 a2",   480, 2400,  2415, 1080, Figures,        3},
    {"Text5",    TextField,  "Frame1",  u"",           u"系数 b2",  4080, 2400,  2415, 1065, Figures,        4},
    {"Text6",    TextField,  "Frame1",  u"",           u"系数 c2",  7680, 2400,  2415, 1065, Figures,        5},
    {"Label1",   Label,      "Frame1",  u"X+",         u"",         3000,  720,  1215,  855, Figures,       12},
    {"Label2",   Label,      "Frame1",  u"Y=",         u"",         6480,  720,  1335,  855, Figures,       11},
    {"Label3",   Label,      "Frame1",  u"X+",         u"",         3000, 2400,  1335,  855, Figures,       10},
    {"Label4",   Label,      "Frame1",  u"Y=",         u"",         6480, 2400,  1335,  855, Figures,        9},
    {"Command2", PushButton, nullptr,   u"再来",       u"",         1920, 6480,  2415,  735, ButtonCaption,  7},
    {"Command1", PushButton, nullptr,   u"求解",       u"",         1920, 5040,  2415,  855, ButtonCaption,  6},
}};
// clang-format on

const FontLayout& FontFor(FontRole role) noexcept
{
    switch (role) {
    case Figures:
        return kFigures;
    case FrameCaption:
        return kFrameCaption;
    case ButtonCaption:
        break;
    }
    return kButtonCaption;
}
