#include "ui/MoxDlg.h"

BOOL CMoxDlg::PreTranslateMessage(MSG* msg)
{
    // Keys with Alt come as system keys and are left to the standard handling.
    if (msg->message == WM_KEYDOWN) {
        bool consumed = false;
        const WORD key = LOWORD(msg->wParam);
        if (key == g_clocks[1].switchKey) {
            SwitchLeft();
            consumed = true;
        }
        if (key == g_clocks[2].switchKey) {
            SwitchRight();
            consumed = true;
        }
        // While paused the space bar is an ordinary key for the focused control.
        if (msg->wParam == VK_SPACE && m_mode != ModePaused) {
            NextClock();
            consumed = true;
        }
        if (consumed)
            return TRUE;
        if (msg->wParam == VK_F11) {
            ToggleFullScreen();
            return TRUE;
        }
        if (msg->wParam == VK_F8) {
            UndoPass();
            return TRUE;
        }
        if (msg->wParam == VK_F9) {
            SayTimes();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

// Full screen for a clock at the table; the clocks grow with it as on any resize.
void CMoxDlg::ToggleFullScreen()
{
    SetFullScreen(!IsFullScreen());
}
