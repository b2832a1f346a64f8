#pragma once

// A small dialog with one control of each kind, and ways to drive it with real messages.

#include "platform/Platform.h"
#include "platform/win32/DialogImpl.h"
#include "tests/support/win32/WindowSearch.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

inline constexpr int ID_NAME = 1001;
inline constexpr int ID_GO = 1002;
inline constexpr int ID_CHECK = 1003;
inline constexpr int ID_ALPHA = 1004;
inline constexpr int ID_BETA = 1005;
inline constexpr int ID_GROUP = 1006;
inline constexpr int ID_LABEL = 1007;
inline constexpr int ID_LIST = 1008;
inline constexpr int ID_TEXT = 1009;
inline constexpr UINT ID_ICON = 128;
inline constexpr UINT ID_ABOUT = 16;
inline constexpr COLORREF g_labelText = RGB(255, 153, 51);

const CDialogTemplate& TestTemplate(DWORD extraStyle = 0);

class CTestDlg : public CDialog {
public:
    explicit CTestDlg(CWnd* parent = nullptr, DWORD extraStyle = 0);

    BOOL PreTranslateMessage(MSG* msg) override;

    // What reached the dialog, in order.
    std::vector<std::string> m_log;
    std::vector<MSG> m_pretranslated;
    std::vector<UINT_PTR> m_timers;
    std::vector<std::pair<int, UINT>> m_colourRequests; // control id, CTLCOLOR_ kind
    std::vector<UINT> m_sysCommands;
    std::vector<std::pair<UINT, CRect>> m_sizes; // type, client size

    bool m_consumeEscape = false;
    std::function<void(CTestDlg&)> m_onInit;
    std::function<void(CTestDlg&, UINT_PTR)> m_onTimer;
    CBrush m_labelBrush;

protected:
    BOOL OnInitDialog() override;
    const CMessageMapBase* GetMessageMap() const override { return &s_messageMap; }

private:
    void OnGo() { m_log.push_back("go"); }
    void OnBeta() { m_log.push_back("beta"); }
    void OnTextChanged() { m_log.push_back("text changed"); }
    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int cx, int cy);
    void OnSizing(UINT edge, CRect* rect);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
    void OnSysCommand(UINT id, LPARAM lParam);

    static const CMessageMap<CTestDlg> s_messageMap;
};

// Runs the queue, as a program's loop would, until done() or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Lets the queue run dry, everything that was posted handled.
void PumpPending();

// The window's text as UTF-8.
std::string TextOf(HWND window);
