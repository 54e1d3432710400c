#pragma once

// What a screen reader is told once a command has shown X and Y. The focus
// stays where it was, so the values would go unheard; each platform tells them
// as one announcement, X before Y, each value after the caption that names it.

#include "formlayout.h"

#include <array>
#include <functional>
#include <string>

// A result label and the label that names it: the caption read just before it.
struct SolutionLine {
    ControlId name;
    ControlId value;
};

inline constexpr auto kSolutionLines = [] {
    std::array<SolutionLine, kResultLabels.size()> lines{};
    for (std::size_t i = 0; i < kResultLabels.size(); ++i) {
        const auto value = std::find(kReadingOrder.begin(), kReadingOrder.end(), kResultLabels[i]);
        lines[i] = {*(value - 1), *value};
    }
    return lines;
}();

// The solution as the window shows it, "X= 2 Y= 1", from the captions of the
// lines' labels; empty while a value is missing, after a clear among others.
std::u16string SolutionText(const std::function<std::u16string(ControlId)>& captionOf);
