#pragma once

#include "engine/ClockEngine.h"
#include "engine/ClockTable.h"
#include "engine/ControlIds.h"
#include "res/ResourceIds.h"
#include "ui/MoxDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// What is wrong with the game state, or an empty text when it is whole.
inline QString GameStateFault(const CClockEngine& engine)
{
    int running = 0;
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const PlayerClock& clock = g_clocks[player];
        if (clock.running) {
            ++running;
            continue;
        }
        if (clock.turnStart != clock.time)
            return QStringLiteral("stopped clock %1 has turnStart %2 but time %3").arg(player).arg(clock.turnStart).arg(clock.time);
    }
    if (running > 1)
        return QStringLiteral("%1 clocks run at once").arg(running);
    if (engine.m_current == 0 && engine.m_mode != ModeAllFlagged)
        return QStringLiteral("no current clock in mode %1").arg(engine.m_mode);
    if (engine.m_current < 0 || engine.m_current > engine.m_playerCount)
        return QStringLiteral("current clock %1 of %2 players").arg(engine.m_current).arg(engine.m_playerCount);
    return {};
}

// The screen shows what the clocks hold.
inline QString DisplayFault(const CMoxDlg& dialog)
{
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const std::string shown = dialog.m_clockDisplays[static_cast<std::size_t>(player - 1)].GetWindowText();
        const std::string held = g_clocks[player].FormatTime();
        if (shown != held)
            return QStringLiteral("clock %1 shows %2 for %3").arg(player).arg(QString::fromStdString(shown), QString::fromStdString(held));
    }
    return {};
}

// Runs `answer` with the modal window that the next call opens, from inside its loop.
inline void WhenModal(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(0, qApp, [answer = std::move(answer)] { answer(QApplication::activeModalWidget()); });
}

inline void ClickChild(QWidget* parent, int id)
{
    if (auto* button = parent ? parent->findChild<QAbstractButton*>(QStringLiteral("id%1").arg(id)) : nullptr)
        button->click();
}

// Chooses the number of players through the Players dialog, as a user would.
inline void ChoosePlayers(QWidget* window, int count)
{
    static constexpr int radios[] = {IDC_PLAYERS_ONE, IDC_PLAYERS_TWO, IDC_PLAYERS_THREE, IDC_PLAYERS_FOUR,
        IDC_PLAYERS_FIVE, IDC_PLAYERS_SIX};
    WhenModal([count](QWidget* dialog) {
        ClickChild(dialog, radios[count - 1]);
        ClickChild(dialog, IDOK);
    });
    ClickChild(window, IDC_PLAYERS);
}
