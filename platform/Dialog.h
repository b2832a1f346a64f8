#pragma once

#include "platform/DialogTemplate.h"
#include "platform/MessageMap.h"
#include "platform/Wnd.h"

#include <memory>
#include <vector>

class CDialog;
class CDialogImpl;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds a control object to the dialog's control with that id.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

class CDialog : public CWnd {
public:
    // Without a parent, a dialog opened while another window is active is owned by it.
    explicit CDialog(const CDialogTemplate& dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK or IDCANCEL (or what EndDialog was given); -1 when the dialog cannot be built.
    virtual INT_PTR DoModal();
    // Builds, runs OnInitDialog and shows, without a modal loop.
    BOOL Create();
    void EndDialog(int result);

    CWnd* GetDlgItem(int id) const;
    // Moves the focus to a control as the dialog's own keys do. While another window
    // is active the control gets the focus once this one is active again.
    void GotoDlgCtrl(CWnd* control);
    // Dialog units to the window's pixels, each edge scaled as the template's controls were.
    void MapDialogRect(CRect* rect) const;
    // The system menu; revert restores the standard one and returns null.
    CMenu* GetSystemMenu(BOOL revert);
    void SetIcon(HICON icon, BOOL big);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // Has a screen reader say `text` at once, wherever the focus is, as a notice of the
    // window's own.
    void Announce(const std::string& text);
    // The whole screen for the window, or its normal frame again.
    void SetFullScreen(bool on);
    bool IsFullScreen() const;

    // Runs the message map, or the standard processing for a message without a row.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;
    // A control asks for its colours before it paints.
    HBRUSH SendCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
    // The frame proposes a rectangle, in screen coordinates, that the handler may change.
    void SendSizing(UINT edge, CRect* rect);
    // An owner-drawn static is to be painted; false when the map has no row to paint it.
    bool SendDrawItem(int id, CDC* dc, const CRect& rect);
    // The standard processing of the message being handled.
    LRESULT Default();
    bool IsHandlingMessage() const { return !m_handling.empty(); }

    // Every key press for the dialog or its controls, and every timer expiry, comes
    // here first; TRUE consumes it. The base does the standard dialog keys: Tab,
    // Enter, Escape, mnemonics, the system menu.
    virtual BOOL PreTranslateMessage(MSG* msg);

protected:
    // Runs DoDataExchange; TRUE gives the focus to the first visible, enabled tab stop.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    virtual const CMessageMapBase* GetMessageMap() const { return nullptr; }

private:
    friend class CDialogImpl;

    // The message map's row for the message, or the standard processing without one.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    struct CHandled {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Keeps the message on the stack that Default() reads while its handler runs.
    class CHandling {
    public:
        CHandling(CDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam);
        ~CHandling();
        CHandling(const CHandling&) = delete;
        CHandling& operator=(const CHandling&) = delete;

    private:
        CDialog& m_dialog;
    };

    CDialogTemplate m_template;
    CWnd* m_parent;
    std::unique_ptr<CDialogImpl> m_impl;
    std::vector<CHandled> m_handling;
};
