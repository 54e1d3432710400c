#include "copymenu.h"

#include "clipboard.h"

namespace {

constexpr UINT kCopy = 1;
constexpr wchar_t kCopyCaption[] = L"复制(&C)"; // as Windows' own edit controls say it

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
