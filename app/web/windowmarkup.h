#pragma once

// The window as the page carries it: its elements and their style, written
// from the layout table when the site is built, so that the browser lays the
// window out and paints it while the module loads. The module then finds the
// elements by their controls' names (page.h).

#include <string>
#include <string_view>

// The page's language, a BCP 47 tag: "zh-CN" for the locale "zh_CN".
std::string PageLanguage(std::string_view localeName);

// The title element and the style of the window: its size, and each control's
// place, stacking and font.
std::string WindowHead();

// The window's elements, each container's controls inside it, in reading order.
std::string WindowMarkup();
