#pragma once

#include "formevents.h"

#include <windows.h>

// A text field whose typed characters go to its KeyPress handler before the
// field takes them, the code as the handler left it, and which asks the dialog manager for Enter, so that Enter reaches it as
// the character 13 instead of being taken as the window's default command.
class KeyPressField
{
public:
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
