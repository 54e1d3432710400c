#include "formfonts.h"

#include "widetext.h"

#include <cmath>

namespace {

constexpr std::array kRoles = {FontRole::Figures, FontRole::FrameCaption, FontRole::ButtonCaption};

std::size_t IndexOf(FontRole role)
{
    return static_cast<std::size_t>(role);
}

HFONT CreateLayoutFont(const FontLayout& font, UINT dotsPerInch)
{
    // The first family is the face Windows has; where it lacks it, the font
    // mapper picks a face of the same character set and family.
    const std::wstring face = ToWide(font.families.front());
    return CreateFontW(-FormFonts::PixelHeight(font.pointSize, dotsPerInch), 0, 0, 0, font.weight,
                       FALSE, FALSE, FALSE, static_cast<DWORD>(font.charSet), OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN, face.c_str());
}

} // namespace

FormFonts::~FormFonts()
{
    Destroy();
}

void FormFonts::Create(UINT dotsPerInch)
{
    Destroy();
    for (FontRole role : kRoles)
        m_fonts[IndexOf(role)] = CreateLayoutFont(FontFor(role), dotsPerInch);
}

HFONT FormFonts::For(FontRole role) const
{
    return m_fonts[IndexOf(role)];
}

int FormFonts::PixelHeight(double pointSize, UINT dotsPerInch)
{
    // 72 points make an inch; 26.25 points are 35 pixels at 96 dpi.
    return static_cast<int>(std::lround(pointSize * dotsPerInch / 72.0));
}

void FormFonts::Destroy()
{
    for (HFONT& font : m_fonts) {
        if (font)
            DeleteObject(font);
        font = nullptr;
    }
}
