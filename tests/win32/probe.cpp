// Reads the running Tovarel window from outside its process, as the end-to-end
// test needs it: the texts of the fields and labels (WM_GETTEXT), the control
// with the focus, and an open message box. Prints one line each, tab-separated,
// in UTF-8; prints nothing when no window is shown. The window is the top-level
// one of Tovarel's window class, whatever its caption.

#include "formlayout.h"
#include "formwindow.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string TextOf(HWND window)
{
    // WM_GETTEXT goes across processes, where GetWindowText would not ask the control.
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return Utf8(text);
}

std::string ClassOf(HWND window)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return Utf8(name);
}

void Print(const std::string& key, const std::string& value)
{
    std::printf("%s\t%s\n", key.c_str(), value.c_str());
}

BOOL CALLBACK PrintMessageBox(HWND window, LPARAM owner)
{
    if (GetWindow(window, GW_OWNER) != reinterpret_cast<HWND>(owner) || ClassOf(window) != "#32770" ||
        !IsWindowVisible(window))
        return TRUE;
    std::string line = TextOf(window);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && !TextOf(child).empty())
            line += "\t" + ClassOf(child) + "=" + TextOf(child);
    }
    Print("box", line);
    return TRUE;
}

} // namespace

int main()
{
    // By the window's class, not its caption, which the tests check.
    const HWND window = FindWindowW(L"TovarelMainForm", nullptr);
    if (!window || !IsWindowVisible(window))
        return 0;
    Print("window", TextOf(window));
    for (const ControlLayout& row : kMainFormControls)
        Print(std::string(row.name), TextOf(GetDlgItem(window, FormWindow::ControlNumber(row.id))));

    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    std::string focus = "none";
    for (const ControlLayout& row : kMainFormControls) {
        if (thread.hwndFocus && GetDlgCtrlID(thread.hwndFocus) == FormWindow::ControlNumber(row.id) &&
            GetParent(thread.hwndFocus) == window)
            focus = row.name;
    }
    Print("focus", focus);
    EnumWindows(&PrintMessageBox, reinterpret_cast<LPARAM>(window));
    return 0;
}
