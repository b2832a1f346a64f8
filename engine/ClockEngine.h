#pragma once

#include "engine/ClockScreen.h"
#include "engine/ClockTable.h"
#include "engine/GameRecord.h"
#include "engine/TimeControl.h"
#include "engine/TimeSource.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The rules of the game: the commands and the countdown over g_clocks, and the
// texts they show. The main window derives from it and gives it its screen.
class CClockEngine {
public:
    CClockEngine(CClockScreen& screen, const CTimeSource& timeSource);

    // Primitives on the clock that m_current names; they do nothing without one. Each
    // acts at the instant its command read, so a pass leaves no time between two clocks.
    void StartCurrent(TimePoint now);
    void StopCurrent(TimePoint now);
    // Ends the current clock's turn as its rule settles it; the clock goes on running.
    void SettleCurrentTurn(TimePoint now);
    bool IsCurrentFlagged() const;

    // Writing the state to the screen.
    void RefreshClockTexts();
    void SetClockState(int player, ClockState state);
    void RefreshStatusLabels();
    void RefreshModeCaptions();

    // Commands.
    void ResetGame();
    void MarkChanged();
    void TickClock(std::uintptr_t timerId);
    void AdvanceToNextUnflagged();
    void RunPause();
    void SwitchLeft();
    void SwitchRight();
    void SelectClock(int player);
    void NextClock();
    // A tap on a player's face: on the face of the clock that runs it ends that turn, as
    // Next does; anywhere else, or while no game runs, it does nothing.
    void TapFace(int player);
    void AddTime();
    void SetPlayers();
    // A new game with the control chosen in the Time Control dialog, as Reset starts one;
    // the name of the preset it is, or empty for values of the player's own.
    void UseTimeControl(const TimeControlSettings& settings, const std::string& presetName);
    // Takes back the last pass of the move of this game not yet taken back.
    void UndoPass();
    // An arbiter's correction of the clocks, with the game paused first; the passes
    // before it can no longer be taken back.
    void AdjustClocks();
    // The record of the game so far, with a running game paused first, as for a
    // correction; the dialog changes nothing, and closing it resumes nothing.
    void ShowGameRecord();
    // Has a screen reader say every player's time left, the player on move first.
    void SayTimes();
    const CGameRecord& Record() const { return m_record; }
    // The settings the next Reset starts a game with: the chosen control, or the main
    // window's Time, Inc and Bronstein as they stand.
    TimeControlSettings NextGameSettings() const;

    std::int32_t m_current = 1;
    std::int32_t m_playerCount = 2;
    RunMode m_mode = ModeReady;
    bool m_changed = false;
    // The control chosen in the Time Control dialog; none while the main window's
    // Time, Inc and Bronstein describe the game.
    std::optional<TimeControlSettings> m_timeControl;
    // The name of the chosen preset; empty for values of the player's own.
    std::string m_timeControlName;
    // Asked for in the Time Control dialog: the faces show the move number with the main
    // window's controls too, as they do under a chosen control.
    bool m_moveNumbersShown = false;
    // Timer identifier of each player's clock, player N in slot N - 1.
    std::array<std::uintptr_t, g_maxPlayers> m_timerIds{};

private:
    // Set at the start of whatever may start or stop a clock: when it is over, the
    // timers of the running clocks are armed and no others, and when the outermost such
    // command is over a screen reader hears what it changed.
    class CTimerSync {
    public:
        explicit CTimerSync(CClockEngine& engine) : m_engine(engine) { ++m_engine.m_commandDepth; }
        ~CTimerSync()
        {
            m_engine.ScheduleTicks();
            if (--m_engine.m_commandDepth == 0)
                m_engine.TellChanges();
        }
        CTimerSync(const CTimerSync&) = delete;
        CTimerSync& operator=(const CTimerSync&) = delete;

    private:
        CClockEngine& m_engine;
    };

    // Arms each running clock's timer for its next change of text and kills the others'.
    void ScheduleTicks();
    // A modal box serves ticks while it is open, so the timers are put right first.
    void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon);
    void Switch(int ender, int opponent);
    // The move passes at `now`: the pass is recorded, `ender` ends its turn under the
    // rule, and the clock `chooseNext` then names (0 for none) starts its turn with what
    // the hand-over gives it, and runs.
    void PassMove(int ender, TimePoint now, const std::function<int()>& chooseNext);
    // Starts the clock of `player`, stopping any other that runs.
    void StartClock(int player, TimePoint now);
    // The clock of `player` starts a turn; `ender` is the one that has just ended its
    // own, or 0.
    void BeginTurn(int player, int ender = 0);
    TimeControlSettings MainWindowSettings() const;
    void ResetClocks();
    // The notes on the faces, written only while a chosen control is in play or the move
    // numbers are asked for.
    bool NotesOn() const;
    void RefreshNotes();
    void RefreshNote(int player);
    std::string NoteText(int player) const;
    // Remembers the game as it is at the instant the move passes, to take the pass back.
    void RecordPass(TimePoint now);
    void PauseForDialog(TimePoint now);
    // The clocks in play as the Adjust Clocks dialog shows them, and its answer applied.
    ClocksToAdjust ClocksAsShown() const;
    void ApplyCorrection(const Correction& correction);
    // A paused game waits on Unpause: the focus goes there, so the next Space resumes.
    void OfferResume();
    void SoundBeep(BeepKind kind);
    // What a screen reader is told: the mode and the player on move once they changed,
    // and a running clock that has just gone down to a minute or ten seconds left.
    void TellChanges();
    void TellTimeLeft(int player, std::int32_t before);
    // The name its field shows, or "Player N" for an empty one.
    std::string PlayerName(int player) const;
    bool HasCurrent() const { return m_current >= 1 && m_current <= g_maxPlayers; }
    TimePoint Now() const { return m_timeSource.Now(); }

    CClockScreen& m_screen;
    const CTimeSource& m_timeSource;
    // What each timer is armed for: empty while killed, g_spentTimer once it has fired.
    std::array<std::optional<TimePoint>, g_maxPlayers> m_timerDue{};

    // The game at a pass of the move, and the time Moretime gave each clock after it. Only
    // the clocks in play are kept, players 1 on (a pass of two players takes a third of
    // the room of six): those out of play keep their times until a reset, which forgets
    // the passes, and a new count of players resets.
    struct CPass {
        std::vector<PlayerClock> clocks;
        std::int32_t current;
        RunMode mode;
        std::array<std::int64_t, g_maxPlayers> added{};
    };
    // The passes of this game, the last at the back; the oldest go beyond this many.
    static constexpr std::size_t s_passesKept = 1000;
    std::deque<CPass> m_passes;
    CGameRecord m_record;
    bool m_notesShown = false;
    // The chosen control the game in play was reset with, as the title names it; empty
    // while the main window's settings describe the game. Typing into them changes it
    // only at the next reset.
    std::string m_controlInForce;
    // The count besides time and moves that the game in play keeps, as a correction sets it.
    OvertimeCount m_overtimeInForce = OvertimeCount::None;
    int m_commandDepth = 0;
    // The mode and the player on move as a screen reader was last told them.
    RunMode m_toldMode = ModeReady;
    std::int32_t m_toldCurrent = 1;
};

// The Run button's caption in each mode, untranslated: "&Run", "&Pause", "Un&pause".
const char* RunCaption(RunMode mode);
