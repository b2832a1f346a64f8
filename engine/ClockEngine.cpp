/*
 * Runs the players' clocks through a game and shows their state on the main window. The clocks are
 * in g_clocks, numbered from 1, and m_current says whose turn it is. Methods that start, stop or
 * settle the current clock work on it alone, and the Refresh methods write texts and captions
 * through CClockScreen. A new game goes through ResetGame, which sets up the clocks first and
 * updates the window from them afterwards; UseTimeControl leads there with settings chosen
 * beforehand.
 */
#include "engine/ClockEngine.h"

#include "engine/StatusWords.h"
#include "engine/TimeText.h"
#include "text/Translation.h"

namespace {

// The starting time when none is set: ten seconds, so that the game can still be played.
constexpr std::int32_t g_leastStart = 100;

} // namespace

std::string_view FlaggedWord()
{
    return Translate("flagged");
}

// A value outside the listed states gives an empty word.
std::string_view StatusWord(ClockState state)
{
    switch (state) {
    case Ready:
        return Translate("ready");
    case Stopped:
        return Translate("stopped");
    case Running:
        return Translate("running");
    case Waiting:
        return Translate("waiting");
    case Flagged:
        return FlaggedWord();
    }
    return {};
}

CClockEngine::CClockEngine(CClockScreen& screen, const CTimeSource& timeSource)
    : m_screen(screen)
    , m_timeSource(timeSource)
{
}

void CClockEngine::StartCurrent(TimePoint now)
{
    // Declared before the clock is touched, so it is destroyed after the change, on each way out.
    // The other methods that hold one rely on the same order.
    const CTimerSync sync(*this);
    if (HasCurrent())
        StartClock(m_current, now);
}

// Takes no CTimerSync of its own; StartCurrent already holds one when it calls. The player must be
// a valid clock number, which HasCurrent() checks there.
void CClockEngine::StartClock(int player, TimePoint now)
{
    // A switch may leave a clock without time running beside the current one;
    // whatever starts now ends that run, so that only one clock ever counts down.
    for (int other = 1; other <= g_maxPlayers; ++other) {
        PlayerClock& clock = g_clocks[other];
        if (other != player && clock.running) {
            clock.Stop(now);
            clock.state = Waiting;
        }
    }
    PlayerClock& clock = g_clocks[player];
    clock.Start(now);
    clock.state = Running;
}

void CClockEngine::StopCurrent(TimePoint now)
{
    const CTimerSync sync(*this);
    if (!HasCurrent())
        return;
    PlayerClock& clock = g_clocks[m_current];
    clock.Stop(now);
    // The state changes but the label does not; the Refresh methods write the window.
    clock.state = Waiting;
}

void CClockEngine::SettleCurrentTurn(TimePoint now)
{
    const CTimerSync sync(*this);
    if (HasCurrent())
        g_clocks[m_current].SettleTurn(now);
}

bool CClockEngine::IsCurrentFlagged() const
{
    // Judged by the time left, not by the clock's state, which can still say Running when the time
    // is gone.
    return HasCurrent() && g_clocks[m_current].time <= 0;
}

void CClockEngine::RefreshClockTexts()
{
    for (int player = 1; player <= g_maxPlayers; ++player)
        m_screen.SetControlText(ControlsOf(player).clockDisplay, g_clocks[player].FormatTime());
    RefreshNotes();
}

bool CClockEngine::NotesOn() const
{
    // Notes appear with a time control chosen for the game, or when move numbers are asked for.
    return !m_controlInForce.empty() || m_moveNumbersShown;
}

std::string CClockEngine::NoteText(int player) const
{
    const PlayerClock& clock = g_clocks[player];
    // Names the move being played, not the last one made: a clock with 0 moves shows "move 1". The
    // saturating sum keeps a count at its limit from overflowing.
    std::string text = FillIn(Translate("move %d"), IntToText(SaturatingAdd(clock.moves, 1)));
    const std::string note = clock.Rule().Note(clock);
    if (!note.empty())
        text += "   " + note;
    return text;
}

void CClockEngine::RefreshNote(int player)
{
    const bool on = NotesOn();
    // When notes have just been turned off, m_notesShown is still true, so one more pass goes on
    // and blanks them. After that this returns at once.
    if (!on && !m_notesShown)
        return;
    const bool inPlay = player == 1 || player <= m_playerCount;
    const std::string text = on && inPlay ? NoteText(player) : std::string();
    // Writes only a text that differs, which spares the control needless updates.
    if (m_screen.ControlText(NoteOf(player)) != text)
        m_screen.SetControlText(NoteOf(player), text);
}

void CClockEngine::RefreshNotes()
{
    for (int player = 1; player <= g_maxPlayers; ++player)
        RefreshNote(player);
    // Set after the loop, because RefreshNote needs the old value to know that there are notes
    // left to clear.
    m_notesShown = NotesOn();
}

void CClockEngine::SetClockState(int player, ClockState state)
{
    if (player < 1 || player > g_maxPlayers)
        return;
    PlayerClock& clock = g_clocks[player];
    clock.state = state;
    // A clock without time reads "flagged" whatever state is stored.
    const std::string_view word = clock.time <= 0 ? FlaggedWord() : StatusWord(state);
    m_screen.SetControlText(ControlsOf(player).statusLabel, std::string(word));
}

void CClockEngine::RefreshStatusLabels()
{
    // No current player: all clocks are marked flagged, and the clock texts are left as they are.
    if (m_current == 0) {
        for (int player = 1; player <= g_maxPlayers; ++player) {
            g_clocks[player].state = Flagged;
            m_screen.SetControlText(ControlsOf(player).statusLabel, std::string(FlaggedWord()));
        }
        return;
    }
    // While the game runs the current clock is running and the others wait; otherwise the current
    // one is ready and the others are stopped.
    if (HasCurrent() && m_mode != ModeAllFlagged) {
        const bool running = m_mode == ModeRunning;
        SetClockState(m_current, running ? Running : Ready);
        for (int player = 1; player <= g_maxPlayers; ++player) {
            if (player != m_current)
                SetClockState(player, running ? Waiting : Stopped);
        }
    }
    RefreshClockTexts();
}

namespace {

struct CModeCaptions {
    const char* modeWord;
    const char* runCaption;
};
// Indexed by RunMode, so the rows must keep the order of its values. An ampersand marks the letter
// used as the access key.
constexpr CModeCaptions g_modeCaptions[] = {
    {Translatable("READY"), Translatable("&Run")},
    {Translatable("RUNNING"), Translatable("&Pause")},
    {Translatable("PAUSED"), Translatable("Un&pause")},
    {Translatable("EVERYONE IS FLAGGED!"), "---"},
};

} // namespace

const char* RunCaption(RunMode mode)
{
    return g_modeCaptions[mode].runCaption;
}

void CClockEngine::RefreshModeCaptions()
{
    const CModeCaptions& row = g_modeCaptions[m_mode];
    m_screen.SetControlText(IDC_RUN, std::string(Translate(row.runCaption)));
    m_screen.EnableControl(IDC_NEXT, m_mode == ModeRunning);
    std::string title = "Zanvik - " + std::string(Translate(row.modeWord));
    if (!m_controlInForce.empty())
        title += " - " + m_controlInForce;
    m_screen.SetTitle(title);
}

// Gives up the chosen time control, so the next game takes its settings from the main window. The
// flag makes ResetGame do its work even when the game is already in ModeReady.
void CClockEngine::MarkChanged()
{
    m_changed = true;
    m_timeControl.reset();
    m_timeControlName.clear();
}

void CClockEngine::ResetGame()
{
    const CTimerSync sync(*this);
    // A fresh game with nothing changed is left alone, without a beep.
    if (m_mode == ModeReady && !m_changed)
        return;
    const TimePoint now = Now();
    SoundBeep(BeepKind::Default);
    // Running clocks are halted before their fields are overwritten.
    g_clocks.FreezeAll(now);

    ResetClocks();
    m_passes.clear();

    const bool twoPlayers = m_playerCount == 2;
    m_screen.ShowControl(IDC_SWITCH_LEFT, twoPlayers);
    m_screen.ShowControl(IDC_SWITCH_RIGHT, twoPlayers);
    for (int player = 1; player <= g_maxPlayers; ++player) {
        // Player 1 takes part whatever the count says.
        const bool inPlay = player == 1 || player <= m_playerCount;
        const PlayerControls& controls = ControlsOf(player);
        m_screen.ShowControl(controls.statusLabel, inPlay);
        m_screen.ShowControl(controls.clockDisplay, inPlay);
        m_screen.ShowControl(controls.clockButton, inPlay);
        m_screen.ShowControl(controls.nameField, inPlay);
        m_screen.EnableControl(controls.clockButton, inPlay);
    }

    // Both are set before the refreshes below, which choose words and captions by them.
    m_current = 1;
    m_mode = ModeReady;
    // The clocks' texts too, each written once, to faces already shown.
    RefreshStatusLabels();
    RefreshModeCaptions();
    m_screen.LayoutClocks();
    m_changed = false;
}

TimeControlSettings CClockEngine::MainWindowSettings() const
{
    TimeControlSettings settings;
    settings.mode = m_screen.IsChecked(IDC_BRONSTEIN) ? TimingMode::Bronstein : TimingMode::Increment;
    const std::int64_t minutes = LeadingInteger(m_screen.ControlText(IDC_TIME));
    // The field holds minutes and the settings tenths: 5 becomes 3000. The saturating sum holds a
    // large entry at the limit, and 0 moves means no further stage follows.
    settings.stages[0] = {0, SaturatingAdd(0, minutes * 600), LeadingInteger(m_screen.ControlText(IDC_INC))};
    return settings;
}

TimeControlSettings CClockEngine::NextGameSettings() const
{
    return m_timeControl ? *m_timeControl : MainWindowSettings();
}

// The clocks of a new game, all on the rule of the settings the next game is to have.
void CClockEngine::ResetClocks()
{
    const TimeControlSettings settings = NextGameSettings();
    // One control object is shared by all the clocks, so what belongs to a single player is kept
    // in the clock.
    const std::shared_ptr<const CTimeControl> control = MakeTimeControl(settings);
    m_controlInForce.clear();
    m_overtimeInForce = OvertimeCountOf(settings.mode);
    // A control chosen in advance gives the title its preset name, or a description when it has
    // none. Settings from the main window leave the title without either.
    if (m_timeControl) {
        m_controlInForce = !m_timeControlName.empty()
            ? m_timeControlName
            : FillIn(Translate("Custom: %s"), DescribeTimeControl(settings, m_playerCount));
    }
    for (int player = 1; player <= g_maxPlayers; ++player) {
        PlayerClock& clock = g_clocks[player];
        const PlayerOdds start = StartOf(settings, player);
        clock.control = control;
        clock.time = start.tenths;
        clock.increment = start.seconds;
        clock.delay = 0;
        clock.delayRun = {};
        clock.periods = 0;
        clock.overtime = false;
        clock.moves = 0;
        clock.turnUsed = 0;
        clock.turnRan = {};
        clock.stageAdded = 0;
        // Called once the fields are at their starting values, and before the test for zero, so
        // time the rule itself gives counts.
        control->BeginGame(clock);
        if (clock.time == 0)
            clock.time = g_leastStart;
        clock.carry = {};
        clock.turnCarry = {};
        // Comes last, when the clock has its final time for the first turn.
        clock.MarkTurnStart();
    }
    m_record.Begin(settings.mode, m_playerCount, g_clocks);
}

void CClockEngine::UseTimeControl(const TimeControlSettings& settings, const std::string& presetName)
{
    m_timeControl = settings;
    m_timeControlName = presetName;
    // Set here rather than through MarkChanged(), which would drop the control just stored.
    // Without it ResetGame would return early in ModeReady and the new control would not take
    // effect.
    m_changed = true;
    ResetGame();
}

void CClockEngine::SoundBeep(BeepKind kind)
{
    if (m_screen.IsChecked(IDC_SOUND))
        m_screen.Beep(kind);
}
