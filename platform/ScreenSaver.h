#pragma once

#include <memory>
#include <string>

// Keeps the screen awake while a game runs: the screen saver does not start and the
// display is not blanked. It never waits on the system, so the clock keeps ticking;
// where the system offers no way, it does nothing.
class CScreenSaverInhibitor {
public:
    // The backend's way of keeping the screen awake.
    class CImpl {
    public:
        virtual ~CImpl() = default;
        virtual void SetInhibited(bool on) = 0;
    };

    CScreenSaverInhibitor(const std::string& appName, const std::string& reason);

    CScreenSaverInhibitor(const CScreenSaverInhibitor&) = delete;
    CScreenSaverInhibitor& operator=(const CScreenSaverInhibitor&) = delete;

    void SetInhibited(bool on);

private:
    std::unique_ptr<CImpl> m_impl;
};

// The backend's inhibitor, for the program of that name and the reason it gives.
std::unique_ptr<CScreenSaverInhibitor::CImpl> MakeScreenSaverImpl(const std::string& appName, const std::string& reason);
