#pragma once

// The Qt side of a dialog: its window, its controls and the dialog manager's work.

#include "platform/Dialog.h"
#include "platform/qt/Handles.h"

#include <QPointer>
#include <QSize>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CDialogWidget;
class QAbstractButton;
class QButtonGroup;
class QTimer;

class CDialogImpl {
public:
    explicit CDialogImpl(CDialog& owner) : m_owner(owner) {}
    ~CDialogImpl();
    CDialogImpl(const CDialogImpl&) = delete;
    CDialogImpl& operator=(const CDialogImpl&) = delete;

    // Creates the window and its controls; false without an application.
    bool Build();
    // A control made after the window, at a rectangle in pixels; null without a window.
    HWND AddControl(const CControlTemplate& control, const CRect& rect);
    void Destroy();
    // OnInitDialog, the first focus and the least size.
    void StartDialog();
    INT_PTR RunModal();
    void Show();
    void End(int result);

    CDialog& Owner() const { return m_owner; }
    CDialogWidget* Window() const { return m_window; }
    CWnd* ItemById(int id) const;
    const CBaseUnits& Units() const { return m_units; }
    CWnd* FirstItem() const;
    // The control a widget is, or is part of; null for the window itself.
    CWnd* ItemFor(const QWidget* widget) const;
    // The controls' widgets in the template's order, then those made after the window.
    QList<QWidget*> ControlWidgets() const;
    CMenu* SystemMenu() const { return m_systemMenu.get(); }
    void BuildSystemMenu();
    void ShowSystemMenu(const QPoint& globalPos);

    // What the window's own events become.
    void Notify(int id, WORD code);
    void RequestClose();
    void WindowResized();
    void UpdateMinimumSize();
    // Returns the brush colour, if any, and the colours the control paints with.
    std::optional<COLORREF> AskColours(const QWidget* control, UINT ctlColor, CDeviceContext& dc);

    // The standard processing of a message.
    LRESULT DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);
    // The standard dialog keys; true when one was carried out.
    BOOL DialogKeys(const MSG& msg);

    // A window not yet shown takes its icon after its first paint.
    void SetWindowIcon(HICON icon);
    void Painted();

    // Timers go out as posted messages, through the dialog's PreTranslateMessage first.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    bool KillTimer(UINT_PTR id);

private:
    struct CControl {
        CControlTemplate control;
        QPointer<QWidget> widget;
        std::unique_ptr<CWnd> wnd;
    };

    void CreateWindow(QWidget* owner);
    QWidget* CreateControl(const CControlTemplate& control, QButtonGroup*& radios);
    void PlaceControl(const CControlTemplate& control, QWidget& widget) const;
    void LowerGroupBoxes() const;
    void GrowCheckBoxes();
    void NestInGroupBoxes();
    void OrderTabStops();
    QWidget* OwnerWindow() const;
    const CControl* ControlFor(const QWidget* widget) const;
    // The dialog manager's rules: a control is a Tab stop by its WS_TABSTOP, but for a radio
    // button, which is one while it is ticked, or while none of its group is. A group runs
    // from a WS_GROUP control to the next.
    bool IsTabStop(const CControl& control) const;
    std::pair<std::size_t, std::size_t> GroupOf(std::size_t index) const;
    bool MoveTabFocus(const QWidget* from, bool backwards);
    // An arrow on a button moves the focus within its group and ticks a radio button it reaches.
    void MoveInGroup(const CControl& from, bool backwards);
    bool PressEnter(const QWidget* focus);
    bool ActivateMnemonic(QChar key);
    void PostTimer(UINT_PTR id);
    void ApplyPendingIcon();

    CDialog& m_owner;
    CDialogWidget* m_window = nullptr;
    std::vector<CControl> m_controls;
    std::unique_ptr<CMenu> m_systemMenu;
    CBaseUnits m_units;
    std::map<UINT_PTR, QPointer<QTimer>> m_timers;
    std::optional<HICON> m_pendingIcon;
    int m_result = IDCANCEL;
    bool m_ended = false;
    QSize m_frameExtra{-1, -1};
    UINT m_lastSizeType = ~0u;
    QSize m_lastSize;
};

// The dialog whose window a widget is in, or null.
CDialogImpl* DialogOf(const QWidget* widget);
