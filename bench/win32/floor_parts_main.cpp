// The floor again, linked with Tovarel's windowing platform and so importing
// the same DLLs; each argument adds one part of Tovarel's window, so that
// measure.py can tell what each part costs over the floor:
//   common-controls  the platform's preparation (the system texts' language,
//                    InitCommonControlsEx) and a result tooltip on the STATIC
//   accessibility    a COM apartment and an accessible name set on the STATIC
//   fonts            the window's three fonts; the STATIC in the figures face,
//                    a group box and a button with their Chinese captions
//   fields           six coefficient fields in the figures face

#include "floorwindow.h"

#include "accessiblenames.h"
#include "applicationinfo.h"
#include "dpifunctions.h"
#include "formfonts.h"
#include "formlayout.h"
#include "resulttooltips.h"
#include "widetext.h"
#include "win32platform.h"

#include <objbase.h>

#include <optional>
#include <string_view>

namespace {

bool Asked(int argc, char* argv[], std::string_view part)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == part)
            return true;
    }
    return false;
}

HWND CreateControl(HWND window, ControlId id, const wchar_t* className, DWORD style, DWORD exStyle)
{
    const ControlLayout& row = LayoutOf(id);
    const int dpi = static_cast<int>(DpiFunctions().GetDpiForWindow(window));
    const PixelRect rect = ClientPixels(row, {dpi, dpi});
    return CreateWindowExW(exStyle, className, ToWide(row.caption).c_str(), WS_CHILD | WS_VISIBLE | style,
                           rect.left, rect.top, rect.width, rect.height, window, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

void SetFont(HWND control, HFONT font)
{
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void AddChineseCaptions(const FloorWindow& floor, const FormFonts& fonts)
{
    SetFont(floor.label, fonts.For(FontRole::Figures));
    SetFont(CreateControl(floor.window, ControlId::Frame2, L"BUTTON", BS_GROUPBOX, 0),
            fonts.For(FontRole::FrameCaption));
    SetFont(CreateControl(floor.window, ControlId::Command1, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0),
            fonts.For(FontRole::ButtonCaption));
}

void AddFields(const FloorWindow& floor, const FormFonts& fonts)
{
    for (ControlId id : kCoefficientFields) {
        const HWND field = CreateControl(floor.window, id, L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP,
                                         WS_EX_CLIENTEDGE);
        SendMessageW(field, EM_SETLIMITTEXT, kFieldMaxLength, 0);
        SetFont(field, fonts.For(FontRole::Figures));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (Asked(argc, argv, "common-controls"))
        PreparePlatform(kApplicationInfo);
    const bool accessibility = Asked(argc, argv, "accessibility");
    if (accessibility)
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const FloorWindow floor = CreateFloorWindow();
    if (!floor.window)
        return 1;

    std::optional<ResultTooltips> tooltips;
    if (Asked(argc, argv, "common-controls")) {
        tooltips.emplace(floor.window);
        tooltips->Add(floor.label);
    }
    std::optional<AccessibleNames> names;
    if (accessibility) {
        names.emplace();
        names->SetName(floor.label, ToWide(LayoutOf(ControlId::Label7).role));
    }
    FormFonts fonts;
    if (Asked(argc, argv, "fonts") || Asked(argc, argv, "fields"))
        fonts.Create(DpiFunctions().GetDpiForWindow(floor.window));
    if (Asked(argc, argv, "fonts"))
        AddChineseCaptions(floor, fonts);
    if (Asked(argc, argv, "fields"))
        AddFields(floor, fonts);

    ShowFloorWindow(floor);
    const int status = RunFloorLoop();
    if (names)
        names->Clear(floor.label);
    return status;
}
