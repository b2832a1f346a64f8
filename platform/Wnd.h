#pragma once

#include "Gdi.h"
#include "Types.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QTimer;

using HICON = QIcon;

// A window or a control. It wraps a widget it does not own (a dialog owns its own);
// every call on a wrapper without a widget does nothing.
class CWnd {
public:
    CWnd() = default;
    explicit CWnd(QWidget* widget) : m_widget(widget) {}
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    HWND GetSafeHwnd() const { return m_widget; }
    void Attach(QWidget* widget) { m_widget = widget; }

    int GetDlgCtrlID() const;
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    BOOL ShowWindow(int command);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void GetClientRect(CRect* rect) const;
    // Outer rectangle in screen coordinates.
    void GetWindowRect(CRect* rect) const;
    void ScreenToClient(CRect* rect) const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    void UpdateWindow();
    void SetFont(CFont* font, BOOL redraw = TRUE);
    // GW_CHILD: the first control of a dialog, or null.
    CWnd* GetWindow(UINT command) const;
    // Returns the control that had the focus.
    CWnd* SetFocus();
    static CWnd* GetFocus();

    // A modal box with one OK button; timers keep firing while it is open.
    int MessageBox(const std::string& text, const std::string& caption = {}, UINT type = MB_OK);
    // Each expiry reaches SendMessage as WM_TIMER with wParam = id, every elapseMs until
    // killed. Setting a timer that exists starts its period afresh from now.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    BOOL KillTimer(UINT_PTR id);

    virtual LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The default colours.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

protected:
    // Posted messages (timer expiries) go this way; a dialog filters them first.
    virtual void PostedMessage(UINT message, WPARAM wParam, LPARAM lParam);

    QPointer<QWidget> m_widget;

private:
    std::map<UINT_PTR, QPointer<QTimer>> m_timers;
};

class CButton : public CWnd {
public:
    using CWnd::CWnd;
    int GetCheck() const;
    void SetCheck(int check);
};

class CEdit : public CWnd {
public:
    using CWnd::CWnd;
    // 0 restores the default limit.
    void SetLimitText(UINT maxChars);
};

class CComboBox : public CWnd {
public:
    using CWnd::CWnd;
    // Returns the item's index; with CBS_SORT the list stays sorted.
    int AddString(const std::string& text);
    // CB_ERR when nothing is selected.
    int GetCurSel() const;
};

class CStatic : public CWnd {
public:
    using CWnd::CWnd;
};

// A dialog's window menu.
class CMenu {
public:
    // Choosing an item sends WM_SYSCOMMAND with its id to the owner.
    CMenu(QMenu* menu, CWnd& owner) : m_menu(menu), m_owner(owner) {}
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const std::string& text = {});
    QMenu* Menu() const { return m_menu; }

private:
    QMenu* m_menu;
    CWnd& m_owner;
};
