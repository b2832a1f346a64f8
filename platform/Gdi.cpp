#include "platform/Gdi.h"

#include <utility>

// What owning a GDI object means is the same on every backend; making and releasing
// one is each backend's.

CFont::CFont(CFont&& other) noexcept : m_hObject(std::exchange(other.m_hObject, nullptr))
{
}

CFont& CFont::operator=(CFont&& other) noexcept
{
    if (this != &other) {
        DeleteObject();
        m_hObject = std::exchange(other.m_hObject, nullptr);
    }
    return *this;
}

CFont::~CFont()
{
    DeleteObject();
}

CBrush::~CBrush()
{
    DeleteObject();
}

CPen::~CPen()
{
    DeleteObject();
}
