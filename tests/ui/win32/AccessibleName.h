#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

// The name the system's accessibility gives a control, as a screen reader asks for it.
inline std::string AccessibleName(HWND control)
{
    IAccessible* readable = nullptr;
    if (AccessibleObjectFromWindow(control, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&readable)) != S_OK)
        return "(no accessible object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string text;
    if (readable->get_accName(self, &name) == S_OK && name) {
        for (const wchar_t* c = name; *c; ++c)
            text += char(*c);
        SysFreeString(name);
    }
    readable->Release();
    return text;
}
