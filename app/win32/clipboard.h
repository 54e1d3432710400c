#pragma once

#include <windows.h>

#include <string_view>

// Puts a text on the clipboard, owned by the window; false if the clipboard
// would not take it.
bool PutOnClipboard(HWND owner, std::wstring_view text);
