#pragma once

#include <memory>
#include <string>

// Keeps the screen awake while a game runs: the screen saver does not start and the
// display is not blanked. It never waits on the system, so the clock keeps ticking;
// where the system offers no way, it does nothing.
class CScreenSaverInhibitor {
public:
    CScreenSaverInhibitor(const std::string& appName, const std::string& reason);
    ~CScreenSaverInhibitor();

    CScreenSaverInhibitor(const CScreenSaverInhibitor&) = delete;
    CScreenSaverInhibitor& operator=(const CScreenSaverInhibitor&) = delete;

    void SetInhibited(bool on);

    class CImpl;

private:
    std::unique_ptr<CImpl> m_impl;
};
