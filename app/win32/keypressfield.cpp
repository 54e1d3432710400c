/*
 * Subclasses an edit control so each typed character passes through its KeyPress handler first,
 * and claims Enter from the dialog manager. The subclass carries this object as its reference
 * data, so the object must outlive it; the destructor removes it.
 */
#include "keypressfield.h"

#include <commctrl.h>

#include <utility>

namespace {

constexpr UINT_PTR kSubclassId = 1;

bool IsEnter(const MSG* message)
{
    return message && (message->message == WM_KEYDOWN || message->message == WM_CHAR) &&
           message->wParam == VK_RETURN;
}

} // namespace

KeyPressField::KeyPressField(HWND field, KeyPressHandler onKeyPress)
    : m_field(field)
    , m_onKeyPress(std::move(onKeyPress))
{
    SetWindowSubclass(m_field, &SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

KeyPressField::~KeyPressField()
{
    RemoveWindowSubclass(m_field, &SubclassProc, kSubclassId);
}

LRESULT CALLBACK KeyPressField::SubclassProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR self)
{
    return reinterpret_cast<KeyPressField*>(self)->HandleMessage(message, wParam, lParam);
}

LRESULT KeyPressField::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        const LRESULT code = DefSubclassProc(m_field, message, wParam, lParam);
        // lParam points at the pending message or is null; claiming Enter keeps IsDialogMessage
        // from turning it into the default command.
        return IsEnter(reinterpret_cast<const MSG*>(lParam)) ? code | DLGC_WANTMESSAGE : code;
    }
    case WM_CHAR: {
        const std::optional<char16_t> taken = RunKeyPress(m_onKeyPress, static_cast<char16_t>(wParam));
        // With no character left, the key is swallowed; the handler may have destroyed the field.
        if (!taken || !IsWindow(m_field))
            return 0;
        return DefSubclassProc(m_field, message, *taken, lParam);
    }
    default:
        return DefSubclassProc(m_field, message, wParam, lParam);
    }
}
