#pragma once

#include "formlayout.h"

#include <windows.h>

#include <array>

// The window's three fonts (figures, group box captions, button captions) as
// the layout table gives them, at one resolution. The fonts live as long as
// this object; Create() at another resolution replaces them.
class FormFonts
{
public:
    FormFonts() = default;
    ~FormFonts();
    FormFonts(const FormFonts&) = delete;
    FormFonts& operator=(const FormFonts&) = delete;

    void Create(UINT dotsPerInch);
    HFONT For(FontRole role) const;

    // The height in pixels of a font of the given size at a resolution.
    static int PixelHeight(double pointSize, UINT dotsPerInch);

private:
    void Destroy();

    std::array<HFONT, 3> m_fonts{};
};
