#include "copymenu.h"

#include <algorithm>

namespace {

constexpr UINT kCopy = 1;
constexpr wchar_t kCopyCaption[] = L"复制(&C)"; // as Windows' own edit controls say it

void PutOnClipboard(HWND owner, std::wstring_view text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!memory)
        return;
    auto* units = static_cast<wchar_t*>(GlobalLock(memory));
    *std::ranges::copy(text, units).out = L'\0';
    GlobalUnlock(memory);
    if (OpenClipboard(owner)) {
        EmptyClipboard();
        if (SetClipboardData(CF_UNICODETEXT, memory))
            memory = nullptr; // the clipboard owns it now
        CloseClipboard();
    }
    if (memory)
        GlobalFree(memory);
}

} // namespace

void ShowCopyMenu(HWND owner, POINT at, std::wstring_view value)
{
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | (value.empty() ? MF_GRAYED : MF_ENABLED), kCopy, kCopyCaption);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
    DestroyMenu(menu);
    if (chosen == kCopy)
        PutOnClipboard(owner, value);
}
