#pragma once

#include "accessiblenames.h"
#include "dpifunctions.h"
#include "formfonts.h"
#include "formlayout.h"
#include "keypressfield.h"
#include "mainform.h"
#include "resulttooltips.h"
#include "windowingoperations.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string>

struct ApplicationInfo;

// MainForm's window on Win32: a top-level window with the eighteen controls of
// the layout table, its handlers wired to their buttons and to Text6's keys,
// and the windowing operations over its controls.
//
// Win32 group boxes are drawn frames, not containers, so every control is a
// child of the window itself, placed at its client-area rectangle. The controls
// are created in stacking order, which gives the stacking and the tab order.
class FormWindow final : public WindowingOperations
{
public:
    // The resolution functions are the system's unless a test gives others.
    explicit FormWindow(const ApplicationInfo& info, DpiFunctions dpiFunctions = DpiFunctions());
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // Centres the window on its monitor's work area, shows it in its normal
    // state and puts the focus in Text1.
    void Show();

    // The control id (GetDlgCtrlID) of a control: never IDOK or IDCANCEL.
    static int ControlNumber(ControlId id) noexcept;

    HWND Handle() const noexcept { return m_window; }
    HWND ControlHandle(ControlId id) const noexcept;

    std::u16string FieldText(ControlId field) const override;
    void SetFieldText(ControlId field, std::u16string_view text) override;
    void SetLabelCaption(ControlId label, std::u16string_view caption) override;
    void SetFocus(ControlId control) override;
    void ShowMessage(std::u16string_view prompt) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateControls();
    void ApplyLayout(UINT dotsPerInch);
    void PlaceOnWorkArea(UINT dotsPerInch);
    void OnCommand(WORD id, WORD notification);
    bool OnContextMenu(HWND control, POINT at);
    void ShowNoDefaultButton();
    void PressFocusedButton();
    void OnDestroy();

    std::wstring m_messageTitle;
    DpiFunctions m_dpiFunctions;
    HWND m_window = nullptr;
    std::array<HWND, kMainFormControls.size()> m_controls{};
    HWND m_lastFocus = nullptr;
    FormFonts m_fonts;
    AccessibleNames m_accessibleNames;
    std::optional<ResultTooltips> m_tooltips;
    std::array<std::optional<KeyPressField>, kKeyPressEvents.size()> m_keyPressFields;
    MainForm m_form{*this};
};
