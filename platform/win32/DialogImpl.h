#pragma once

#include "platform/Dialog.h"

#include <memory>
#include <optional>
#include <vector>

// A dialog's window on Win32: built from its template by the dialog manager, with one
// control object per template control, and the modal loop that runs it.
class CDialogImpl {
public:
    explicit CDialogImpl(CDialog& dialog);
    ~CDialogImpl();
    CDialogImpl(const CDialogImpl&) = delete;
    CDialogImpl& operator=(const CDialogImpl&) = delete;

    // Creates the window, running OnInitDialog on the way; false when it cannot be built.
    bool Create(HWND owner);
    void Show();
    // Runs the window until EndDialog, with its owner disabled, then destroys it.
    int RunModal(HWND owner);
    void End(int result);
    void Destroy();

    CWnd* ControlById(int id) const;
    void GotoControl(HWND control);
    CMenu* SystemMenu(BOOL revert);
    void SetFullScreen(bool on);
    bool IsFullScreen() const { return m_fullScreen; }
    // Pixels per 4 x 8 dialog units: the dialog font's at the dpi the window is at.
    CBaseUnits BaseUnits() const { return m_baseUnits; }
    UINT Dpi() const { return m_dpi; }
    // The standard processing of a message: the dialog's OK and Cancel, else the dialog manager's.
    LRESULT DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);

    // The dialog a window belongs to, itself or as one of its controls; null for others.
    static CDialog* DialogOf(HWND window);
    // The object of one of our dialogs or of one of their controls; null for other windows.
    static CWnd* WrapperOf(HWND window);
    // A control the program made on one of our dialogs after its template's: one more of
    // the dialog's items, found by id and by handle like the others.
    static void AddMadeControl(HWND dialog, std::unique_ptr<CWnd> control);
    // One message taken from the queue: its dialog's PreTranslateMessage first, then
    // translation and dispatch unless that consumed it.
    static void Route(MSG& msg);
    // Who owns a dialog opened with that parent: the parent's window or, without a
    // parent, the active window.
    static HWND OwnerFor(const CWnd* parent);
    // The dpi a window is at: one of our dialogs' own, else the system's word for it.
    static UINT DpiOf(HWND window);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static CDialogImpl* Find(HWND window);

    BOOL InitDialog(HWND window);
    // The dialog font, the dialog units and the template's controls at another dpi;
    // the window takes the template's size at it. False where the dpi is the window's.
    bool ApplyDpi(UINT dpi);
    void ResizeClient(const CBaseUnits& units, UINT dpi);
    // The window moved to a monitor of another dpi: it follows it, at the system's rectangle.
    INT_PTR DpiChanged(WPARAM wParam, LPARAM lParam);
    void GrowToLeastSize();
    void GrowPlacementToLeastSize();
    void PlaceOnOpening();
    SIZE LeastSize();
    INT_PTR MinMaxInfo(LPARAM lParam);
    void NoteSize(const WINDOWPOS& position);
    void GrowBack();
    static UINT GrowMessage();
    INT_PTR ContextMenu(WPARAM wParam, LPARAM lParam);
    void Detach();
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Activation restores the focus the window had; a control chosen meanwhile takes it then.
    INT_PTR Activated(WPARAM wParam, LPARAM lParam);
    void Tick(UINT_PTR id);
    void NoteSystemLoop(UINT message) const;
    INT_PTR CtlColor(UINT message, HDC dc, HWND control);
    INT_PTR Sizing(WPARAM edge, LPARAM rect);
    INT_PTR DrawItem(LPARAM item);
    CWnd* ControlByHandle(HWND window) const;

    // A message that Default() hands back to the dialog manager, which calls the
    // dialog procedure with it first: that call must say "not handled".
    struct CBypass {
        bool active = false;
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    CDialog& m_dialog;
    HWND m_hWnd = nullptr;
    std::vector<std::unique_ptr<CWnd>> m_controls;
    std::unique_ptr<CMenu> m_systemMenu;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = IDCANCEL;
    CBypass m_bypass;
    HWND m_pendingFocus = nullptr;
    bool m_fullScreen = false;
    LONG_PTR m_normalStyle = 0;
    WINDOWPLACEMENT m_normalPlacement{};
    // The window's rectangle once full screen was left, until it is sized otherwise.
    std::optional<RECT> m_restored;
    // The window's own dpi, and its dialog font there once it is no longer the dialog
    // manager's (which stays the window's WM_GETFONT answer until then).
    UINT m_dpi = 0;
    CBaseUnits m_baseUnits;
    CFont m_dialogFont;
    // The dpi it is to open at: its owner's.
    UINT m_openingDpi = 0;
};
