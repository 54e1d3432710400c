#pragma once

#include <windows.h>

#include <string_view>

// A tooltip that shows the whole value of a result label, which the label may
// cut at its edge. An empty value shows no tooltip.
class ResultTooltips
{
public:
    explicit ResultTooltips(HWND owner);
    ~ResultTooltips();
    ResultTooltips(const ResultTooltips&) = delete;
    ResultTooltips& operator=(const ResultTooltips&) = delete;

    void Add(HWND label);
    void SetText(HWND label, std::wstring_view text);

private:
    HWND m_owner;
    HWND m_tooltip;
};
