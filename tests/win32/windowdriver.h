#pragma once

// Drives MainForm's Win32 window in a test as a user would: keys and clicks go
// in through SendInput, and the window's own messages are handled by the same
// dialog-manager loop that the program runs.

#include "formlayout.h"
#include "formwindow.h"

#include <windows.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct LabelInk {
    int width = 0;        // the label's width in pixels
    int upperHalf = 0;    // dark pixels in the upper half of the label
    int firstColumn = -1; // the leftmost and rightmost columns with a dark pixel
    int lastColumn = -1;
};

class WindowDriver
{
public:
    explicit WindowDriver(DpiFunctions dpiFunctions = DpiFunctions());

    FormWindow& Window() { return m_window; }
    HWND Control(ControlId id) const { return m_window.ControlHandle(id); }

    // Handles the queued messages until none has come for a short while.
    void Pump();

    void PressKey(WORD virtualKey, bool shift = false, bool control = false);
    void Type(std::u16string_view text);
    // Hands text to the focused control as an input method does once its
    // composition is committed: each UTF-16 unit posted as `message`, WM_IME_CHAR
    // or WM_CHAR, with no key behind it.
    void TypeAsInputMethod(std::u16string_view text, UINT message);
    void Click(ControlId id);
    // Right-clicks a control and presses a key in the menu that opens.
    void ChooseFromContextMenu(ControlId id, WORD key);

    // Where a label's pixels are dark: its text, as the screen shows it.
    LabelInk Ink(ControlId label);

    std::u16string Text(ControlId id) const;
    // The control that has the focus, if it is one of the window's.
    std::optional<ControlId> Focused() const;

private:
    void Send(std::span<INPUT> inputs);
    // Puts the mouse over the middle of a control: a button's press and release there.
    std::array<INPUT, 2> PressOver(ControlId id, DWORD down, DWORD up);

    FormWindow m_window;
};

// The text of any window, as WM_GETTEXT gives it.
std::u16string WindowText(HWND window);

// The text on the clipboard; empty if it holds none.
std::u16string ClipboardText();
