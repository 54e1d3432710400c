#include "clipboard.h"

#include <algorithm>

bool PutOnClipboard(HWND owner, std::wstring_view text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!memory)
        return false;
    auto* units = static_cast<wchar_t*>(GlobalLock(memory));
    *std::ranges::copy(text, units).out = L'\0';
    GlobalUnlock(memory);
    if (OpenClipboard(owner)) {
        EmptyClipboard();
        if (SetClipboardData(CF_UNICODETEXT, memory))
            memory = nullptr; // the clipboard owns it now
        CloseClipboard();
    }
    if (!memory)
        return true;
    GlobalFree(memory);
    return false;
}
