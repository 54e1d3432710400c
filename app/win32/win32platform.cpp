/*
 * Sets up the user-interface thread and runs the program: the UI language and common controls,
 * then a single-threaded COM apartment, the form window, and the message loop until WM_QUIT. The
 * apartment is declared before the window, so it is torn down after it.
 */
#include "platform.h"
#include "win32platform.h"

#include "applicationinfo.h"
#include "formwindow.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

namespace {

int RunMessageLoop(HWND window)
{
    MSG message{};
    BOOL result = 0;
    while ((result = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        // GetMessageW gives -1 on failure, which ends the loop with status 1 instead of spinning.
        if (result == -1)
            return 1;
        DeliverMessage(window, message);
    }
    // After WM_QUIT, wParam holds the code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

// The accessibility annotations are COM objects of the user-interface thread.
class ComApartment
{
public:
    ComApartment()
        : m_initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    {
    }
    ~ComApartment()
    {
        // Only a successful CoInitializeEx is balanced here.
        if (m_initialised)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool m_initialised;
};

} // namespace

void DeliverMessage(HWND window, MSG& message)
{
    if (!IsDialogMessageW(window, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PreparePlatform(const ApplicationInfo& info)
{
    // The system's own texts, such as the message box's button, in the program's language.
    SetThreadUILanguage(static_cast<LANGID>(info.LocaleId));

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);
}

int Start(const ApplicationInfo& info)
{
    PreparePlatform(info);
    const ComApartment apartment;
    FormWindow window(info);
    if (!window.Handle())
        return 1;
    window.Show();
    return RunMessageLoop(window.Handle());
}
