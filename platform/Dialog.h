#pragma once

#include "DialogTemplate.h"
#include "MessageMap.h"
#include "Wnd.h"

#include <memory>
#include <vector>

class CDialog;
class CDialogWidget;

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
    // The window menu, pre-filled like a standard one; revert rebuilds it and returns null.
    CMenu* GetSystemMenu(BOOL revert);
    void SetIcon(const HICON& icon, BOOL big);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Runs the message map, or Default() for a message without a row.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;
    // The standard processing of the message being handled.
    LRESULT Default();
    bool IsHandlingMessage() const { return !m_handling.empty(); }

    // Every key press for the dialog or its controls comes here first; TRUE consumes it.
    // The base does the standard dialog keys: Tab, Enter, Escape, mnemonics, the window menu.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // The dialog a widget belongs to, or null.
    static CDialog* FromWidget(const QWidget* widget);

protected:
    // Runs DoDataExchange; TRUE gives the focus to the first visible, enabled tab stop.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    virtual const CMessageMapBase* GetMessageMap() const { return nullptr; }

    void PostedMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CWnd;
    friend class CDialogWidget;
    friend class CStaticWidget;
    friend class CEditWidget;

    struct CControl {
        CControlTemplate control;
        QPointer<QWidget> widget;
        std::unique_ptr<CWnd> wnd;
    };

    bool Build();
    void StartDialog();
    void Destroy();
    void BuildSystemMenu();
    void ShowSystemMenu(const QPoint& globalPos);
    LRESULT DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);
    const CControl* ControlFor(const QWidget* widget) const;
    void Notify(int id, WORD code);
    bool MoveTabFocus(const QWidget* from, bool backwards);
    bool PressEnter(const QWidget* focus);
    bool ActivateMnemonic(QChar key);
    // Returns the brush colour, if any, and fills dc.
    std::optional<COLORREF> AskColours(QWidget* control, UINT ctlColor, CDC& dc);
    void WindowResized();
    void UpdateMinimumSize();
    void RequestClose();

    CDialogTemplate m_template;
    CWnd* m_parent;
    CDialogWidget* m_dialog = nullptr;
    std::vector<CControl> m_controls;
    std::unique_ptr<CMenu> m_systemMenu;
    CBaseUnits m_units;
    struct CHandled {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<CHandled> m_handling;
    int m_result = IDCANCEL;
    bool m_ended = false;
    QSize m_frameExtra{-1, -1};
    UINT m_lastSizeType = ~0u;
    QSize m_lastSize;
};
