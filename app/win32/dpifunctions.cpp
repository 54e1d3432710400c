#include "dpifunctions.h"

namespace {

template <typename Function>
Function User32Function(const char* name)
{
    const FARPROC address = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    // FARPROC stands for any function; the cast through void* names the real type.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

UINT SystemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dotsPerInch);
}

} // namespace

DpiFunctions::DpiFunctions(Lookup lookup)
{
    if (lookup == Lookup::Windows7Only)
        return;
    const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    const auto adjustWindowRectExForDpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    // Both came with Windows 10 1607; use them together or not at all.
    if (getDpiForWindow && adjustWindowRectExForDpi) {
        m_getDpiForWindow = getDpiForWindow;
        m_adjustWindowRectExForDpi = adjustWindowRectExForDpi;
    }
}

bool DpiFunctions::PerMonitor() const noexcept
{
    return m_getDpiForWindow != nullptr;
}

UINT DpiFunctions::GetDpiForWindow(HWND window) const
{
    return m_getDpiForWindow ? m_getDpiForWindow(window) : SystemDpi();
}

BOOL DpiFunctions::AdjustWindowRectExForDpi(RECT* rect, DWORD style, BOOL menu, DWORD exStyle,
                                            UINT dotsPerInch) const
{
    // Before Windows 10 1607 a window's frame is drawn at the system's resolution.
    return m_adjustWindowRectExForDpi ? m_adjustWindowRectExForDpi(rect, style, menu, exStyle, dotsPerInch)
                                      : AdjustWindowRectEx(rect, style, menu, exStyle);
}
