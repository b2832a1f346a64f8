#include "engine/ClockEngine.h"
#include "text/Translation.h"

void CClockEngine::RunPause()
{
    const CTimerSync sync(*this);
    if (m_current == 0)
        return;
    const TimePoint now = Now();
    switch (m_mode) {
    case ModeReady:
        m_mode = ModeRunning;
        BeginTurn(m_current);
        StartCurrent(now);
        break;
    case ModeRunning:
        // The clock that runs is the one that resumes, even if it is not the current one.
        for (int player = 1; player <= g_maxPlayers; ++player) {
            PlayerClock& clock = g_clocks[player];
            if (clock.running) {
                m_current = player;
                clock.Stop(now);
                clock.state = Waiting;
            }
        }
        m_mode = ModePaused;
        g_clocks.PauseAll(now);
        m_record.PauseBegins(now);
        break;
    case ModePaused:
        m_record.PauseEnds(now);
        StartCurrent(now);
        m_mode = ModeRunning;
        g_clocks.ResumeAll(now);
        break;
    case ModeAllFlagged:
        break;
    }
    SoundBeep(BeepKind::Default);
    RefreshStatusLabels();
    RefreshModeCaptions();
    if (m_mode == ModePaused)
        OfferResume();
}

void CClockEngine::SwitchLeft()
{
    Switch(1, 2);
}

void CClockEngine::SwitchRight()
{
    Switch(2, 1);
}

// The player `ender` ends the turn and hands the move to `opponent`.
void CClockEngine::Switch(int ender, int opponent)
{
    const CTimerSync sync(*this);
    if (m_playerCount != 2)
        return;
    PlayerClock& next = g_clocks[opponent];
    if (m_mode == ModePaused) {
        if (next.time > 0) {
            m_current = opponent;
            RefreshStatusLabels();
        }
        ShowMessageBox(std::string(Translate("Clock Paused")), std::string(Translate("Information")),
            MessageIcon::Information);
        return;
    }
    if (m_current == opponent && m_mode == ModeRunning)
        return;
    PassMove(ender, Now(), [&] {
        if (!next.running)
            SoundBeep(BeepKind::Information);
        return opponent;
    });
    RefreshClockTexts();
    // An opponent without time runs all the same; its next tick carries out its flag fall.
    if (next.time > 0) {
        m_current = opponent;
        RefreshStatusLabels();
    }
    m_changed = true;
}

void CClockEngine::SelectClock(int player)
{
    const CTimerSync sync(*this);
    if (m_current == player)
        return;
    if (g_clocks[player].time <= 0) {
        ShowMessageBox(FillIn(Translate("%s is flagged!"), m_screen.ControlText(ControlsOf(player).nameField)),
            std::string(Translate("Information")), MessageIcon::Information);
        return;
    }
    if (m_mode == ModeRunning) {
        PassMove(m_current, Now(), [&] {
            m_current = player;
            return player;
        });
    }
    SoundBeep(BeepKind::Information);
    m_current = player;
    RefreshStatusLabels();
    m_changed = true;
}

void CClockEngine::NextClock()
{
    const CTimerSync sync(*this);
    if (m_current == 0)
        return;
    if (m_mode == ModeReady || m_mode == ModePaused) {
        RunPause();
        return;
    }
    PassMove(m_current, Now(), [&] {
        AdvanceToNextUnflagged();
        SoundBeep(BeepKind::Information);
        return m_current;
    });
    m_changed = true;
}

// A touch on the wrong face, or on the table while the game is ready or paused, must not
// start, resume or pass anything: only the player whose clock runs can end the turn.
void CClockEngine::TapFace(int player)
{
    if (m_mode == ModeRunning && player == m_current && g_clocks[player].running)
        NextClock();
}

void CClockEngine::PassMove(int ender, TimePoint now, const std::function<int()>& chooseNext)
{
    RecordPass(now);
    // The first pass of a game starts it.
    if (m_mode == ModeReady) {
        m_mode = ModeRunning;
        RefreshModeCaptions();
    }
    PlayerClock& ending = g_clocks[ender];
    ending.SettleTurn(now);
    ending.Stop(now);
    ending.state = Waiting;
    m_record.PassMade(ender, ending);
    ending.turnRan = {};
    const int next = chooseNext();
    if (next < 1 || next > g_maxPlayers)
        return;
    // A clock that already runs goes on with its turn.
    if (!g_clocks[next].running)
        BeginTurn(next, ender);
    StartClock(next, now);
    m_record.HandedOver(next, g_clocks[next]);
}

void CClockEngine::BeginTurn(int player, int ender)
{
    if (player < 1 || player > g_maxPlayers)
        return;
    PlayerClock& clock = g_clocks[player];
    if (ender >= 1 && ender <= g_maxPlayers && ender != player) {
        PlayerClock& passed = g_clocks[ender];
        passed.Rule().HandOver(passed, clock);
        passed.turnUsed = 0;
    }
    clock.Rule().StartTurn(clock);
    // What the hand-over and the start of the turn gave shows at once.
    const std::string text = clock.FormatTime();
    const int display = ControlsOf(player).clockDisplay;
    if (m_screen.ControlText(display) != text)
        m_screen.SetControlText(display, text);
    RefreshNote(player);
}

// A running game stops before a dialog opens, and stays paused whatever the answer.
// The dialog serves ticks while it is open, so the timers are put right first.
void CClockEngine::PauseForDialog(TimePoint now)
{
    if (m_mode == ModeRunning) {
        m_mode = ModePaused;
        RefreshModeCaptions();
        g_clocks.FreezeAll(now);
        m_record.PauseBegins(now);
        RefreshStatusLabels();
        ScheduleTicks();
    }
    // Set before the dialog opens, the focus is where the window takes it back to.
    if (m_mode == ModePaused)
        OfferResume();
}

void CClockEngine::OfferResume()
{
    m_screen.FocusControl(IDC_RUN);
}

void CClockEngine::AddTime()
{
    const CTimerSync sync(*this);
    if (m_current == 0)
        return;
    const TimePoint now = Now();
    SoundBeep(BeepKind::Default);
    PauseForDialog(now);
    const std::optional<MoretimeAnswer> answer = m_screen.RunMoretimeDialog(m_playerCount);
    if (!answer)
        return;
    const std::int64_t tenths = std::int64_t{answer->amount} * 10;
    const auto give = [this, tenths](int player) {
        PlayerClock& clock = g_clocks[player];
        const std::chrono::nanoseconds before = CGameRecord::ExactLeft(clock);
        clock.AddTenths(tenths);
        m_record.TimeAdded(player, clock, CGameRecord::ExactLeft(clock) - before);
        clock.MarkTurnStart();
        // A pass taken back later leaves this time given.
        if (!m_passes.empty())
            m_passes.back().added[static_cast<std::size_t>(player - 1)] += tenths;
    };
    if (answer->player == 0) {
        for (int player = 1; player <= g_maxPlayers; ++player)
            give(player);
    } else if (answer->player >= 1 && answer->player <= g_maxPlayers) {
        give(answer->player);
    }
    m_changed = true;
    RefreshStatusLabels();
}

void CClockEngine::SetPlayers()
{
    const CTimerSync sync(*this);
    const TimePoint now = Now();
    SoundBeep(BeepKind::Default);
    PauseForDialog(now);
    const std::optional<int> count = m_screen.RunPlayersDialog(m_playerCount);
    if (!count)
        return;
    const int before = m_playerCount;
    m_playerCount = *count;
    if (m_playerCount != before) {
        m_changed = true;
        ResetGame();
    }
}
