/*
 * Owns one tooltip window whose tools are result labels known by their handles; Add registers a
 * label with empty text and SetText replaces it.
 */
#include "resulttooltips.h"

#include <commctrl.h>

#include <string>

namespace {

TTTOOLINFOW ToolFor(HWND owner, HWND label, wchar_t* text)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_SUBCLASS has the tooltip subclass the tool to see its mouse messages, so nothing relays
    // them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(label);
    tool.lpszText = text;
    return tool;
}

} // namespace

ResultTooltips::ResultTooltips(HWND owner)
    : m_owner(owner)
    , m_tooltip(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                GetModuleHandleW(nullptr), nullptr))
{
}

ResultTooltips::~ResultTooltips()
{
    if (IsWindow(m_tooltip))
        DestroyWindow(m_tooltip);
}

void ResultTooltips::Add(HWND label)
{
    wchar_t empty[] = L"";
    TTTOOLINFOW tool = ToolFor(m_owner, label, empty);
    SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ResultTooltips::SetText(HWND label, std::wstring_view text)
{
    // The copy supplies the terminating null the message reads up to, which a string_view need not
    // have.
    std::wstring copy(text);
    TTTOOLINFOW tool = ToolFor(m_owner, label, copy.data());
    SendMessageW(m_tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}
