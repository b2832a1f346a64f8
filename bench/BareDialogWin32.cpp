// The yardstick for start-up and memory on Windows: one dialog with one text, built from an
// in-memory template in the main window's size, styles and font. It closes itself a moment
// after its first paint, so that a run measures start-up to a painted window. Built with
// ZANVIK_BARE_STYLED it also has the program's manifest and sets up the common controls as
// the program does: what their version 6 and its visual styles cost, apart.
#include "bench/win32/FirstPaintWin32.h"

#include <windows.h>
#ifdef ZANVIK_BARE_STYLED
#include <commctrl.h>
#endif

#include <string_view>
#include <vector>

namespace {

// A DLGTEMPLATEEX is a run of WORDs with DWORD-aligned items, built here by hand.
class CTemplateWriter {
public:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value)
    {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Text(std::wstring_view text)
    {
        m_words.insert(m_words.end(), text.begin(), text.end());
        Word(0);
    }
    void AlignToDword()
    {
        if (m_words.size() % 2 != 0)
            Word(0);
    }
    void Rect(short x, short y, short cx, short cy)
    {
        for (short value : {x, y, cx, cy})
            Word(static_cast<WORD>(value));
    }
    const DLGTEMPLATE* Template() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    std::vector<WORD> m_words;
};

CTemplateWriter BareTemplate()
{
    CTemplateWriter t;
    t.Word(1);      // version
    t.Word(0xFFFF); // the extended form
    t.Dword(0);     // help id
    t.Dword(0);     // extended style
    t.Dword(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT |
            DS_FIXEDSYS);
    t.Word(1); // controls
    t.Rect(0, 0, 313, 186);
    t.Word(0); // no menu
    t.Word(0); // the dialog class
    t.Text(L"Bare dialog");
    t.Word(8); // points
    t.Word(FW_NORMAL);
    t.Word(MAKEWORD(FALSE, DEFAULT_CHARSET)); // not italic
    t.Text(L"MS Shell Dlg");

    t.AlignToDword();
    t.Dword(0); // help id
    t.Dword(0); // extended style
    t.Dword(WS_CHILD | WS_VISIBLE | SS_LEFT);
    t.Rect(7, 7, 299, 8);
    t.Dword(static_cast<DWORD>(-1)); // IDC_STATIC
    t.Word(0xFFFF);
    t.Word(0x0082); // the static class
    t.Text(L"A dialog with one text");
    t.Word(0); // no creation data
    return t;
}

INT_PTR CALLBACK BareDialogProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
#ifdef ZANVIK_BARE_STYLED
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    WatchFirstPaint();
    const CTemplateWriter bare = BareTemplate();
    return DialogBoxIndirectParamW(instance, bare.Template(), nullptr, BareDialogProc, 0) == -1 ? 1 : 0;
}
