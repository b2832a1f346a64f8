#pragma once

#include "engine/ControlIds.h"
#include "res/Templates.h"
#include "tests/support/FakeTime.h"
#include "tests/support/win32/WindowSearch.h"
#include "ui/MoxDlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// The main window on fake time, run by DoModal as the program runs it. A test lists
// its steps first; each runs from a timer of the thread once the queue is idle, so
// the input a step gives is handled before the next step looks. After the last step
// the window is closed from its system menu.
class CMainRun {
public:
    CMainRun();
    ~CMainRun();
    CMainRun(const CMainRun&) = delete;
    CMainRun& operator=(const CMainRun&) = delete;

    void Do(std::function<void()> action);
    // Waits, one idle queue at a time, until the condition holds; fails the test if it never does.
    void WaitFor(std::function<bool()> condition, std::string what);
    // Runs the window through the steps; what DoModal returned.
    INT_PTR Run();

    // Reading the window.
    HWND Window() const { return m_dialog.GetSafeHwnd(); }
    HWND Item(int id) const;
    std::string Text(int id) const;
    bool Checked(int id) const;
    bool Visible(int id) const;
    // What the window answers a control's colour request: the brush and the text colour.
    std::pair<HBRUSH, COLORREF> Colours(int id) const;

    // Input as a player gives it: the keyboard through the system's input queue, and
    // clicks as the button's own click message.
    static void Key(WORD vk, bool alt = false);
    // Characters typed into the focused control through the system's input queue.
    static void TypeText(const std::string& text);
    // The focus to a field of `dialog` with all its text chosen, so that typing replaces it.
    static void FocusField(HWND dialog, int id);
    void Click(int id) const;
    // The fake time runs on and the player's timer ticks through the loop.
    void Tick(int player, std::chrono::milliseconds step);

    // The top-level dialog-class window with that caption, or null.
    static HWND FindWindowByCaption(const std::wstring& caption);
    static std::vector<std::string> TextsOf(HWND window);

    CFakeTime m_time;
    CMoxDlg m_dialog;
    std::vector<UINT> m_beeps;

private:
    struct CStep {
        std::function<bool()> run; // true once done
        std::string what;
        int triesLeft;
    };
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void RunStep();

    std::deque<CStep> m_steps;
    UINT_PTR m_timer = 0;
    bool m_inStep = false;
    bool m_closing = false;
};

// The fixture of the main window's tests: the program's resources, registered once, and a
// window of its own for each test.
class CMainRunFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterResources(); }

    CMainRun m_run;
    CMoxDlg& m_dlg = m_run.m_dialog;
};
