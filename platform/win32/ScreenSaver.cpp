#include "platform/ScreenSaver.h"

#include "platform/Types.h"

// While a game runs the thread tells the system that the display is in use; the
// screen saver and the power plan's blanking wait for it.
class CScreenSaverInhibitor::CImpl {
public:
    ~CImpl() { SetInhibited(false); }

    void SetInhibited(bool on)
    {
        if (on == m_inhibited)
            return;
        SetThreadExecutionState(on ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED : ES_CONTINUOUS);
        m_inhibited = on;
    }

private:
    bool m_inhibited = false;
};

CScreenSaverInhibitor::CScreenSaverInhibitor(const std::string&, const std::string&) : m_impl(std::make_unique<CImpl>())
{
}

CScreenSaverInhibitor::~CScreenSaverInhibitor() = default;

void CScreenSaverInhibitor::SetInhibited(bool on)
{
    m_impl->SetInhibited(on);
}
