#pragma once

#include <windows.h>

#include <string_view>

// The context menu of a result label: one item, 复制, that puts the label's value
// on the clipboard; greyed while the label shows none.
void ShowCopyMenu(HWND owner, POINT at, std::wstring_view value);
