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
        return IsEnter(reinterpret_cast<const MSG*>(lParam)) ? code | DLGC_WANTMESSAGE : code;
    }
    case WM_CHAR: {
        // The UTF-16 code unit as a 16-bit signed integer; the field then takes
        // the code as the handler left it.
        auto keyAscii = static_cast<std::int16_t>(static_cast<std::uint16_t>(wParam));
        m_onKeyPress(keyAscii);
        const auto code = static_cast<WPARAM>(static_cast<std::uint16_t>(keyAscii));
        return IsWindow(m_field) ? DefSubclassProc(m_field, message, code, lParam) : 0;
    }
    default:
        return DefSubclassProc(m_field, message, wParam, lParam);
    }
}
