/*
 * Sets up the application a child runs in and drives the real dialog by messages. The dialog's
 * SendMessage override calls the hooks around the base handling, so a listener can compare the
 * state before a message with the state after it.
 */
#include "bench/Window.h"

#include "platform/qt/Environment.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"

#include <QAbstractButton>
#include <QTimer>

#include <utility>

namespace {

bool ChoosePlatform(const char* platform)
{
    if (platform)
        qputenv("QT_QPA_PLATFORM", platform);
    ReturnLargeBlocks();
    PrepareEnvironment();
    SetBeepObserver([](UINT) {});
    return true;
}

} // namespace

// Members initialise in the order they are declared: chosen first, so that the platform is set
// before the QApplication reads it, and registered last, once the application exists.
CGuiChild::CGuiChild(const char* platform)
    : chosen(ChoosePlatform(platform)), registered((WidenDisplaySocket(), RegisterResources(), true))
{
}

std::vector<TimePoint> CRecordingTimeSource::Take() const
{
    return std::exchange(m_readings, {});
}

LRESULT CObservedDlg::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read before the handling, since a tick that flags stops this clock.
    const int ranBefore = RunningPlayer();
    if (message == WM_TIMER && m_beforeTimer)
        m_beforeTimer(wParam);
    const Clock::time_point before = Clock::now();
    const LRESULT result = CMoxDlg::SendMessage(message, wParam, lParam);
    if (message == WM_SIZE) {
        m_sizeMessage = Clock::now() - before;
        ++m_sizeMessages;
    }
    if (message == WM_TIMER && m_afterTimer)
        m_afterTimer(wParam, ranBefore);
    if (m_afterMessage)
        m_afterMessage(message);
    return result;
}

void CObservedDlg::ResetWithMinutes(const char* minutes)
{
    m_timeEdit.SetWindowText(minutes);
    Command(IDC_RESET);
}

void CObservedDlg::ChooseSixPlayers()
{
    // Queued before the command, which stays in the modal dialog until it closes; the shot fires
    // in that dialog's event loop and presses its buttons.
    QTimer::singleShot(0, [] {
        QWidget* players = QApplication::activeModalWidget();
        players->findChild<QAbstractButton*>(QStringLiteral("id%1").arg(IDC_PLAYERS_SIX))->click();
        players->findChild<QAbstractButton*>(QStringLiteral("id%1").arg(IDOK))->click();
    });
    Command(IDC_PLAYERS);
}

int RunningPlayer()
{
    for (int player = 1; player <= g_maxPlayers; ++player) {
        if (g_clocks[player].running)
            return player;
    }
    return 0;
}
