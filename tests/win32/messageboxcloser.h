#pragma once

// Reads and closes the message boxes that a command opens while the test waits
// in the command's call: a timer on the test's thread fires inside the box's
// modal loop, records what the box and the window show, and presses the box's button.

#include "formlayout.h"

#include <windows.h>

#include <array>
#include <string>
#include <vector>

struct SeenMessageBox {
    std::u16string caption;
    std::u16string prompt;
    std::vector<std::u16string> buttons;
    bool hasIcon = false;
    bool ownerDisabled = false;                  // the window took no input meanwhile
    std::array<std::u16string, 6> fieldsMeanwhile; // Text1 to Text6 while the box was open
};

class MessageBoxCloser
{
public:
    explicit MessageBoxCloser(HWND owner, std::array<HWND, 6> fields);
    ~MessageBoxCloser();
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

    const std::vector<SeenMessageBox>& Seen() const { return m_seen; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void CloseOpenBox();

    HWND m_owner;
    std::array<HWND, 6> m_fields;
    UINT_PTR m_timer;
    std::vector<SeenMessageBox> m_seen;
};
