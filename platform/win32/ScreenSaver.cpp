#include "platform/ScreenSaver.h"

#include "platform/Types.h"

namespace {

// While a game runs the thread tells the system that the display is in use; the
// screen saver and the power plan's blanking wait for it.
class CExecutionState final : public CScreenSaverInhibitor::CImpl {
public:
    ~CExecutionState() override { SetInhibited(false); }

    void SetInhibited(bool on) override
    {
        if (on == m_inhibited)
            return;
        SetThreadExecutionState(on ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED : ES_CONTINUOUS);
        m_inhibited = on;
    }

private:
    bool m_inhibited = false;
};

} // namespace

std::unique_ptr<CScreenSaverInhibitor::CImpl> MakeScreenSaverImpl(const std::string&, const std::string&)
{
    return std::make_unique<CExecutionState>();
}
