#include "MainRun.h"
#include "PresetIndex.h"

#include "ResourceIds.h"
#include "Templates.h"
#include "TimeControlDlg.h"

#include <gtest/gtest.h>
#include <oleacc.h>

using namespace std::chrono_literals;

namespace {

class TimeControlWindowTest : public CMainRunFixture {
protected:
    // A note's text while it shows, else empty.
    std::string Note(int player) const
    {
        const CStatic& note = m_dlg.m_notes[static_cast<std::size_t>(player - 1)];
        return IsWindowVisible(note.GetSafeHwnd()) ? note.GetWindowText() : std::string();
    }
    std::vector<std::string> Faces() const
    {
        std::vector<std::string> faces;
        for (int player = 1; player <= 2; ++player)
            faces.push_back(m_run.Text(ControlsOf(player).statusLabel) + " " +
                m_run.Text(ControlsOf(player).clockDisplay) + " " + Note(player));
        return faces;
    }
};

using FaceTexts = std::vector<std::string>;

// The name the system's accessibility gives a control, as a screen reader asks for it.
std::string AccessibleName(HWND control)
{
    IAccessible* readable = nullptr;
    if (AccessibleObjectFromWindow(control, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&readable)) != S_OK)
        return "(no accessible object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string text;
    if (readable->get_accName(self, &name) == S_OK && name) {
        for (const wchar_t* c = name; *c; ++c)
            text += char(*c);
        SysFreeString(name);
    }
    readable->Release();
    return text;
}

TEST_F(TimeControlWindowTest, SystemMenuOffersTheEntriesBeforeAbout)
{
    m_run.Do([this] {
        const HMENU menu = GetSystemMenu(m_run.Window(), FALSE);
        const int count = GetMenuItemCount(menu);
        ASSERT_GE(count, 5);
        EXPECT_EQ(GetMenuState(menu, UINT(count - 5), MF_BYPOSITION) & MF_SEPARATOR, UINT(MF_SEPARATOR));
        EXPECT_EQ(GetMenuItemID(menu, count - 4), IDM_TIMECONTROL);
        EXPECT_EQ(GetMenuItemID(menu, count - 3), IDM_UNDOSWITCH);
        EXPECT_EQ(GetMenuItemID(menu, count - 1), IDM_ABOUTBOX);
        for (int player = 1; player <= g_maxPlayers; ++player)
            EXPECT_FALSE(IsWindowVisible(m_dlg.m_notes[static_cast<std::size_t>(player - 1)].GetSafeHwnd()));
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// A preset chosen from the keyboard plays a few moves, and F8 takes the last one back.
TEST_F(TimeControlWindowTest, PresetPlaysAndUndoRestoresTheFaces)
{
    const int preset = PresetIndex("US simple delay G/5 d5");
    ASSERT_GE(preset, 0);
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_TIMECONTROL, 0); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Time Control")) != nullptr; },
        "the Time Control dialog");
    m_run.Do([&dialog] {
        SetFocus(GetDlgItem(dialog, IDC_TC_PRESET));
        CMainRun::Key(VK_HOME);
    });
    for (int step = 0; step < preset; ++step)
        m_run.Do([] { CMainRun::Key(VK_DOWN); });
    m_run.WaitFor([&dialog] { return IsDlgButtonChecked(dialog, IDC_TC_DELAY) == BST_CHECKED; }, "the preset's mode");
    m_run.Do([&dialog] {
        wchar_t text[8] = {};
        GetDlgItemTextW(dialog, IDC_TC_SECONDS1, text, 8);
        EXPECT_EQ(std::wstring(text), L"5");
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    m_run.Do([this] {
        EXPECT_EQ(Faces(), (FaceTexts{"ready 5:00 move 1", "stopped 5:00 move 1"}));
        EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik - READY - US simple delay G/5 d5");
        m_run.Click(IDC_RUN);
    });
    m_run.WaitFor([this] { return m_dlg.m_mode == ModeRunning; }, "running");
    m_run.Do([this] { m_run.Tick(1, 6s); });
    m_run.Do([this] {
        EXPECT_EQ(Faces(), (FaceTexts{"running 4:59 move 1", "waiting 5:00 move 1"}));
        SetFocus(m_run.Item(IDC_NAME1));
        CMainRun::Key(VK_SPACE);
    });
    m_run.WaitFor([this] { return m_dlg.m_current == 2; }, "the move passed");
    m_run.Do([this] { m_run.Tick(2, 2s); });
    m_run.Do([this] {
        EXPECT_EQ(Faces(), (FaceTexts{"waiting 4:59 move 2", "running 5:00 move 1   delay 3"}));
        CMainRun::Key(VK_F8);
    });
    m_run.WaitFor([this] { return m_dlg.m_current == 1; }, "the pass taken back");
    m_run.Do([this] {
        EXPECT_EQ(Faces(), (FaceTexts{"running 4:59 move 1", "waiting 5:00 move 1"}));
        EXPECT_EQ(m_run.Text(IDC_NAME1), "PLAYER ONE") << "F8 typed nothing";
        EXPECT_TRUE(g_clocks[1].running);
        EXPECT_EQ(m_dlg.GetWindowText(), "Zanvik - RUNNING - US simple delay G/5 d5");
    });
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

// Each number field reads out the name of the static just before it; a field typed
// into turns the preset list to Custom.
TEST_F(TimeControlWindowTest, FieldsHaveNamesAndEditsMakeTheControlCustom)
{
    m_run.Do([this] { PostMessageW(m_run.Window(), WM_SYSCOMMAND, IDM_TIMECONTROL, 0); });
    HWND dialog = nullptr;
    m_run.WaitFor([&dialog] { return (dialog = CMainRun::FindWindowByCaption(L"Time Control")) != nullptr; },
        "the Time Control dialog");
    m_run.Do([&dialog] {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        int named = 0;
        for (int id = IDC_TC_PRESET; id <= IDC_TC_ODDS1 + g_maxPlayers; ++id) {
            const std::string name = TimeControlFieldName(id);
            if (name.empty())
                continue;
            EXPECT_EQ(AccessibleName(GetDlgItem(dialog, id)), name) << id;
            ++named;
        }
        EXPECT_EQ(named, 18);
        CoUninitialize();
        HWND list = GetDlgItem(dialog, IDC_TC_PRESET);
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), PresetIndex("Blitz 5+0"));
        SetFocus(GetDlgItem(dialog, IDC_TC_TIME1));
        CMainRun::Key('7');
    });
    m_run.WaitFor([&dialog] {
        HWND list = GetDlgItem(dialog, IDC_TC_PRESET);
        return SendMessageW(list, CB_GETCURSEL, 0, 0) == SendMessageW(list, CB_GETCOUNT, 0, 0) - 1;
    }, "Custom");
    m_run.Do([&dialog] {
        wchar_t text[16] = {};
        GetDlgItemTextW(dialog, IDC_TC_PRESET, text, 16);
        EXPECT_EQ(std::wstring(text), L"Custom");
        PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    });
    m_run.WaitFor([&dialog] { return !IsWindow(dialog); }, "the dialog closed");
    EXPECT_EQ(m_run.Run(), IDCANCEL);
}

} // namespace
