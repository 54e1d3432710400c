/*
 * Wraps one FormWindow for a test: the constructor shows it, brings it to the foreground and pumps
 * its messages until they settle. Keys, text and clicks are built as INPUT records and injected
 * through Send, which calls Pump afterwards, so each call returns only once the window has handled
 * what it caused. Text posted as WM_CHAR or WM_IME_CHAR goes to the focused control instead, with
 * no key behind it. Pump hands each message to DeliverMessage with the window's handle and stops
 * once only timers have come for 40 ms, or after 5 s at most. Ink, Text and Focused read state
 * back from the screen and the controls.
 */
#include "windowdriver.h"

#include "applicationinfo.h"
#include "win32platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

// A pump ends after this long with no message but timers; it is also the longest single wait for
// new input.
constexpr ULONGLONG kQuietMilliseconds = 40;
constexpr ULONGLONG kLongestPumpMilliseconds = 5000;
constexpr UINT kSystemTimer = 0x0118; // WM_SYSTIMER, which blinks the caret

INPUT KeyInput(WORD virtualKey, WORD scanCode, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = flags;
    return input;
}

} // namespace

WindowDriver::WindowDriver(DpiFunctions dpiFunctions)
    : m_window(kApplicationInfo, dpiFunctions)
{
    m_window.Show();
    // Synthesised input goes to the foreground window, so the window is brought forward before any
    // test sends keys or clicks.
    SetForegroundWindow(m_window.Handle());
    Pump();
}

void WindowDriver::Pump()
{
    // Timers (a message box closer's, the caret's blinking) do not count as activity.
    const ULONGLONG deadline = GetTickCount64() + kLongestPumpMilliseconds;
    ULONGLONG quietSince = GetTickCount64();
    // The loop ends 40 ms after the last non-timer message or at the 5000 ms deadline, whichever
    // comes first; a caret blinking every 500 ms never keeps it running.
    while (GetTickCount64() - quietSince < kQuietMilliseconds && GetTickCount64() < deadline) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != WM_TIMER && message.message != kSystemTimer)
                quietSince = GetTickCount64();
            DeliverMessage(m_window.Handle(), message);
        }
        // Sleeps until new input is queued or 40 ms pass, rather than spinning on PeekMessageW.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMilliseconds, QS_ALLINPUT);
    }
}

void WindowDriver::Send(std::span<INPUT> inputs)
{
    // SendInput returns how many events it injected; a fatal ASSERT returns from Send at once, so
    // a short count also skips the pump.
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
    Pump();
}

void WindowDriver::PressKey(WORD virtualKey, bool shift, bool control)
{
    std::vector<INPUT> inputs;
    // Modifiers go down Shift then Control and come up in the reverse order, so Shift+Ctrl+key
    // becomes six events nested like brackets.
    for (const auto& [held, modifier] : {std::pair{shift, VK_SHIFT}, std::pair{control, VK_CONTROL}}) {
        if (held)
            inputs.push_back(KeyInput(static_cast<WORD>(modifier), 0, 0));
    }
    inputs.push_back(KeyInput(virtualKey, 0, 0));
    inputs.push_back(KeyInput(virtualKey, 0, KEYEVENTF_KEYUP));
    for (const auto& [held, modifier] : {std::pair{control, VK_CONTROL}, std::pair{shift, VK_SHIFT}}) {
        if (held)
            inputs.push_back(KeyInput(static_cast<WORD>(modifier), 0, KEYEVENTF_KEYUP));
    }
    Send(inputs);
}

void WindowDriver::Type(std::u16string_view text)
{
    std::vector<INPUT> inputs;
    for (char16_t unit : text) {
        // With KEYEVENTF_UNICODE the virtual key is 0 and the UTF-16 unit rides in wScan; each
        // unit, each half of a surrogate pair too, gets its own down and up.
        inputs.push_back(KeyInput(0, unit, KEYEVENTF_UNICODE));
        inputs.push_back(KeyInput(0, unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    Send(inputs);
}

void WindowDriver::TypeAsInputMethod(std::u16string_view text, UINT message)
{
    const HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    for (char16_t unit : text)
        ASSERT_TRUE(PostMessageW(focus, message, unit, 1));
    Pump();
}

std::array<INPUT, 2> WindowDriver::PressOver(ControlId id, DWORD down, DWORD up)
{
    RECT rect{};
    GetWindowRect(Control(id), &rect);
    // GetWindowRect gives screen coordinates, as SetCursorPos takes; a rectangle from 100 to 201
    // puts the cursor at x 150.
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    std::array<INPUT, 2> inputs{};
    // No MOUSEEVENTF_MOVE flag is set and dx and dy stay 0, so the buttons act where the cursor
    // was just put.
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = down;
    inputs[1].mi.dwFlags = up;
    return inputs;
}

void WindowDriver::Click(ControlId id)
{
    std::array<INPUT, 2> inputs = PressOver(id, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    Send(inputs);
}

void WindowDriver::ChooseFromContextMenu(ControlId id, WORD key)
{
    // Queued together: the menu's own loop reads the key once it is open.
    const std::array<INPUT, 2> click = PressOver(id, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    std::array<INPUT, 4> inputs = {click[0], click[1], KeyInput(key, 0, 0), KeyInput(key, 0, KEYEVENTF_KEYUP)};
    Send(inputs);
    // A menu whose item was greyed is still open: Escape closes it.
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu && IsWindowVisible(menu))
        PressKey(VK_ESCAPE);
}

LabelInk WindowDriver::Ink(ControlId label)
{
    const HWND control = Control(label);
    // RDW_UPDATENOW paints the label before returning, so the pixels read below show its current
    // text.
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT rect{};
    GetClientRect(control, &rect);
    LabelInk ink;
    ink.width = rect.right;
    const HDC dc = GetDC(control);
    for (int y = 0; y < rect.bottom; ++y) {
        for (int x = 0; x < rect.right; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            // A pixel counts as dark when its channels sum below 3 * 96 = 288: black text does, a
            // grey of 128 each (sum 384) does not.
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) >= 3 * 96)
                continue;
            // For a label 21 pixels high, rows 0 to 9 make the upper half.
            if (y < rect.bottom / 2)
                ++ink.upperHalf;
            // firstColumn starts at -1 for none yet; both columns stay -1 when nothing is dark.
            if (ink.firstColumn < 0 || x < ink.firstColumn)
                ink.firstColumn = x;
            ink.lastColumn = std::max(ink.lastColumn, x);
        }
    }
    ReleaseDC(control, dc);
    return ink;
}

std::u16string WindowDriver::Text(ControlId id) const
{
    return WindowText(Control(id));
}

std::optional<ControlId> WindowDriver::Focused() const
{
    // Gives nullopt when no window on this thread has the focus or it is none of the listed
    // controls.
    const HWND focus = GetFocus();
    for (const ControlLayout& row : kMainFormControls) {
        if (Control(row.id) == focus)
            return row.id;
    }
    return std::nullopt;
}

std::u16string WindowText(HWND window)
{
    // One unit more than the length leaves room for the terminator GetWindowTextW writes; the
    // resize then keeps only the units it copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return {text.begin(), text.end()};
}

std::u16string ClipboardText()
{
    std::u16string text;
    // When the clipboard cannot be opened, as while another window holds it, the text comes back
    // empty.
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The lock gives the memory's address; the data is read as a terminated string and
        // unlocked before the clipboard closes.
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            text.assign(units, units + wcslen(units));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}
