#include "formwindow.h"

#include "applicationinfo.h"
#include "copymenu.h"
#include "okbuttoncaption.h"
#include "widetext.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace {

constexpr wchar_t kWindowClass[] = L"TovarelMainForm";
// Not WS_CLIPCHILDREN: the group boxes draw no background of their own, so the
// window paints it beneath them.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kWindowExStyle = 0;
constexpr WORD kIconGroup = 1;

// Control ids start above IDOK (1) and IDCANCEL (2), which the dialog manager
// sends for Enter and Escape.
constexpr int kFirstControlId = 100;

std::size_t IndexOf(ControlId id)
{
    return static_cast<std::size_t>(id);
}

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassFor(const ControlLayout& row)
{
    switch (row.kind) {
    case ControlKind::GroupBox:
        return {WC_BUTTONW, BS_GROUPBOX, 0};
    case ControlKind::Label:
        // One line from the top-left corner, cut at the right edge rather than
        // wrapped below the label. No caption defines a shortcut; a result label
        // takes the mouse for its tooltip and its context menu.
        return {WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX | (IsResultLabel(row.id) ? SS_NOTIFY : 0u), 0};
    case ControlKind::TextField:
        return {WC_EDITW, ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::PushButton:
        break;
    }
    return {WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 0};
}

std::wstring TextOf(HWND control)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

Resolution Square(UINT dotsPerInch)
{
    return {static_cast<int>(dotsPerInch), static_cast<int>(dotsPerInch)};
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC windowProc)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconGroup));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconGroup), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass); // a second window of the process finds it registered
}

} // namespace

FormWindow::FormWindow(const ApplicationInfo& info, DpiFunctions dpiFunctions)
    : m_messageTitle(ToWide(info.Title))
    , m_dpiFunctions(dpiFunctions)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, &WindowProc);
    const std::wstring caption = ToWide(kMainFormCaption);
    // Hidden until Show(), with its size set there from its resolution.
    CreateWindowExW(kWindowExStyle, kWindowClass, caption.c_str(), kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    if (!m_window)
        return;
    CreateControls();
    ApplyLayout(m_dpiFunctions.GetDpiForWindow(m_window));
}

FormWindow::~FormWindow()
{
    if (IsWindow(m_window))
        DestroyWindow(m_window);
}

void FormWindow::CreateControls()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (ControlId id : kStackingOrder) {
        const ControlLayout& row = LayoutOf(id);
        const ControlClass controlClass = ClassFor(row);
        const std::wstring caption = ToWide(row.caption);
        m_controls[IndexOf(id)] = CreateWindowExW(
            controlClass.exStyle, controlClass.name, caption.c_str(),
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | controlClass.style, 0, 0, 0, 0, m_window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlNumber(id))), instance, nullptr);
        if (!row.role.empty())
            m_accessibleNames.SetName(m_controls[IndexOf(id)], ToWide(AccessibleName(row, {})));
        if (row.kind == ControlKind::TextField)
            SendMessageW(m_controls[IndexOf(id)], EM_SETLIMITTEXT, kFieldMaxLength, 0);
    }

    m_tooltips.emplace(m_window);
    for (ControlId label : kResultLabels)
        m_tooltips->Add(ControlHandle(label));

    for (std::size_t i = 0; i < kKeyPressEvents.size(); ++i) {
        m_keyPressFields[i].emplace(ControlHandle(kKeyPressEvents[i].field),
                                    [this, handler = kKeyPressEvents[i].handler](std::int16_t& keyAscii) {
                                        (m_form.*handler)(keyAscii);
                                    });
    }
}

void FormWindow::ApplyLayout(UINT dotsPerInch)
{
    m_fonts.Create(dotsPerInch);
    for (const ControlLayout& row : kMainFormControls) {
        const HWND control = ControlHandle(row.id);
        const PixelRect rect = ClientPixels(row, Square(dotsPerInch));
        SetWindowPos(control, nullptr, rect.left, rect.top, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts.For(row.font)), TRUE);
    }
}

void FormWindow::PlaceOnWorkArea(UINT dotsPerInch)
{
    const PixelRect client = ClientAreaPixels(Square(dotsPerInch));
    RECT frame{0, 0, client.width, client.height};
    m_dpiFunctions.AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, dotsPerInch);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(m_window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    const int left = WindowStart(area.left, area.right - area.left, width);
    const int top = WindowStart(area.top, area.bottom - area.top, height);
    SetWindowPos(m_window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::Show()
{
    PlaceOnWorkArea(m_dpiFunctions.GetDpiForWindow(m_window));
    ShowWindow(m_window, SW_SHOWNORMAL);
    UpdateWindow(m_window);
    SetFocus(kFirstFocus);
}

int FormWindow::ControlNumber(ControlId id) noexcept
{
    return kFirstControlId + static_cast<int>(id);
}

HWND FormWindow::ControlHandle(ControlId id) const noexcept
{
    return m_controls[IndexOf(id)];
}

std::u16string FormWindow::FieldText(ControlId field) const
{
    return FromWide(TextOf(ControlHandle(field)));
}

void FormWindow::SetFieldText(ControlId field, std::u16string_view text)
{
    SetWindowTextW(ControlHandle(field), ToWide(text).c_str());
}

void FormWindow::SetLabelCaption(ControlId label, std::u16string_view caption)
{
    assert(IsResultLabel(label));
    const HWND control = ControlHandle(label);
    const std::wstring text = ToWide(caption);
    SetWindowTextW(control, text.c_str());
    m_tooltips->SetText(control, text);
    m_accessibleNames.SetName(control, ToWide(AccessibleName(LayoutOf(label), caption)));
}

void FormWindow::SetFocus(ControlId control)
{
    ::SetFocus(ControlHandle(control));
}

void FormWindow::ShowMessage(std::u16string_view prompt)
{
    const OkButtonCaption okInChinese;
    MessageBoxW(m_window, ToWide(prompt).c_str(), m_messageTitle.c_str(), MB_OK);
}

LRESULT CALLBACK FormWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->HandleMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CONTEXTMENU:
        if (OnContextMenu(reinterpret_cast<HWND>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            return 0;
        break;
    case WM_ACTIVATE:
        // Keep the focused control while another window is active, and give it
        // the focus back when this window is activated again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(m_window, focus))
                m_lastFocus = focus;
        }
        break;
    case WM_SETFOCUS:
        ::SetFocus(m_lastFocus ? m_lastFocus : ControlHandle(kFirstFocus));
        return 0;
    case WM_DPICHANGED: {
        ApplyLayout(HIWORD(wParam));
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

void FormWindow::OnCommand(WORD id, WORD notification)
{
    // Enter where no control takes it: the dialog manager's IDOK.
    if (id == IDOK) {
        PressFocusedButton();
        return;
    }
    if (notification == EN_SETFOCUS) {
        ShowNoDefaultButton();
        return;
    }
    if (notification != BN_CLICKED)
        return;
    for (const ClickEvent& click : kClickEvents) {
        if (id == ControlNumber(click.button))
            (m_form.*click.handler)();
    }
}

bool FormWindow::OnContextMenu(HWND control, POINT at)
{
    for (ControlId label : kResultLabels) {
        if (ControlHandle(label) == control) {
            ShowCopyMenu(m_window, at, ToWide(CopiedValue(FromWide(TextOf(control)))));
            return true;
        }
    }
    return false;
}

void FormWindow::ShowNoDefaultButton()
{
    // The dialog manager gives a focused push button the default button's
    // border and leaves it there when the focus moves on by a command. With the
    // focus in a field, Enter presses no button, and none may look as if it would.
    for (const ClickEvent& click : kClickEvents) {
        const HWND button = ControlHandle(click.button);
        if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            SendMessageW(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

void FormWindow::PressFocusedButton()
{
    // Enter presses the focused button, as Space does; in a field it presses
    // nothing, since neither button is the window's default.
    const HWND focus = GetFocus();
    for (const ControlLayout& row : kMainFormControls) {
        if (row.kind == ControlKind::PushButton && ControlHandle(row.id) == focus)
            SendMessageW(focus, BM_CLICK, 0, 0);
    }
}

void FormWindow::OnDestroy()
{
    for (std::optional<KeyPressField>& field : m_keyPressFields)
        field.reset();
    for (HWND control : m_controls)
        m_accessibleNames.Clear(control);
    PostQuitMessage(0);
}
