#pragma once

#include "platform/Gdi.h"
#include "platform/Types.h"

#include <chrono>
#include <string>
#include <vector>

// A window or a control. It names a window it does not own (a dialog owns its own);
// every call on a wrapper without a live window does nothing.
class CWnd {
public:
    CWnd() = default;
    explicit CWnd(HWND window) : m_hWnd(window) {}
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    HWND GetSafeHwnd() const;
    void Attach(HWND window) { m_hWnd = window; }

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
    // What a screen reader calls the control, where its text does not say it.
    void SetAccessibleName(const std::string& name);
    // What a screen reader says of the control besides its name.
    void SetAccessibleDescription(const std::string& description);

    // A modal box with one OK button; timers keep firing while it is open.
    int MessageBox(const std::string& text, const std::string& caption = {}, UINT type = MB_OK);
    // Each expiry reaches the window as WM_TIMER with wParam = id, until KillTimer.
    // Setting an id that is already set starts it afresh with the new period.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    // The same, first due `delay` from now, as exactly as the backend's timers can be;
    // then every delay rounded up to a millisecond.
    UINT_PTR SetTimer(UINT_PTR id, std::chrono::nanoseconds delay);
    BOOL KillTimer(UINT_PTR id);

    virtual LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The default colours.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

protected:
    HWND m_hWnd = nullptr;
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
    // Selects the item without a notification; -1 selects none. CB_ERR for no such item.
    int SetCurSel(int index);
};

// A list in report view: columns under headings, and rows of texts, one per column.
class CListCtrl : public CWnd {
public:
    using CWnd::CWnd;
    // A column at `column`, its heading aligned as `format` (LVCFMT_LEFT or LVCFMT_RIGHT),
    // `width` pixels wide.
    int InsertColumn(int column, const std::string& heading, int format, int width);
    BOOL SetColumnWidth(int column, int width);
    // Every row at once, each a text per column, in place of those it had. The list keeps
    // them and draws only those in view, so a long list costs no more to show.
    void SetRows(std::vector<std::vector<std::string>> rows);
    int GetItemCount() const;
    std::string GetItemText(int item, int subItem) const;
    // Scrolls the list until the row is in view.
    BOOL EnsureVisible(int item, BOOL partialOK);
    // LVIS_SELECTED and LVIS_FOCUSED: the row is selected, and is where the arrows move from.
    BOOL SetItemState(int item, UINT state, UINT mask);
};

class CStatic : public CWnd {
public:
    using CWnd::CWnd;
    // A new static of the dialog `parent`, at `rect` in its client coordinates; its
    // control id makes it one of the dialog's items.
    BOOL Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id);
};

// A window's system menu. Choosing an item sends WM_SYSCOMMAND with its id to the window.
class CMenu {
public:
    explicit CMenu(HMENU menu) : m_hMenu(menu) {}
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const std::string& text = {});
    HMENU GetSafeHmenu() const { return m_hMenu; }

private:
    HMENU m_hMenu;
};
