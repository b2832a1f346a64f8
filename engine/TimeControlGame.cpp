/*
 * Sets up the players' clocks for a game, begins turns, keeps the note beside each clock current
 * and takes passes back. The clocks live in g_clocks, and the timing rules keep their state there,
 * so a copy of the clocks is enough to restore a turn. RecordPass stacks such copies and UndoPass
 * pops them. An empty m_controlInForce means that no control was chosen, which also turns the
 * notes off.
 */
#include "ClockEngine.h"

#include "TimeText.h"

namespace {

// The starting time when none is set: ten seconds, so that the game can still be played.
constexpr std::int32_t g_leastStart = 100;

} // namespace

// The clocks of a new game: from the chosen control, or from the main window's settings.
void CClockEngine::ResetClocks()
{
    const bool bronstein = m_screen.IsChecked(IDC_BRONSTEIN);
    const std::int32_t increment = LeadingInteger(m_screen.ControlText(IDC_INC));
    // Text without leading digits reads as 0, which ends up as g_leastStart below. 7 minutes
    // become 7 * 600 = 4200 tenths.
    const std::int32_t minutes = LeadingInteger(m_screen.ControlText(IDC_TIME));
    // One rule object serves all the clocks, as it holds no state of a player.
    const std::shared_ptr<const CTimeControl> control = m_timeControl ? MakeTimeControl(*m_timeControl) : nullptr;
    m_controlInForce.clear();
    m_overtimeInForce = m_timeControl ? OvertimeCountOf(m_timeControl->mode) : OvertimeCount::None;
    if (m_timeControl) {
        m_controlInForce = !m_timeControlName.empty() ? m_timeControlName
                                                      : "Custom: " + DescribeTimeControl(*m_timeControl, m_playerCount);
    }
    for (int player = 1; player <= g_maxPlayers; ++player) {
        PlayerClock& clock = g_clocks[player];
        std::int32_t start = SaturatingAdd(0, std::int64_t{minutes} * 600);
        clock.control = control;
        clock.bronstein = bronstein;
        clock.increment = increment;
        clock.delay = 0;
        clock.periods = 0;
        clock.overtime = false;
        clock.moves = 0;
        clock.turnUsed = 0;
        if (m_timeControl) {
            const TimeControlSettings& settings = *m_timeControl;
            start = StartingTenths(settings, player);
            clock.bronstein = settings.mode == TimingMode::Bronstein;
            clock.increment = settings.stages[0].seconds;
            clock.periods = settings.overtimeCount;
            const bool overtimeOnly = settings.mode == TimingMode::ByoYomi || settings.mode == TimingMode::Canadian;
            // Overtime alone: the game begins in its first period.
            if (start == 0 && overtimeOnly && settings.overtimeCount > 0 && settings.overtimeSeconds > 0) {
                clock.overtime = true;
                start = SaturatingAdd(0, std::int64_t{settings.overtimeSeconds} * 10);
            }
        }
        if (start == 0)
            start = g_leastStart;
        clock.time = start;
        // The Bronstein rule caps the time at turnStart when a turn ends, so the first turn needs
        // it set too.
        clock.turnStart = start;
        clock.carry = {};
    }
}

// Both members are stored before the reset because ResetClocks reads them. An empty preset name
// makes it describe the settings as "Custom: ...".
void CClockEngine::UseTimeControl(const TimeControlSettings& settings, const std::string& presetName)
{
    m_timeControl = settings;
    m_timeControlName = presetName;
    m_changed = true;
    ResetGame();
}

void CClockEngine::BeginTurn(int player, int ender)
{
    if (player < 1 || player > g_maxPlayers)
        return;
    PlayerClock& clock = g_clocks[player];
    // No time is handed over when there is no valid ender or a player follows himself.
    if (ender >= 1 && ender <= g_maxPlayers && ender != player) {
        PlayerClock& passed = g_clocks[ender];
        // HandOver reads the ender's turnUsed, so it must run before that is cleared.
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

std::string CClockEngine::NoteText(int player) const
{
    const PlayerClock& clock = g_clocks[player];
    // Counts the move being made, not those finished: with 4 moves done it reads "move 5".
    std::string text = "move " + IntToText(SaturatingAdd(clock.moves, 1));
    const std::string note = clock.Rule().Note(clock);
    if (!note.empty())
        text += "   " + note;
    return text;
}

void CClockEngine::RefreshNote(int player)
{
    const bool chosen = !m_controlInForce.empty();
    // After a control is dropped, m_notesShown lets one more refresh through, which blanks the old
    // notes.
    if (!chosen && !m_notesShown)
        return;
    const bool inPlay = player == 1 || player <= m_playerCount;
    const std::string text = chosen && inPlay ? NoteText(player) : std::string();
    if (m_screen.ControlText(NoteOf(player)) != text)
        m_screen.SetControlText(NoteOf(player), text);
}

void CClockEngine::RefreshNotes()
{
    for (int player = 1; player <= g_maxPlayers; ++player)
        RefreshNote(player);
    // Set only after the loop, since RefreshNote still needs the former value to clear old notes.
    m_notesShown = !m_controlInForce.empty();
}

void CClockEngine::RecordPass(TimePoint now)
{
    // Time up to the pass is charged first, so that the copy holds what the turn really used.
    for (int player = 1; player <= g_maxPlayers; ++player)
        g_clocks[player].Charge(now);
    // The empty last member starts the tally of time added after this pass.
    m_passes.push_back({g_clocks, m_current, m_mode, {}});
    if (m_passes.size() > s_passesKept)
        m_passes.pop_front();
}

void CClockEngine::UndoPass()
{
    const CTimerSync sync(*this);
    if (m_passes.empty())
        return;
    const TimePoint now = Now();
    const RunMode modeBefore = m_mode;
    const bool running = modeBefore == ModeRunning;
    CPass pass = std::move(m_passes.back());
    m_passes.pop_back();
    // Moretime given since the pass stays given.
    if (!m_passes.empty()) {
        // With 600 tenths added since the last pass, undoing it moves the 600 to the pass before,
        // so a second undo keeps them as well.
        for (std::size_t slot = 0; slot < pass.added.size(); ++slot)
            m_passes.back().added[slot] += pass.added[slot];
    }
    m_current = pass.current;
    // A pass made from the ready state returns there; otherwise the game runs on only if it was
    // running just now.
    if (pass.mode == ModeReady)
        m_mode = ModeReady;
    else if (m_current == 0)
        m_mode = ModeAllFlagged;
    else
        m_mode = running ? ModeRunning : ModePaused;
    for (int player = 1; player <= g_maxPlayers; ++player) {
        const PlayerClock& before = pass.clocks[player];
        PlayerClock& clock = g_clocks[player];
        clock = before;
        clock.running = false;
        clock.AddTenths(pass.added[static_cast<std::size_t>(player - 1)]);
        // A clock that goes on with its turn keeps the time the turn began with.
        if (!before.running || m_mode != ModeRunning)
            clock.turnStart = clock.time;
    }
    SoundBeep(BeepKind::Information);
    if (m_mode == ModeRunning)
        StartCurrent(now);
    RefreshStatusLabels();
    RefreshModeCaptions();
    // Taking back a flag that ended the game leaves it paused.
    if (m_mode == ModePaused && modeBefore != ModePaused)
        OfferResume();
    m_changed = true;
}
