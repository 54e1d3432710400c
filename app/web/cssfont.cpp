#include "cssfont.h"

#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::array<std::u16string_view, 5> kGenericFamilies = {u"serif", u"sans-serif", u"monospace", u"cursive",
                                                                 u"fantasy"};
constexpr std::u16string_view kFallbackFamily = u"serif";

bool IsGeneric(std::u16string_view family)
{
    return std::find(kGenericFamilies.begin(), kGenericFamilies.end(), family) != kGenericFamilies.end();
}


} // namespace

std::u16string CssFont(const FontLayout& font)
{
    std::array<char, 32> size;
    std::snprintf(size.data(), size.size(), "%d %gpt ", font.weight, font.pointSize);
    std::u16string css = FromAscii(size.data());

    for (std::size_t i = 0; i < font.families.size(); ++i) {
        const std::u16string_view family = font.families[i];
        if (i > 0)
            css += u", ";
        css += IsGeneric(family) ? std::u16string(family) : u'"' + std::u16string(family) + u'"';
    }
    if (font.families.empty() || !IsGeneric(font.families.back()))
        css += u", " + std::u16string(kFallbackFamily);
    return css;
}
