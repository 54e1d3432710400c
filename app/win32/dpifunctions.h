#pragma once

#include <windows.h>

// A window's resolution and the frame around a client area at a resolution,
// by the functions that Windows 10 1607 added to user32 for per-monitor
// resolutions. They are looked up at run time, so that Tovarel.exe also starts
// on Windows 7, 8, 8.1 and earlier Windows 10, whose loader would refuse an
// exe that imports them. Where they are missing, every window has the system's
// resolution and the frame is the one at that resolution.
class DpiFunctions
{
public:
    enum class Lookup {
        InUser32,     // the per-monitor functions where user32 has them
        Windows7Only, // as if user32 lacked them, for the tests
    };

    explicit DpiFunctions(Lookup lookup = Lookup::InUser32);

    // Whether the per-monitor functions were found.
    bool PerMonitor() const noexcept;

    UINT GetDpiForWindow(HWND window) const;
    BOOL AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dotsPerInch) const;

private:
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

    GetDpiForWindowFunction m_getDpiForWindow = nullptr;
    AdjustWindowRectExForDpiFunction m_adjustWindowRectExForDpi = nullptr;
};
