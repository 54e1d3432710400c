/*
 * Makes a top-level window whose client area has the layout's size at the window's DPI, filled by
 * one STATIC, then shows it and pumps messages until it is destroyed. CreateFloorWindow creates
 * the window at default size, then resizes its frame so the client area matches, and only then
 * adds the label at that client size. Callers run ShowFloorWindow before RunFloorLoop; WM_DESTROY
 * ends the loop.
 */
#include "floorwindow.h"

#include "dpifunctions.h"
#include "formlayout.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TovarelStartupFloor";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

LRESULT CALLBACK FloorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Posting quit on destroy makes GetMessageW return 0, ending RunFloorLoop with status 0.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

SIZE ClientSize(UINT dotsPerInch)
{
    const int dpi = static_cast<int>(dotsPerInch);
    const PixelRect client = ClientAreaPixels({dpi, dpi});
    return {client.width, client.height};
}

} // namespace

FloorWindow CreateFloorWindow()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &FloorWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);

    FloorWindow floor;
    floor.window = CreateWindowExW(0, kWindowClass, L"Tovarel", kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!floor.window)
        return floor;
    const DpiFunctions dpiFunctions;
    const UINT dotsPerInch = dpiFunctions.GetDpiForWindow(floor.window);
    const SIZE client = ClientSize(dotsPerInch);
    RECT frame{0, 0, client.cx, client.cy};
    // Grows the client rectangle to the outer frame for this style and DPI, so SetWindowPos's
    // width and height leave exactly the wanted client area.
    dpiFunctions.AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, dotsPerInch);
    SetWindowPos(floor.window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    floor.label = CreateWindowExW(0, L"STATIC", L"Tovarel", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
                                  client.cx, client.cy, floor.window, nullptr, instance, nullptr);
    return floor;
}

void ShowFloorWindow(const FloorWindow& floor)
{
    ShowWindow(floor.window, SW_SHOWNORMAL);
    UpdateWindow(floor.window);
}

int RunFloorLoop()
{
    MSG message{};
    BOOL result = 0;
    while ((result = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        // GetMessageW returns -1 on failure; returning 1 keeps the loop from spinning on it.
        if (result == -1)
            return 1;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // After WM_QUIT, wParam holds PostQuitMessage's code.
    return static_cast<int>(message.wParam);
}
