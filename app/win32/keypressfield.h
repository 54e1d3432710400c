#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

// A text field whose typed characters go to a handler before the field takes
// them, and which asks the dialog manager for Enter, so that Enter reaches it as
// the character 13 instead of being taken as the window's default command.
class KeyPressField
{
public:
    using KeyPressHandler = std::function<void(std::int16_t& keyAscii)>;

    KeyPressField(HWND field, KeyPressHandler onKeyPress);
    ~KeyPressField();
    KeyPressField(const KeyPressField&) = delete;
    KeyPressField& operator=(const KeyPressField&) = delete;

private:
    static LRESULT CALLBACK SubclassProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR subclassId, DWORD_PTR self);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_field;
    KeyPressHandler m_onKeyPress;
};
