/*
 * Joins each naming caption to its value, giving up at the first empty value; "X=" and " 2" give
 * "X= 2".
 */
#include "solutiontext.h"

std::u16string SolutionText(const std::function<std::u16string(ControlId)>& captionOf)
{
    std::u16string text;
    for (const SolutionLine& line : kSolutionLines) {
        const std::u16string value = captionOf(line.value);
        if (value.empty())
            return {};
        if (!text.empty())
            text += u' ';
        text += captionOf(line.name) + value;
    }
    return text;
}
