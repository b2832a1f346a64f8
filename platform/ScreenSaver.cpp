/*
 * Passes each request to the backend object made and owned since construction.
 */
#include "platform/ScreenSaver.h"

CScreenSaverInhibitor::CScreenSaverInhibitor(const std::string& appName, const std::string& reason)
    : m_impl(MakeScreenSaverImpl(appName, reason))
{
}

void CScreenSaverInhibitor::SetInhibited(bool on)
{
    m_impl->SetInhibited(on);
}
