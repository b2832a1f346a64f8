#pragma once

#include "engine/ClockEngine.h"
#include "engine/RecordView.h"
#include "engine/TimeSource.h"
#include "engine/TimeText.h"
#include "tests/support/FakeTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
};

// An armed timer: when it fires next, on the fake time, and its period if it repeats.
struct ArmedTimer {
    TimePoint due;
    std::chrono::nanoseconds delay;
};

// A window that remembers what the rules did to it.
class CFakeScreen final : public CClockScreen {
public:
    explicit CFakeScreen(const CTimeSource& time) : m_time(time) {}

    std::string ControlText(int id) const override
    {
        Draw();
        const auto found = m_texts.find(id);
        return found == m_texts.end() ? std::string() : found->second;
    }
    void SetControlText(int id, const std::string& text) override
    {
        m_texts[id] = text;
        m_writes.push_back(id);
        Draw();
    }
    bool IsChecked(int id) const override
    {
        Draw();
        return m_checked.count(id) != 0;
    }
    void EnableControl(int id, bool enabled) override
    {
        SetIn(m_disabled, id, !enabled);
        Draw();
    }
    void ShowControl(int id, bool shown) override
    {
        SetIn(m_hidden, id, !shown);
        Draw();
    }
    void SetTitle(const std::string& text) override
    {
        m_title = text;
        Draw();
    }
    void FocusControl(int id) override
    {
        m_focused.push_back(id);
        Draw();
    }
    void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override
    {
        m_messages.push_back({text, caption, icon});
        Draw();
        // What happens while the box is open, such as timer ticks.
        if (m_whileMessage)
            m_whileMessage();
    }
    void Beep(BeepKind kind) override
    {
        m_beeps.push_back(kind);
        Draw();
    }
    void Announce(const std::string& text) override
    {
        m_announced.push_back(text);
        Draw();
    }
    void LayoutClocks() override
    {
        ++m_layouts;
        Draw();
    }
    std::optional<MoretimeAnswer> RunMoretimeDialog(int players) override
    {
        m_dialogPlayers = players;
        if (m_whileDialog)
            m_whileDialog();
        return Answer(m_moretimeAnswers);
    }
    std::optional<int> RunPlayersDialog(int count) override
    {
        m_dialogPlayers = count;
        if (m_whileDialog)
            m_whileDialog();
        return Answer(m_playersAnswers);
    }
    void RunGameRecordDialog(const GameRecordShown& shown) override
    {
        m_recordsShown.push_back(RecordCopyText(shown));
        if (m_whileDialog)
            m_whileDialog();
    }
    std::optional<Correction> RunAdjustClocksDialog(const ClocksToAdjust& clocks) override
    {
        m_clocksToAdjust = clocks;
        if (m_whileDialog)
            m_whileDialog();
        return Answer(m_corrections);
    }

    void SetClockTimer(std::uintptr_t timerId, std::chrono::nanoseconds delay) override
    {
        m_timers[timerId] = {m_time.Now() + delay, delay};
        ++m_timerSets;
        Draw();
    }
    void KillClockTimer(std::uintptr_t timerId) override
    {
        m_timers.erase(timerId);
        Draw();
    }

    // The timer has fired: a one-shot timer is spent, a periodic one due again a period later.
    void Fired(std::uintptr_t timerId)
    {
        const auto found = m_timers.find(timerId);
        if (found == m_timers.end())
            return;
        if (m_periodicTimers)
            found->second.due += found->second.delay;
        else
            m_timers.erase(found);
    }
    std::set<std::uintptr_t> ArmedIds() const
    {
        std::set<std::uintptr_t> ids;
        for (const auto& [id, timer] : m_timers)
            ids.insert(id);
        return ids;
    }

    void Check(int id, bool checked = true) { SetIn(m_checked, id, checked); }
    bool IsShown(int id) const { return m_hidden.count(id) == 0; }
    bool IsEnabled(int id) const { return m_disabled.count(id) == 0; }

    std::map<int, std::string> m_texts;
    std::vector<int> m_writes;
    std::set<int> m_checked;
    std::set<int> m_disabled;
    std::set<int> m_hidden;
    // The controls given the focus, in order.
    std::vector<int> m_focused;
    std::string m_title;
    std::vector<ShownMessage> m_messages;
    std::function<void()> m_whileMessage;
    std::function<void()> m_whileDialog;
    // What happens while the window carries out an operation, dialogs aside, such as
    // real time passing.
    std::function<void()> m_whileDrawing;
    std::vector<BeepKind> m_beeps;
    // What a screen reader was told, in order.
    std::vector<std::string> m_announced;
    int m_layouts = 0;
    int m_dialogPlayers = 0;
    // Answers of the next dialogs; an empty optional is Cancel.
    std::deque<std::optional<MoretimeAnswer>> m_moretimeAnswers;
    std::deque<std::optional<int>> m_playersAnswers;
    std::deque<std::optional<Correction>> m_corrections;
    // What each Game Record dialog was shown, as its copy gives it.
    std::vector<std::string> m_recordsShown;
    // What the last Adjust Clocks dialog was shown.
    ClocksToAdjust m_clocksToAdjust;
    std::map<std::uintptr_t, ArmedTimer> m_timers;
    int m_timerSets = 0;
    // Timers repeat, as Win32's do, instead of firing once.
    bool m_periodicTimers = false;

private:
    void Draw() const
    {
        if (m_whileDrawing)
            m_whileDrawing();
    }

    const CTimeSource& m_time;
    static void SetIn(std::set<int>& set, int id, bool in)
    {
        if (in)
            set.insert(id);
        else
            set.erase(id);
    }
    template <typename T>
    static std::optional<T> Answer(std::deque<std::optional<T>>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        std::optional<T> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A game as the main window starts it: two players, 5 minutes, no increment,
// timer N serving clock N, and a fresh clock table.
class CGameTest : public ::testing::Test {
protected:
    CGameTest()
    {
        g_clocks = CClockTable();
        for (int player = 1; player <= g_maxPlayers; ++player)
            m_engine.m_timerIds[static_cast<std::size_t>(player - 1)] = static_cast<std::uintptr_t>(player);
        const char* names[] = {"PLAYER ONE", "PLAYER TWO", "PLAYER THREE", "PLAYER FOUR", "PLAYER FIVE", "PLAYER SIX"};
        for (int player = 1; player <= g_maxPlayers; ++player)
            m_screen.m_texts[ControlsOf(player).nameField] = names[player - 1];
    }

    // Sets the settings and starts a new game with them.
    void NewGame(int players, const std::string& minutes = "5", const std::string& increment = "0",
        bool bronstein = false)
    {
        m_screen.m_texts[IDC_TIME] = minutes;
        m_screen.m_texts[IDC_INC] = increment;
        m_screen.Check(IDC_BRONSTEIN, bronstein);
        m_engine.m_playerCount = players;
        m_engine.m_changed = true;
        m_engine.ResetGame();
        m_screen.m_beeps.clear();
        m_screen.m_messages.clear();
    }

    // One round of the six timers after `step` of real time.
    void Tick(std::chrono::nanoseconds step = std::chrono::milliseconds(100))
    {
        m_time.Advance(step);
        for (std::uintptr_t id = 1; id <= g_maxPlayers; ++id)
            m_engine.TickClock(id);
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            Tick();
    }

    // Lets the fake time run to the first armed timer and fires it, as the window's
    // loop would; false when no timer is armed.
    bool FireNextTimer()
    {
        const auto& timers = m_screen.m_timers;
        const auto first = std::min_element(timers.begin(), timers.end(),
            [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
        if (first == timers.end())
            return false;
        const std::uintptr_t id = first->first;
        m_time.Advance(std::max(first->second.due - m_time.Now(), TimePoint::duration{0}));
        m_screen.Fired(id);
        m_engine.TickClock(id);
        return true;
    }
    // The timers the running clocks should have armed: exactly theirs.
    std::set<std::uintptr_t> RunningTimers() const
    {
        std::set<std::uintptr_t> ids;
        for (int player = 1; player <= g_maxPlayers; ++player) {
            if (g_clocks[player].running)
                ids.insert(static_cast<std::uintptr_t>(player));
        }
        return ids;
    }

    std::string Status(int player) const { return m_screen.ControlText(ControlsOf(player).statusLabel); }
    std::string Display(int player) const { return m_screen.ControlText(ControlsOf(player).clockDisplay); }
    std::vector<std::string> StatusWords(int count = g_maxPlayers) const
    {
        std::vector<std::string> words;
        for (int player = 1; player <= count; ++player)
            words.push_back(Status(player));
        return words;
    }
    int RunningCount() const
    {
        int count = 0;
        for (int player = 1; player <= g_maxPlayers; ++player)
            count += g_clocks[player].running ? 1 : 0;
        return count;
    }

    CFakeTime m_time;
    CFakeScreen m_screen{m_time};
    CClockEngine m_engine{m_screen, m_time};
};
