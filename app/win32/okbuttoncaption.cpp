/*
 * Installs a hook on this thread's window events for the object's lifetime, which renames the OK
 * button of each standard dialog window the thread activates.
 */
#include "okbuttoncaption.h"

#include "applicationinfo.h"
#include "widetext.h"

namespace {

constexpr wchar_t kDialogClass[] = L"#32770";

bool IsDialog(HWND window)
{
    wchar_t name[16]{};
    // A longer class name is cut to fit and so cannot match.
    GetClassNameW(window, name, 16);
    return lstrcmpW(name, kDialogClass) == 0;
}

} // namespace

OkButtonCaption::OkButtonCaption()
    : m_hook(SetWindowsHookExW(WH_CBT, &OnWindowEvent, nullptr, GetCurrentThreadId()))
{
}

OkButtonCaption::~OkButtonCaption()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
}

LRESULT CALLBACK OkButtonCaption::OnWindowEvent(int code, WPARAM wParam, LPARAM lParam)
{
    // The box is about to be activated, with its buttons made and not yet shown.
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        if (IsDialog(box) && GetDlgItem(box, IDOK))
            SetDlgItemTextW(box, IDOK, ToWide(kOkButtonCaption).c_str());
    }
    // Passed on for every code, so later hooks still run.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
