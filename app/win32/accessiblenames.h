#pragma once

#include <windows.h>

#include <string_view>

struct IAccPropServices;

// Names that a screen reader reads for controls whose own text does not say
// what they hold, such as an empty coefficient field. Set through the system's
// accessibility annotations where the system offers them; elsewhere nothing
// happens and the controls keep their default names.
class AccessibleNames
{
public:
    AccessibleNames();
    ~AccessibleNames();
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    void SetName(HWND control, std::wstring_view name);
    void Clear(HWND control);

private:
    IAccPropServices* m_services = nullptr;
};
