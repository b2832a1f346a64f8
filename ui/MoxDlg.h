#pragma once

#include "engine/ClockEngine.h"
#include "platform/Platform.h"
#include "platform/ScreenSaver.h"
#include "ui/Readings.h"

#include <array>
#include <string>

// The captured geometry of one of the bottom controls, which keep their distance to
// the bottom edge and to the left or right edge, or stay centred.
struct ControlAnchor {
    int horizontal;
    int width;
    int height;
    int bottomGap;
};

inline constexpr std::size_t g_anchorCount = 15;
extern std::array<ControlAnchor, g_anchorCount> g_anchors;

// The main window: six clocks, the settings and the commands. The game's rules come
// from the engine; this class gives them their screen.
class CMoxDlg : public CDialog, private CClockScreen, public CClockEngine {
public:
    explicit CMoxDlg(const CTimeSource& timeSource);

    BOOL PreTranslateMessage(MSG* msg) override;

    HICON m_hIcon;

    std::array<CEdit, g_maxPlayers> m_nameFields;
    std::array<CButton, g_maxPlayers> m_clockButtons;
    std::array<CStatic, g_maxPlayers> m_clockDisplays;
    std::array<CStatic, g_maxPlayers> m_statusLabels;
    // Made at start: what a chosen time control shows on each face besides the time.
    std::array<CStatic, g_maxPlayers> m_notes;
    CEdit m_timeEdit;
    CEdit m_incEdit;
    CButton m_bronsteinCheck;
    CButton m_soundCheck;
    CButton m_runButton;
    CButton m_nextButton;
    CButton m_resetButton;
    CButton m_moretimeButton;
    CButton m_playersButton;
    CButton m_switchLeftButton;
    CButton m_switchRightButton;

    std::array<CBrush, g_maxPlayers> m_brushes;
    // Set at the end of OnInitDialog: until then the layout and the readings wait.
    bool m_layoutReady = false;
    CFont m_clockFont;
    CFont m_statusFont;
    CFont m_noteFont;
    // What the three fonts were made for (the clock's height, the status words' height
    // and width, the note's height): a layout that keeps these keeps the fonts.
    std::array<LONG, 4> m_fontSizes{};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter in a name field, Time, Inc or a check box would end the program and drop
    // the game; the window is closed only through its close box or window menu.
    void OnOK() override {}
    const CMessageMapBase* GetMessageMap() const override { return &s_messageMap; }

private:
    // The window side of the rules.
    std::string ControlText(int id) const override;
    void SetControlText(int id, const std::string& text) override;
    bool IsChecked(int id) const override;
    void EnableControl(int id, bool enabled) override;
    void ShowControl(int id, bool shown) override;
    void FocusControl(int id) override;
    void SetTitle(const std::string& text) override;
    void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
    void Beep(BeepKind kind) override;
    void Announce(const std::string& text) override { CDialog::Announce(text); }
    void LayoutClocks() override;
    std::optional<MoretimeAnswer> RunMoretimeDialog(int players) override;
    std::optional<int> RunPlayersDialog(int count) override;
    std::optional<Correction> RunAdjustClocksDialog(const ClocksToAdjust& clocks) override;
    void RunGameRecordDialog(const GameRecordShown& shown) override;
    void SetClockTimer(std::uintptr_t timerId, std::chrono::nanoseconds delay) override;
    void KillClockTimer(std::uintptr_t timerId) override;

    void OnTimer(UINT_PTR id);
    void WakeForReadings();
    void OnSysCommand(UINT id, LPARAM lParam);
    void CreateNotes();
    void ChooseTimeControl();
    void OnClockButton(UINT id);
    void OnFaceTapped(UINT id);

    // Layout and fonts.
    void CaptureAnchors();
    void ApplyAnchors();
    void UpdateFonts();
    void OnSize(UINT type, int cx, int cy);
    void OnSizing(UINT edge, CRect* rect);
    void OnDpiChanged(UINT dpi);
    // Pixels per 4 x 8 dialog units, from the window's dialog font.
    CBaseUnits BaseUnits() const;
    void ToggleFullScreen();

    // Colours.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

    CScreenSaverInhibitor m_screenSaver;
    CReadings m_readings;

    static const CMessageMap<CMoxDlg> s_messageMap;
};

// Sets the colour of a status word: by the word, and for "flagged" by the label's background.
void StatusTextColour(CDC* dc, const std::string& text, bool dark);
