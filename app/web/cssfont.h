#pragma once

#include "formlayout.h"

#include <string>

// A layout font as the CSS "font" shorthand, say
// 700 42pt "Times New Roman", "Liberation Serif", ..., serif: its weight, its
// size in points, and its families in order of choice. Every list ends in a
// generic family, serif where the layout names none, so that the browser draws
// with a face of the same kind wherever it has none of the named ones.
std::u16string CssFont(const FontLayout& font);
