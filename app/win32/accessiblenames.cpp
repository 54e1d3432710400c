#include "accessiblenames.h"

#include <initguid.h> // defines the annotation GUIDs of oleacc.h here

#include <oleacc.h>

#include <string>

AccessibleNames::AccessibleNames()
{
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                   &services)))
        m_services = static_cast<IAccPropServices*>(services);
}

AccessibleNames::~AccessibleNames()
{
    if (m_services)
        m_services->Release();
}

void AccessibleNames::SetName(HWND control, std::wstring_view name)
{
    if (!m_services)
        return;
    const std::wstring text(name);
    m_services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                               text.c_str());
}

void AccessibleNames::Clear(HWND control)
{
    if (!m_services)
        return;
    MSAAPROPID name = PROPID_ACC_NAME;
    m_services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
}
