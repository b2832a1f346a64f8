/*
 * Builds dialogs from templates in the Windows style, drives them with Qt key, mouse and paint
 * events or with sent messages, and checks that they answer as the Windows API would. The tests
 * share one template and one dialog class, whose message handlers write what reaches them into
 * lists and counters that the tests read back. Helpers go the other way and find the Qt widget
 * behind a control, so that a result can be checked from both sides. A dialog has no window or
 * bound controls until it is created, and the tests that send keys also wait for it to become
 * active. Icons, strings, fonts, beeps and message boxes are tried by themselves or with a small
 * dialog around them.
 */
#include "platform/Platform.h"
#include "platform/qt/Caches.h"
#include "platform/qt/Handles.h"
#include "platform/qt/Widgets.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The ids run on from 1000, so IDC_NAME is 1001 and its widget is the one named "id1001", which is
// how Control() finds it. The ids that the frame test adds for itself begin at 2000, clear of
// these.
enum : int {
    IDC_LABEL = 1000,
    IDC_NAME,
    IDC_NUMBER,
    IDC_RUN,
    IDC_SOUND,
    IDC_HIDDEN,
    IDC_NOTAB,
    IDC_ALL,
    IDC_ONE,
    IDC_LIST,
    IDC_OTHER,
    IDC_DISPLAY,
};

// Shown and reachable by Tab. A control that is to miss one of the two, such as IDC_HIDDEN or
// IDC_NOTAB, spells out its style instead of using this.
constexpr DWORD kChild = WS_VISIBLE | WS_TABSTOP;

// The order of the rows is part of what is tested: it gives the tab order, the control on top and
// the extent of the radio groups. Some tests also reach rows by index, controls[1] for IDC_NAME
// and controls[3] for IDC_RUN, so a row put in before those would change which control they alter.
CDialogTemplate TestTemplate()
{
    // At 6 by 13 base units the 200 by 120 units come to 300 by 195 pixels, which is below the 320
    // by 220 that OnSizing of the test dialog allows. The minimum size is therefore seen to be
    // applied rather than met by chance.
    return {"Test", 200, 120, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, "MS Shell Dlg", 8,
        {
            {ControlKind::Static, IDC_LABEL, "Na&me", 4, 4, 40, 8, WS_VISIBLE | SS_LEFT},
            {ControlKind::Edit, IDC_NAME, "", 50, 4, 60, 14, kChild | WS_BORDER | ES_UPPERCASE},
            {ControlKind::Edit, IDC_NUMBER, "", 50, 20, 30, 14, kChild | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL},
            {ControlKind::PushButton, IDC_RUN, "&Run", 4, 40, 50, 14, kChild},
            {ControlKind::CheckBox, IDC_SOUND, "&Sound", 60, 40, 50, 10, kChild | BS_AUTOCHECKBOX},
            {ControlKind::PushButton, IDC_HIDDEN, "&Hidden", 120, 40, 50, 14, WS_TABSTOP},
            {ControlKind::PushButton, IDC_NOTAB, "&Other", 120, 56, 50, 14, WS_VISIBLE},
            {ControlKind::RadioButton, IDC_ALL, "&All", 4, 60, 40, 10, kChild | WS_GROUP | BS_AUTORADIOBUTTON},
            {ControlKind::RadioButton, IDC_ONE, "&Player", 4, 72, 40, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
            {ControlKind::ComboBox, IDC_LIST, "", 50, 70, 30, 60, kChild | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL},
            {ControlKind::RadioButton, IDC_OTHER, "&X", 4, 90, 40, 10, kChild | WS_GROUP | BS_AUTORADIOBUTTON},
            {ControlKind::Static, IDC_DISPLAY, "0:05", 100, 80, 60, 20, WS_VISIBLE | WS_GROUP | SS_CENTER | SS_CENTERIMAGE},
        }};
}

// A class outside the platform, as the clock rules are: its handler must bind all the same.
class CCommandLog {
public:
    // Taken through CTestDlg, the address of this method still has the type of a pointer to a
    // member of CCommandLog, since that is where it is declared. The command entry in the message
    // map has to accept that type and convert the dialog to this base before the call. One press
    // adds one entry, so the length of the log is the number of presses.
    void RunClicked() { m_log.push_back("run"); }
    std::vector<std::string> m_log;
};

// CCommandLog comes first among the bases, so the CDialog part does not start the object, and a
// handler called through a plain reinterpretation of the pointer would work on the wrong address.
// The handlers do little but record, which lets a test compare whole lists: a message delivered
// twice fails as surely as one that is lost.
class CTestDlg : public CCommandLog, public CDialog {
public:
    // Tests with a layout of their own pass a template and keep the same handlers and records.
    // With none given, the dialog has the full set of controls of TestTemplate().
    explicit CTestDlg(const CDialogTemplate& t = TestTemplate()) : CDialog(t) {}

    // These are empty wrappers until Create() runs DoDataExchange, and their handles lead to no
    // widget again once the window is gone, which enterAndEscape checks after DoModal().
    CEdit m_name;
    CEdit m_number;
    CButton m_sound;
    CButton m_all;
    CButton m_one;
    CComboBox m_list;

    // The ids in the order of arrival. Tests that wait for an expiry clear the list first, so that
    // what they find afterwards came after the change they made.
    std::vector<UINT_PTR> m_timers;
    std::vector<std::tuple<UINT, int, int>> m_sizes;
    std::vector<UINT> m_sysCommands;
    // Key-downs as PreTranslateMessage saw them, the consumed ones included. m_ownKeys further
    // down holds the ones that got as far as the dialog's own OnKeyDown, with their repeat count,
    // so the two lists show the two ends of a key's way.
    std::vector<MSG> m_keys;
    std::vector<UINT> m_colourKinds;
    std::vector<std::pair<UINT, UINT>> m_ownKeys;
    int m_nameChanges = 0;
    int m_listFocus = 0;
    int m_okCount = 0;
    // Holds no brush until a test creates one. OnCtlColor hands it out for IDC_DISPLAY all the
    // same, and with an empty one the control shows the default background of the window.
    CBrush m_brush;
    COLORREF m_text = RGB(0, 0, 0);

protected:
    // Create() comes through here and ties each member to the control of that id. Several tests
    // use templates without these controls, or without any, and expect Create() to succeed, so
    // DDX_Control has to put up with an id that the dialog does not have.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NAME, m_name);
        DDX_Control(pDX, IDC_NUMBER, m_number);
        DDX_Control(pDX, IDC_SOUND, m_sound);
        DDX_Control(pDX, IDC_ALL, m_all);
        DDX_Control(pDX, IDC_ONE, m_one);
        DDX_Control(pDX, IDC_LIST, m_list);
    }

    // Sees a key before the focused control does. The message is recorded first and judged
    // afterwards, so a consumed space still counts in m_keys. TRUE ends the key's way here and
    // nothing is typed; other messages go on to CDialog. A space with Alt comes as WM_SYSKEYDOWN
    // and is not held back.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
            m_keys.push_back(*msg);
            if (msg->message == WM_KEYDOWN && msg->wParam == VK_SPACE)
                return TRUE;
        }
        return CDialog::PreTranslateMessage(msg);
    }

    // Counts before handing on to the base, which closes the dialog. That tells an ending by OK
    // from a press of a button, where the count stays 0.
    void OnOK() override
    {
        ++m_okCount;
        CDialog::OnOK();
    }

    // The way by which the platform gets at the handlers below: a message with a matching row goes
    // to that handler, and one without a row gets the default treatment of the base dialog, as the
    // cancel command shows.
    const CMessageMapBase* GetMessageMap() const override { return &s_messageMap; }

private:
    void OnTimer(UINT_PTR id) { m_timers.push_back(id); }
    void OnSize(UINT type, int cx, int cy) { m_sizes.emplace_back(type, cx, cy); }
    // Corrects the proposed window rectangle, frame included, to at least 320 by 220. The platform
    // also learns the window's minimum size from this handler, as
    // minimumSizeComesFromTheSizingHandler checks, so it must cope with being asked when nobody is
    // dragging.
    void OnSizing(UINT edge, CRect* rect)
    {
        // The side being dragged gives way and the opposite one stays. A rectangle from 500 to 600
        // dragged by its left edge becomes 280 to 600; dragged by its right edge it becomes 500 to
        // 820.
        if (rect->Width() < 320) {
            if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
                rect->left = rect->right - 320;
            else
                rect->right = rect->left + 320;
        }
        if (rect->Height() < 220)
            rect->bottom = rect->top + 220;
    }
    // Records the command and leaves the work to Default(). Maximizing and closing happen there,
    // so without that call the command would be noted and the window would stay as it was.
    void OnSysCommand(UINT id, LPARAM)
    {
        m_sysCommands.push_back(id);
        Default();
    }
    // Asked for colours whenever a control is painted. The base is called first so that other
    // controls keep its brush. For IDC_DISPLAY the text colour and background mode are set on the
    // device context and the dialog's own brush is returned, so the next paint shows a change to
    // m_text or m_brush without any further call.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor)
    {
        const HBRUSH brush = CDialog::OnCtlColor(dc, control, ctlColor);
        m_colourKinds.push_back(ctlColor);
        // The null test comes first because the id is read through the pointer.
        if (!control || control->GetDlgCtrlID() != IDC_DISPLAY)
            return brush;
        dc->SetTextColor(m_text);
        dc->SetBkMode(TRANSPARENT);
        return m_brush;
    }
    // Reached by keys sent to the dialog itself. A key that a control has the focus for does not
    // come here, even if the control ignores it.
    void OnKeyDown(UINT vk, UINT repeat, UINT) { m_ownKeys.emplace_back(vk, repeat); }
    void OnNameChange() { ++m_nameChanges; }
    void OnListFocus() { ++m_listFocus; }

    static const CMessageMap<CTestDlg> s_messageMap;
};

// A row is tied to a message and, for commands, to a control id and a notification code as well.
// IDC_RUN with BN_CLICKED has a row while IDC_RUN with EN_CHANGE has none and is not passed to
// RunClicked. The handlers may be private, because the initializer of a static member is compiled
// in the scope of its class.
const CMessageMap<CTestDlg> CTestDlg::s_messageMap{
    OnSysCommandEntry(&CTestDlg::OnSysCommand),
    OnTimerEntry(&CTestDlg::OnTimer),
    OnSizeEntry(&CTestDlg::OnSize),
    OnSizingEntry(&CTestDlg::OnSizing),
    OnCtlColorEntry(&CTestDlg::OnCtlColor),
    OnKeyDownEntry(&CTestDlg::OnKeyDown),
    OnCommandEntry(IDC_RUN, BN_CLICKED, &CTestDlg::RunClicked),
    OnCommandEntry(IDC_NAME, EN_CHANGE, &CTestDlg::OnNameChange),
    OnCommandEntry(IDC_LIST, CBN_SETFOCUS, &CTestDlg::OnListFocus),
};

// Finds the widget by its object name, "id" and the number. The search goes down through all
// levels, so a control inside a group box is found like one placed directly in the dialog. The
// result is null if no widget has that name or if it is not a W, and the dialog must have been
// created before.
template <class W = QWidget>
W* Control(CDialog& dialog, int id)
{
    return WidgetOf(dialog.GetSafeHwnd())->findChild<W*>(QStringLiteral("id%1").arg(id));
}

// The child that has the focus within this window, or would get it when the window becomes active.
// It is null if no child has taken it, as in a dialog without controls, so such tests send their
// keys to the window itself.
QWidget* Focus(CDialog& dialog)
{
    return WidgetOf(dialog.GetSafeHwnd())->focusWidget();
}

// Keyboard focus needs an active window, and becoming active takes a turn of the event loop after
// Create(). Tests that type, tab or look at the focus start here; for the rest Create() is enough.
// It is also used to bring back a dialog that a key has closed.
void ShowActive(CDialog& dialog)
{
    QVERIFY(dialog.Create());
    WidgetOf(dialog.GetSafeHwnd())->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(WidgetOf(dialog.GetSafeHwnd())));
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the test of the same name. Tests make their dialogs as locals, so records and windows
// do not carry over from one to the next. The clipboard, the beep observer and the registered
// strings and icons belong to the whole process and do.
class CPlatformTest : public QObject {
    Q_OBJECT

private slots:
    void dialogFontGivesWindowsBaseUnits()
    {
        // Asked by point size alone, the units are the fixed 6 by 13 pixels of Windows, whatever
        // font the system has. Layouts in dialog units thus come out the same everywhere.
        const CBaseUnits units = DialogBaseUnits(8);
        QCOMPARE(units.cx, 6);
        QCOMPARE(units.cy, 13);
        // Whichever face answers, it fits them.
        const CBaseUnits fitted = BaseUnitsOf(DialogFont("MS Shell Dlg", 8));
        QVERIFY(fitted.cx <= 6);
        QVERIFY(fitted.cy <= 13);
        // The template size is that of the client area: 313 * 6 / 4 = 469.5, rounded to 470, and
        // 186 * 13 / 8 = 302.25, rounded to 302. The title bar adds to this and takes nothing from
        // it.
        CDialog main({"Main", 313, 186, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8, {}});
        QVERIFY(main.Create());
        CRect client;
        main.GetClientRect(&client);
        QCOMPARE(client, CRect(0, 0, 470, 302));
    }

    void controlsArePlacedInPixelsFromDialogUnits()
    {
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        const CBaseUnits units = DialogBaseUnits(8);
        for (const CControlTemplate& c : TestTemplate().controls) {
            if (c.kind == ControlKind::ComboBox)
                continue; // its height is the dropped list's
            CRect rect;
            // The rectangle comes in screen coordinates and is turned into the dialog's client
            // coordinates, in which the template places its controls.
            dlg.GetDlgItem(c.id)->GetWindowRect(&rect);
            dlg.ScreenToClient(&rect);
            // QRect::right() is the last column inside and CRect's right is the first one outside,
            // hence the 1 added below. Run starts at 4 units, or 6 pixels, and is 75 wide: right()
            // gives 80, while the CRect ends at 81.
            const QRect expected = ToQRect(MapDialogRect(units, c.x, c.y, c.w, c.h));
            QCOMPARE(rect, CRect(expected.left(), expected.top(), expected.right() + 1, expected.bottom() + 1));
        }
        // 50 units across at 6 px per 4 units: 75 px; 14 units down at 13 px per 8: 22.75, rounded to 23.
        CRect run;
        dlg.GetDlgItem(IDC_RUN)->GetClientRect(&run);
        QCOMPARE(run, CRect(0, 0, 75, 23));
        QVERIFY(!dlg.GetDlgItem(IDC_HIDDEN)->IsWindowVisible());
        // The first child in the window's order is the first row of the template. An id that no
        // control has gives null, which callers may test for.
        QVERIFY(dlg.GetWindow(GW_CHILD) == dlg.GetDlgItem(IDC_LABEL));
        QVERIFY(!dlg.GetDlgItem(4242));
    }

    void firstTemplateControlStaysOnTop()
    {
        // The group box covers the button completely, 4 to 84 units across against 10 to 50, and
        // comes later in the template. Qt would by itself put the later widget on top, where it
        // would take the clicks meant for the button; the Windows order is the reverse.
        CTestDlg dlg({"Stack", 100, 60, WS_CAPTION, "MS Shell Dlg", 8,
            {{ControlKind::PushButton, 1, "On top", 10, 10, 40, 14, kChild},
                {ControlKind::GroupBox, 2, "Behind", 4, 4, 80, 40, WS_VISIBLE}}});
        QVERIFY(dlg.Create());
        QWidget* button = Control(dlg, 1);
        QWidget* window = WidgetOf(dlg.GetSafeHwnd());
        QCOMPARE(window->childAt(button->mapTo(window, button->rect().center())), button);
    }

    // A control drawn wholly inside a group box is the frame's child (the inner frame's where
    // frames nest) and is drawn where it was; one that crosses the frame's edge is not.
    // GetDlgItem finds it, MoveWindow places it in the dialog's client area, Tab goes through
    // the template's order across frames, its click reaches the message map, and a right
    // click on the frame is one on the background.
    void controlsInsideAFrameAreItsChildren()
    {
        enum : int { IDC_FRAME = 2000, IDC_INNER };
        // In units, the outer frame spans 4 to 124 across and 4 to 84 down, the inner one 64 to
        // 120 and 30 to 70. The check box, 70 to 110 and 42 to 52, lies within both and belongs to
        // the inner one. The edit runs from 100 to 160, across the outer edge at 124, and stays
        // with the dialog. The frames come last in the template, so a parent cannot be settled by
        // looking at earlier rows alone.
        const CDialogTemplate framed{"Frames", 200, 100, WS_CAPTION | WS_SYSMENU, "MS Shell Dlg", 8,
            {
                {ControlKind::PushButton, IDC_RUN, "&Run", 10, 16, 50, 14, kChild},
                {ControlKind::PushButton, IDC_HIDDEN, "&Hidden", 10, 34, 50, 14, WS_TABSTOP},
                {ControlKind::CheckBox, IDC_SOUND, "&Sound", 70, 42, 40, 10, kChild | BS_AUTOCHECKBOX},
                {ControlKind::Edit, IDC_NAME, "", 100, 16, 60, 14, kChild | WS_BORDER},
                {ControlKind::GroupBox, IDC_FRAME, "Fra&me", 4, 4, 120, 80, WS_VISIBLE | WS_GROUP},
                {ControlKind::GroupBox, IDC_INNER, "Inner", 64, 30, 56, 40, WS_VISIBLE | WS_GROUP},
            }};
        CTestDlg dlg(framed);
        ShowActive(dlg);
        QWidget* window = WidgetOf(dlg.GetSafeHwnd());
        const struct {
            // The control and the group box expected as its parent; a frame of 0 stands for the
            // dialog window itself.
            int id;
            int frame;
        } parents[] = {{IDC_RUN, IDC_FRAME}, {IDC_HIDDEN, IDC_FRAME}, {IDC_SOUND, IDC_INNER}, {IDC_NAME, 0},
            {IDC_FRAME, 0}, {IDC_INNER, IDC_FRAME}};
        const CBaseUnits units = DialogBaseUnits(8);
        for (const auto& p : parents) {
            QWidget* control = Control(dlg, p.id);
            QVERIFY2(control, qPrintable(QString::number(p.id)));
            QCOMPARE(control->parentWidget(), p.frame ? Control(dlg, p.frame) : window);
            QCOMPARE(dlg.GetDlgItem(p.id)->GetSafeHwnd(), HandleOf(control));
            // Each id in the table also occurs in the template, so the search ends on a row and
            // its result may be dereferenced. An id added to the table needs a control in the
            // template too.
            const CControlTemplate& c = *std::find_if(framed.controls.begin(), framed.controls.end(),
                [&](const CControlTemplate& t) { return t.id == p.id; });
            CRect rect;
            dlg.GetDlgItem(p.id)->GetWindowRect(&rect);
            dlg.ScreenToClient(&rect);
            const QRect expected = ToQRect(MapDialogRect(units, c.x, c.y, c.w, c.h));
            QCOMPARE(QPoint(int(rect.left), int(rect.top)), expected.topLeft());
            if (c.kind != ControlKind::CheckBox) // it may grow to the right
                QCOMPARE(QSize(int(rect.Width()), int(rect.Height())), expected.size());
        }
        QVERIFY(!dlg.GetDlgItem(IDC_HIDDEN)->IsWindowVisible());
        // MoveWindow takes the dialog's client area, as for any control.
        dlg.GetDlgItem(IDC_SOUND)->MoveWindow(72, 44, 40, 12);
        // The widget's own position is relative to the inner frame, but the numbers given were the
        // dialog's: 72 + 40 = 112 and 44 + 12 = 56. Without a conversion to the parent's
        // coordinates the box would be off by the position of its frames.
        CRect moved;
        dlg.GetDlgItem(IDC_SOUND)->GetWindowRect(&moved);
        dlg.ScreenToClient(&moved);
        QCOMPARE(moved, CRect(72, 44, 112, 56));

        // The focus starts on Run, the first row that can take it. Three steps go to the box in
        // the inner frame, out to the edit in the dialog and round to Run again, passing over the
        // hidden button.
        QCOMPARE(Focus(dlg), Control(dlg, IDC_RUN));
        QStringList path;
        for (int step = 0; step < 3; ++step) {
            QTest::keyClick(Focus(dlg), Qt::Key_Tab);
            path << Focus(dlg)->objectName();
        }
        QCOMPARE(path, (QStringList{QStringLiteral("id%1").arg(IDC_SOUND), QStringLiteral("id%1").arg(IDC_NAME),
                           QStringLiteral("id%1").arg(IDC_RUN)}));

        QTest::mouseClick(Control(dlg, IDC_RUN), Qt::LeftButton);
        QCOMPARE(dlg.m_log, std::vector<std::string>{"run"});
        QTest::mouseClick(Control(dlg, IDC_SOUND), Qt::LeftButton);
        QCOMPARE(dlg.m_sound.GetCheck(), BST_CHECKED);

        QWidget* frame = Control(dlg, IDC_FRAME);
        // A spot in the middle, 4 pixels above the lower edge, where the frame has no control. The
        // childAt() check below makes sure of that before the right click is sent, because a
        // control there would answer in the frame's place.
        const QPoint empty(frame->width() / 2, frame->height() - 4);
        QCOMPARE(window->childAt(frame->mapTo(window, empty)), frame);
        QContextMenuEvent onFrame(QContextMenuEvent::Mouse, empty, frame->mapToGlobal(empty));
        QApplication::sendEvent(frame, &onFrame);
        QCOMPARE(QApplication::activePopupWidget(), dlg.GetSystemMenu(FALSE)->GetSafeHmenu());
        QApplication::activePopupWidget()->close();
    }

    void firstFocusAndTabOrderFollowTheTemplate()
    {
        CTestDlg dlg;
        ShowActive(dlg);
        QCOMPARE(Focus(dlg), Control(dlg, IDC_NAME));

        // The label and the display take no focus, IDC_HIDDEN is not shown, and IDC_NOTAB and
        // IDC_ONE have no WS_TABSTOP, so these are missing. The last step is from IDC_OTHER back
        // to the first field, which shows that the order wraps round.
        const std::vector<int> forward{IDC_NUMBER, IDC_RUN, IDC_SOUND, IDC_ALL, IDC_LIST, IDC_OTHER, IDC_NAME};
        for (int id : forward) {
            QTest::keyClick(Focus(dlg), Qt::Key_Tab);
            QCOMPARE(Focus(dlg)->objectName(), Control(dlg, id)->objectName());
        }
        QCOMPARE(dlg.m_listFocus, 1); // tabbing into the list
        QTest::keyClick(Focus(dlg), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focus(dlg), Control(dlg, IDC_OTHER));

        // A disabled or hidden control is no tab stop.
        dlg.GetDlgItem(IDC_NUMBER)->EnableWindow(FALSE);
        dlg.GetDlgItem(IDC_RUN)->ShowWindow(SW_HIDE);
        dlg.m_name.SetFocus();
        QTest::keyClick(Focus(dlg), Qt::Key_Tab);
        QCOMPARE(Focus(dlg), Control(dlg, IDC_SOUND));
        // Pointers are compared here, so both calls have to give the same CWnd for the same
        // control and not two wrappers with equal handles.
        QVERIFY(CWnd::GetFocus() == dlg.GetDlgItem(IDC_SOUND));
    }

    void firstFocusSkipsDisabledTabStops()
    {
        CDialogTemplate t = TestTemplate();
        // Row 1 is IDC_NAME, which would otherwise take the first focus; the next tab stop has to
        // take it instead.
        t.controls[1].style |= WS_DISABLED;
        CTestDlg dlg(t);
        ShowActive(dlg);
        QCOMPARE(Focus(dlg), Control(dlg, IDC_NUMBER));
    }

    void dataExchangeBindsControlObjects()
    {
        CTestDlg dlg;
        // A wrapper that is not bound yet has a handle that WidgetOf() turns into null, so the
        // state before Create() can be tested without a special case.
        QVERIFY(!WidgetOf(dlg.m_name.GetSafeHwnd()));
        QVERIFY(dlg.Create());
        QCOMPARE(WidgetOf(dlg.m_name.GetSafeHwnd()), Control(dlg, IDC_NAME));
        QCOMPARE(WidgetOf(dlg.m_list.GetSafeHwnd()), Control(dlg, IDC_LIST));
        QCOMPARE(dlg.m_name.GetDlgCtrlID(), IDC_NAME);
        // ES_UPPERCASE applies to text set by the program as well as to typing. The test reads it
        // from the widget and from the wrapper, which must agree.
        dlg.m_name.SetWindowText("Player One");
        QCOMPARE(Control<QLineEdit>(dlg, IDC_NAME)->text(), QString("PLAYER ONE"));
        QCOMPARE(dlg.m_name.GetWindowText(), std::string("PLAYER ONE"));
        dlg.SetWindowText("Zanvik 2.2");
        QCOMPARE(WidgetOf(dlg.GetSafeHwnd())->windowTitle(), QString("Zanvik 2.2"));
    }

    void messageMapDispatchesCommandsTimersAndDefaults()
    {
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        // The low word carries the control's id and the high word the notification code. Sending
        // the message by hand and clicking the button must end in the same handler, one entry
        // each.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN, BN_CLICKED), 0);
        QTest::mouseClick(Control(dlg, IDC_RUN), Qt::LeftButton);
        QCOMPARE(dlg.m_log, (std::vector<std::string>{"run", "run"}));

        // Another notification code of the same control has no row.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN, EN_CHANGE), 0);
        QCOMPARE(dlg.m_log.size(), size_t(2));

        // SendMessage calls the handler before it returns, so the list can be read at once. The
        // expiries further down come through the event loop and have to be waited for.
        dlg.SendMessage(WM_TIMER, 3, 0);
        QCOMPARE(dlg.m_timers, std::vector<UINT_PTR>{3});
        // A real expiry arrives the same way; a zero period is already due.
        QCOMPARE(dlg.SetTimer(5, 0), UINT_PTR(5));
        QCOMPARE(dlg.SetTimer(6, 0), UINT_PTR(6));
        dlg.m_timers.clear();
        // Both timers repeat with a zero period, so the number and order of their entries are
        // open; the test asks for one entry of each at the least.
        const auto fired = [&dlg](UINT_PTR id) { return std::count(dlg.m_timers.begin(), dlg.m_timers.end(), id) > 0; };
        QTRY_VERIFY(fired(5) && fired(6));

        // Cancel has no row: the base dialog ends.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        QVERIFY(!dlg.IsWindowVisible());
    }

    void timersRestartWhenSetAgainAndStopWhenKilled()
    {
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        // A timer is a QTimer below the dialog's window, named "timer" and its id. The pointer is
        // looked up afresh at each use, so the test does not depend on whether setting the timer
        // again keeps the object or makes a new one.
        const auto timer = [&dlg](UINT_PTR id) {
            return WidgetOf(dlg.GetSafeHwnd())->findChild<QTimer*>(QStringLiteral("timer%1").arg(id));
        };
        dlg.SetTimer(2, 0);
        QTRY_VERIFY(!dlg.m_timers.empty());
        QVERIFY(timer(2)->isActive()); // it repeats until killed
        QCOMPARE(timer(2)->timerType(), Qt::PreciseTimer);

        // Set again, it counts its new period from now and the old one is gone.
        dlg.SetTimer(2, 60000);
        // With a minute to go, the remaining time must be above 59 seconds: the count starts at
        // the call, and the margin of a second leaves room for a slow machine. Setting the period
        // back to 0 then shows that the long wait is dropped as well.
        QCOMPARE(timer(2)->interval(), 60000);
        QVERIFY(timer(2)->remainingTime() > 59000);
        dlg.SetTimer(2, 0);
        dlg.m_timers.clear();
        QTRY_VERIFY(!dlg.m_timers.empty());

        // KillTimer tells whether a timer was running: TRUE the first time, FALSE for one already
        // stopped. The list is cleared after that, and one turn of the event loop must leave it
        // empty, so no expiry is left waiting.
        QCOMPARE(dlg.KillTimer(2), TRUE);
        QVERIFY(!timer(2)->isActive());
        QCOMPARE(dlg.KillTimer(2), FALSE);
        QCOMPARE(dlg.KillTimer(3), FALSE); // never set
        dlg.m_timers.clear();
        QTest::qWait(0);
        QVERIFY(dlg.m_timers.empty());
    }

    void sizeMessagesCarryTheClientSize()
    {
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        WidgetOf(dlg.GetSafeHwnd())->resize(500, 400);
        QVERIFY(!dlg.m_sizes.empty());
        QCOMPARE(dlg.m_sizes.back(), std::make_tuple(SIZE_RESTORED, 500, 400));
        // Goes through OnSysCommand, which records it and lets Default() maximize the window. The
        // window system may take its time over this, hence the wait for the size message rather
        // than a direct comparison.
        dlg.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        QTRY_VERIFY(std::get<0>(dlg.m_sizes.back()) == SIZE_MAXIMIZED);
        QCOMPARE(dlg.m_sysCommands, std::vector<UINT>{SC_MAXIMIZE});
    }

    void minimumSizeComesFromTheSizingHandler()
    {
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        QWidget* window = WidgetOf(dlg.GetSafeHwnd());
        // The handler's 320 by 220 are those of the window with its frame, while Qt's minimum is
        // for the area inside it. With a frame that takes 10 pixels in width, for example, Qt's
        // minimum would be 310.
        const QSize frame = window->frameGeometry().size() - window->size();
        QCOMPARE(window->minimumSize(), QSize(320, 220) - frame);
        window->resize(100, 100);
        QCOMPARE(window->size(), QSize(320, 220) - frame);
        window->resize(900, 700); // no upper limit
        QCOMPARE(window->size(), QSize(900, 700));
    }

    void writingAFieldRaisesItsChange()
    {
        CTestDlg dlg;
        ShowActive(dlg);
        dlg.m_name.SetWindowText("abc");
        QCOMPARE(dlg.m_nameChanges, 1);
        dlg.m_name.SetWindowText("ABC"); // the same text is a write all the same
        QCOMPARE(dlg.m_nameChanges, 2);
        // The typed letter comes after the three already there and raises one change more, the
        // same notification that a write by the program raises. The field turns it into a capital.
        QTest::keyClick(Control(dlg, IDC_NAME), Qt::Key_D);
        QCOMPARE(dlg.m_nameChanges, 3);
        QCOMPARE(dlg.m_name.GetWindowText(), std::string("ABCD"));
    }

    void preTranslateSeesEveryKeyOnceAndCanConsumeIt()
    {
        CTestDlg dlg;
        ShowActive(dlg);
        QWidget* name = Control(dlg, IDC_NAME);
        // PreTranslateMessage answers TRUE for the space, so the key must not reach the field,
        // which would otherwise hold a blank.
        QTest::keyClick(name, Qt::Key_Space);
        QCOMPARE(Control<QLineEdit>(dlg, IDC_NAME)->text(), QString()); // consumed: nothing typed

        // F5 is ignored by the field and climbs to the dialog: still one message.
        dlg.m_keys.clear();
        // Qt offers a key that a widget ignores to its parent, so one press can come by the dialog
        // more than once. Recording it at each stop would give two messages for one key.
        QTest::keyClick(name, Qt::Key_F5);
        QCOMPARE(dlg.m_keys.size(), size_t(1));

        struct Case {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            UINT message;
            WPARAM vk;
        };
        // The two plus keys share one Qt key and differ by the keypad modifier alone, yet have
        // different virtual-key codes. With Alt held, a letter arrives as WM_SYSKEYDOWN instead of
        // WM_KEYDOWN.
        const Case cases[] = {
            {Qt::Key_Plus, Qt::KeypadModifier, WM_KEYDOWN, VK_ADD},
            {Qt::Key_Plus, Qt::NoModifier, WM_KEYDOWN, VK_OEM_PLUS},
            {Qt::Key_Escape, Qt::NoModifier, WM_KEYDOWN, VK_ESCAPE},
            {Qt::Key_7, Qt::NoModifier, WM_KEYDOWN, '7'},
            {Qt::Key_Q, Qt::AltModifier, WM_SYSKEYDOWN, 'Q'},
            {Qt::Key_Menu, Qt::NoModifier, WM_KEYDOWN, VK_APPS},
        };
        for (const Case& c : cases) {
            dlg.m_keys.clear();
            QTest::keyPress(Focus(dlg) ? Focus(dlg) : WidgetOf(dlg.GetSafeHwnd()), c.key, c.modifiers);
            // A modifier comes first as a key of its own.
            QCOMPARE(std::count_if(dlg.m_keys.begin(), dlg.m_keys.end(), [&c](const MSG& m) { return m.wParam == c.vk; }), 1);
            QCOMPARE(dlg.m_keys.back().message, c.message);
            QCOMPARE(dlg.m_keys.back().wParam, c.vk);
            // Some of the keys have effects of their own: the menu key opens the window menu and
            // Escape ends the dialog. Both are undone here, so that the next row starts with the
            // dialog shown and no popup taking its keys.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (!dlg.IsWindowVisible())
                ShowActive(dlg);
        }

        // Each auto-repeated key-down counts once, marked as a repeat.
        dlg.m_name.SetFocus();
        Control<QLineEdit>(dlg, IDC_NAME)->clear();
        dlg.m_keys.clear();
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), i > 0);
            QApplication::sendEvent(name, &repeat);
        }
        QCOMPARE(dlg.m_keys.size(), size_t(3));
        // Bit 30 of lParam says that the key was already down before this message. It is clear for
        // the first press and set for the repeats, as in Windows. All three are consumed, so the
        // field stays empty.
        QVERIFY(!(dlg.m_keys[0].lParam & (1 << 30)));
        QVERIFY(dlg.m_keys[2].lParam & (1 << 30));
        QCOMPARE(Control<QLineEdit>(dlg, IDC_NAME)->text(), QString());
    }

    void keyForTheDialogItselfIsItsKeyDown()
    {
        CTestDlg dlg({"Empty", 100, 40, WS_CAPTION, "MS Shell Dlg", 8, {}});
        ShowActive(dlg);
        // Without controls there is nothing to take the focus, so the key goes to the window and
        // on to OnKeyDown, as 'K' with a repeat count of 1.
        QTest::keyClick(WidgetOf(dlg.GetSafeHwnd()), Qt::Key_K);
        QCOMPARE(dlg.m_ownKeys, (std::vector<std::pair<UINT, UINT>>{{'K', 1}}));

        CTestDlg withControls; // keys for a control never reach the dialog's own handler
        ShowActive(withControls);
        QTest::keyClick(Focus(withControls), Qt::Key_F5);
        QVERIFY(withControls.m_ownKeys.empty());
    }

    void mnemonics_data()
    {
        QTest::addColumn<int>("focusId");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<int>("runs");
        QTest::addColumn<bool>("soundChecked");
        QTest::addColumn<bool>("playerChecked");
        QTest::addColumn<QString>("nameText");

        // In a text field a plain letter is text and needs Alt to act as a mnemonic; on a button
        // or check box the letter alone will do. The rows set these against each other, R in the
        // edit and R on the box, and add a mnemonic whose control is hidden and a letter that no
        // caption has.
        QTest::newRow("Alt+R from an edit") << int(IDC_NAME) << int(Qt::Key_R) << true << 1 << false << false << "";
        QTest::newRow("R typed into an edit") << int(IDC_NAME) << int(Qt::Key_R) << false << 0 << false << false << "R";
        QTest::newRow("S on a button toggles the box") << int(IDC_RUN) << int(Qt::Key_S) << false << 0 << true << false << "";
        QTest::newRow("P on a check box picks the radio") << int(IDC_SOUND) << int(Qt::Key_P) << false << 0 << false << true << "";
        QTest::newRow("R on a button presses Run") << int(IDC_SOUND) << int(Qt::Key_R) << false << 1 << false << false << "";
        QTest::newRow("hidden control's mnemonic") << int(IDC_NAME) << int(Qt::Key_H) << true << 0 << false << false << "";
        QTest::newRow("no such mnemonic") << int(IDC_RUN) << int(Qt::Key_Z) << false << 0 << false << false << "";
    }

    void mnemonics()
    {
        QFETCH(int, focusId);
        QFETCH(int, key);
        QFETCH(bool, alt);
        QFETCH(int, runs);
        QFETCH(bool, soundChecked);
        QFETCH(bool, playerChecked);
        QFETCH(QString, nameText);

        CTestDlg dlg;
        ShowActive(dlg);
        // The first radio button is checked beforehand so that picking the other one shows in
        // both: the last radio check expects the first to be cleared exactly when the second is
        // set. IDC_ALL and IDC_ONE are in one group.
        dlg.m_all.SetCheck(BST_CHECKED);
        dlg.GetDlgItem(focusId)->SetFocus();
        QTest::keyClick(Focus(dlg), Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
        QCOMPARE(int(dlg.m_log.size()), runs);
        QCOMPARE(dlg.m_sound.GetCheck() == BST_CHECKED, soundChecked);
        QCOMPARE(dlg.m_one.GetCheck() == BST_CHECKED, playerChecked);
        QCOMPARE(dlg.m_all.GetCheck() == BST_CHECKED, !playerChecked);
        QCOMPARE(Control<QLineEdit>(dlg, IDC_NAME)->text(), nameText);
    }

    // A mnemonic answers the letter the key gives in the layout in force, whatever key it is.
    void mnemonicsOfTheKeyboardLayout_data()
    {
        QTest::addColumn<QString>("runCaption");
        QTest::addColumn<QString>("soundCaption");
        QTest::addColumn<int>("focusId");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<int>("runs");
        QTest::addColumn<bool>("soundChecked");
        QTest::addColumn<int>("focusAfter");

        // The key column holds the capital letter's code, 0x41F for П, and the text column what
        // the key types. The columns after it say how often Run is pressed, whether the box is
        // ticked and where the focus ends up. A mnemonic that hits moves the focus to its control,
        // and one that finds nothing leaves it where it was.
        QTest::newRow("Alt+П, Russian layout") << "&Пуск" << "&Звук" << int(IDC_NAME) << 0x41F << "п" << true << 1 << false << int(IDC_RUN);
        QTest::newRow("П on a button") << "&Пуск" << "&Звук" << int(IDC_SOUND) << 0x41F << "п" << false << 1 << false << int(IDC_RUN);
        QTest::newRow("Alt+З ticks the box") << "&Пуск" << "&Звук" << int(IDC_NAME) << 0x417 << "з" << true << 0 << true << int(IDC_SOUND);
        QTest::newRow("the R key in a Russian layout is К") << "&Run" << "&Sound" << int(IDC_NAME) << 0x41A << "к" << true << 0 << false << int(IDC_NAME);
        QTest::newRow("Alt+Ü, German layout") << "&Run" << "&Über" << int(IDC_NAME) << int(Qt::Key_Udiaeresis) << "ü" << true << 0 << true << int(IDC_SOUND);
        QTest::newRow("a label's letter goes to its field") << "&Run" << "&Sound" << int(IDC_RUN) << int(Qt::Key_M) << "m" << true << 0 << false << int(IDC_NAME);
        QTest::newRow("a letter no caption shows") << "&Run" << "&Sound" << int(IDC_RUN) << 0x416 << "ж" << true << 0 << false << int(IDC_RUN);
    }

    void mnemonicsOfTheKeyboardLayout()
    {
        QFETCH(QString, runCaption);
        QFETCH(QString, soundCaption);
        QFETCH(int, focusId);
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, alt);
        QFETCH(int, runs);
        QFETCH(bool, soundChecked);
        QFETCH(int, focusAfter);

        // The captions are exchanged in a copy of the template before the dialog is made, since
        // the mnemonics come from the caption text. toStdString() gives UTF-8, which the template
        // must take for letters outside ASCII.
        CDialogTemplate t = TestTemplate();
        for (CControlTemplate& control : t.controls) {
            if (control.id == IDC_RUN)
                control.text = runCaption.toStdString();
            if (control.id == IDC_SOUND)
                control.text = soundCaption.toStdString();
        }
        CTestDlg dlg(t);
        ShowActive(dlg);
        dlg.GetDlgItem(focusId)->SetFocus();
        QWidget* focus = Focus(dlg);
        QVERIFY(focus);
        const Qt::KeyboardModifiers modifiers = alt ? Qt::AltModifier : Qt::NoModifier;
        // The events are built by hand because key and text have to be set separately, as a
        // keyboard layout would deliver them. The release follows the press so that no key is left
        // held down.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(focus, &release);
        QCOMPARE(int(dlg.m_log.size()), runs);
        QCOMPARE(dlg.m_sound.GetCheck() == BST_CHECKED, soundChecked);
        QCOMPARE(QApplication::focusWidget(), Control(dlg, focusAfter));
        // A letter used as a mnemonic must not be typed too. This holds even for the row where К
        // finds no caption, since it comes with Alt.
        QCOMPARE(Control<QLineEdit>(dlg, IDC_NAME)->text(), QString());
    }

    void disabledControlsMnemonicDoesNothing()
    {
        CTestDlg dlg;
        ShowActive(dlg);
        dlg.GetDlgItem(IDC_RUN)->EnableWindow(FALSE);
        QTest::keyClick(Focus(dlg), Qt::Key_R, Qt::AltModifier);
        QVERIFY(dlg.m_log.empty());
    }

    void enterAndEscape()
    {
        {
            CTestDlg dlg; // no default button: Enter in a field is OK
            ShowActive(dlg);
            QTest::keyClick(Focus(dlg), Qt::Key_Return);
            QCOMPARE(dlg.m_okCount, 1);
            QVERIFY(!dlg.IsWindowVisible());
        }
        {
            CTestDlg dlg; // Enter on a push button presses it
            ShowActive(dlg);
            // On a focused push button Enter stands for a click on that button, so Run is pressed,
            // OnOK is not called and the dialog stays open.
            dlg.GetDlgItem(IDC_RUN)->SetFocus();
            QTest::keyClick(Focus(dlg), Qt::Key_Return);
            QCOMPARE(dlg.m_log.size(), size_t(1));
            QCOMPARE(dlg.m_okCount, 0);
        }
        {
            CDialogTemplate t = TestTemplate();
            // With a default button in the dialog, Enter in a field presses that button and not
            // OK. The focus is on IDC_NAME here, as in the first case, so the style alone makes
            // the difference.
            t.controls[3].style |= BS_DEFPUSHBUTTON; // Run
            CTestDlg dlg;
            CTestDlg withDefault(t);
            ShowActive(withDefault);
            QTest::keyClick(Focus(withDefault), Qt::Key_Return);
            QCOMPARE(withDefault.m_log.size(), size_t(1));
            QCOMPARE(withDefault.m_okCount, 0);
        }
        for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
            CTestDlg dlg;
            // DoModal() does not return until the dialog ends, so the key has to be queued
            // beforehand; the zero timer fires once the modal loop runs. The dialog is then the
            // active modal widget and its focused field gets the key: Escape gives IDCANCEL, Enter
            // IDOK.
            QTimer::singleShot(0, [key] {
                QWidget* modal = QApplication::activeModalWidget();
                QVERIFY(modal);
                QTest::keyClick(modal->focusWidget(), Qt::Key(key));
            });
            QCOMPARE(dlg.DoModal(), key == Qt::Key_Escape ? INT_PTR(IDCANCEL) : INT_PTR(IDOK));
            QVERIFY(!WidgetOf(dlg.m_name.GetSafeHwnd())); // the window is gone with the loop
        }
    }

    void closeBoxIsTheWindowMenusClose()
    {
        CTestDlg dlg;
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QCOMPARE(dlg.DoModal(), INT_PTR(IDCANCEL));
        // Closing the window from outside goes the same way as Close in its menu: SC_CLOSE is sent
        // once, OnSysCommand passes it to Default(), and the dialog ends as cancelled.
        QCOMPARE(dlg.m_sysCommands, std::vector<UINT>{SC_CLOSE});
    }

    void editRules_data()
    {
        QTest::addColumn<DWORD>("style");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");

        // With ES_AUTOHSCROLL a text may be longer than the field is wide, so that what these rows
        // check is the letter rules and the limit, not the width.
        const DWORD scroll = WS_BORDER | ES_AUTOHSCROLL;
        QTest::newRow("upper-case typed") << (scroll | ES_UPPERCASE) << 0 << "abc" << "" << "ABC";
        QTest::newRow("upper-case pasted") << (scroll | ES_UPPERCASE) << 0 << "" << "mixed Case" << "MIXED CASE";
        QTest::newRow("digits typed") << (scroll | ES_NUMBER) << 0 << "1a2-3" << "" << "123";
        // Only typing is filtered: a paste is the text it is, read later by its leading integer.
        QTest::newRow("digits field takes a paste as it is") << (scroll | ES_NUMBER) << 0 << "" << "-5 x" << "-5 x";
        // The typing is done first and the paste after it: "4a" leaves 4, then " 2" is added with
        // its blank, which makes "4 2".
        QTest::newRow("digits typed after a paste") << (scroll | ES_NUMBER) << 0 << "4a" << " 2" << "4 2";
        QTest::newRow("digits paste taken") << (scroll | ES_NUMBER) << 0 << "" << "907" << "907";
        // Typing stops at the third character. A paste that is too long is cut to what fits,
        // "12345" to "123", and is not refused as a whole.
        QTest::newRow("limit typed") << (scroll | ES_NUMBER) << 3 << "12345" << "" << "123";
        QTest::newRow("limit pasted") << (scroll | ES_NUMBER) << 3 << "" << "12345" << "123";
    }

    void editRules()
    {
        QFETCH(DWORD, style);
        QFETCH(int, limit);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);

        CTestDlg dlg({"Edit", 100, 40, WS_CAPTION, "MS Shell Dlg", 8, {{ControlKind::Edit, 7, "", 4, 4, 60, 14, kChild | style}}});
        ShowActive(dlg);
        CEdit edit(HandleOf(Control(dlg, 7)));
        // A limit of 0 sets no bound, as in Windows: the rows with 0 expect their whole text.
        // Taken literally, it would let nothing in.
        edit.SetLimitText(UINT(limit));
        QTest::keyClicks(Focus(dlg), typed);
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(Focus(dlg), Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(QString::fromStdString(edit.GetWindowText()), expected);
    }

    void fieldWithoutScrollingHoldsWhatFits()
    {
        // The style lacks ES_AUTOHSCROLL, so the width is the bound: 30 units are 45 pixels, far
        // too few for forty capital W. How many fit depends on the font, so the test asks for some
        // but not all of them and measures what was kept.
        CTestDlg dlg({"Edit", 100, 40, WS_CAPTION, "MS Shell Dlg", 8, {{ControlKind::Edit, 7, "", 4, 4, 30, 14, kChild | WS_BORDER}}});
        ShowActive(dlg);
        auto* edit = Control<QLineEdit>(dlg, 7);
        QTest::keyClicks(edit, QString(40, u'W'));
        const QString kept = edit->text();
        QVERIFY(!kept.isEmpty());
        QVERIFY(kept.size() < 40);
        QVERIFY(edit->fontMetrics().horizontalAdvance(kept) < edit->width());
        QTest::keyClick(edit, Qt::Key_Backspace); // shrinking always goes through
        QCOMPARE(edit->text().size(), kept.size() - 1);
    }

    void radioGroupsRunBetweenGroupControls()
    {
        CTestDlg dlg;
        ShowActive(dlg);
        // The dialog has no member for this radio button, so a wrapper is put around its handle.
        // WS_GROUP on IDC_ALL starts a group that takes in IDC_ONE, and WS_GROUP on IDC_OTHER
        // starts the next, so a choice in one must leave the other alone.
        CButton other(HandleOf(Control(dlg, IDC_OTHER)));
        QTest::mouseClick(Control(dlg, IDC_ALL), Qt::LeftButton);
        QTest::mouseClick(Control(dlg, IDC_OTHER), Qt::LeftButton);
        QCOMPARE(dlg.m_all.GetCheck(), BST_CHECKED); // another group
        QTest::mouseClick(Control(dlg, IDC_ONE), Qt::LeftButton);
        QCOMPARE(dlg.m_all.GetCheck(), BST_UNCHECKED);
        QCOMPARE(dlg.m_one.GetCheck(), BST_CHECKED);
        QCOMPARE(other.GetCheck(), BST_CHECKED);
        dlg.m_one.SetCheck(BST_UNCHECKED); // a program may leave a group with none checked
        QCOMPARE(dlg.m_one.GetCheck(), BST_UNCHECKED);
        QTest::mouseClick(Control(dlg, IDC_SOUND), Qt::LeftButton);
        QCOMPARE(dlg.m_sound.GetCheck(), BST_CHECKED);
    }

    void sortedListStartsWithoutSelection()
    {
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        // Added as 3, 1, 2 and listed as 1, 2, 3, because of CBS_SORT. Adding must not select
        // anything, although a Qt combo box picks its first item by itself: the selection is
        // CB_ERR and the text empty until one is chosen. Index 1 is then "2", counted in the
        // sorted order.
        for (const char* item : {"3", "1", "2"})
            dlg.m_list.AddString(item);
        auto* combo = Control<QComboBox>(dlg, IDC_LIST);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0) + combo->itemText(1) + combo->itemText(2), QString("123"));
        QVERIFY(!combo->isEditable());
        QCOMPARE(dlg.m_list.GetCurSel(), CB_ERR);
        QCOMPARE(dlg.m_list.GetWindowText(), std::string());
        combo->setCurrentIndex(1);
        QCOMPARE(dlg.m_list.GetCurSel(), 1);
        QCOMPARE(dlg.m_list.GetWindowText(), std::string("2"));
    }

    // A counting clock draws again only the ink of the glyphs that change, however big its
    // digits (at full screen a whole face would be a megabyte to send); anything else, all of it.
    void staticsRedrawWhatTheirTextChanges_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("whole");
        QTest::newRow("last digit") << "4:59" << "4:58" << false;
        QTest::newRow("three digits") << "5:00" << "4:59" << false;
        QTest::newRow("a tenth") << "0:09.5" << "0:09.4" << false;
        QTest::newRow("a one, narrow ink") << "0:02" << "0:01" << false;
        QTest::newRow("longer") << "0:10" << "0:09.9" << true;
        QTest::newRow("from nothing") << "" << "5:00" << true;
        // The twenty characters are far too wide for 900 pixels at this size and must be shrunk.
        // Both texts have the same length and shape, so the places stay the same and the last
        // digit alone needs drawing.
        QTest::newRow("drawn smaller to fit") << "88:88:88:88:88:88:88" << "88:88:88:88:88:88:87" << false;
    }

    void staticsRedrawWhatTheirTextChanges()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, whole);
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        QWidget* display = Control(dlg, IDC_DISPLAY);
        // A face's digits at full screen.
        display->window()->resize(900, 500);
        display->setGeometry(0, 0, 900, 480);
        QFont big = display->font();
        big.setPixelSize(300);
        display->setFont(big);
        CWnd wrapper(HandleOf(display));
        wrapper.SetWindowText(before.toStdString());
        // The old text must be on the screen and its paint events done before the filter goes in;
        // otherwise the first full paint would be counted as the result of the change.
        QVERIFY(QTest::qWaitForWindowExposed(display->window()));
        QCoreApplication::processEvents();
        const QImage drawnBefore = display->grab().toImage();

        // Gathers the area of the paint events on their way to the widget. It returns false, so
        // that they still arrive and the text is drawn. Painting may come in several pieces, which
        // is why they are added up.
        struct CPaints : QObject {
            QRegion region;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    region += static_cast<QPaintEvent*>(event)->region();
                return false;
            }
        } paints;
        display->installEventFilter(&paints);
        wrapper.SetWindowText(after.toStdString());
        QTRY_VERIFY(!paints.region.isEmpty());
        display->removeEventFilter(&paints);
        const QRect painted = paints.region.boundingRect();
        if (whole) {
            QCOMPARE(painted, display->rect());
            return;
        }
        // At 900 by 480 this means less than 600 across and less than 320 down. The box around all
        // pieces is measured, so two small areas at opposite ends would fail as one large area
        // does.
        QVERIFY2(painted.width() < display->width() * 2 / 3 && painted.height() < display->height() * 2 / 3,
            qPrintable(QStringLiteral("painted %1x%2 of %3x%4").arg(painted.width()).arg(painted.height()).arg(display->width()).arg(display->height())));
        // Every pixel the new text draws differently lies in what was drawn again.
        const QImage drawnAfter = display->grab().toImage();
        QCOMPARE(drawnAfter.size(), drawnBefore.size());
        for (int y = 0; y < drawnAfter.height(); ++y) {
            for (int x = 0; x < drawnAfter.width(); ++x) {
                // The images count device pixels and the painted area logical ones. At a ratio of
                // 2, pixel (100, 40) is point (50, 20), so the point is divided before it is
                // compared.
                if (drawnAfter.pixel(x, y) != drawnBefore.pixel(x, y) && !painted.contains(QPoint(x, y) / drawnAfter.devicePixelRatio()))
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) changed outside %3,%4 %5x%6").arg(x).arg(y).arg(painted.x()).arg(painted.y()).arg(painted.width()).arg(painted.height())));
            }
        }
    }

    // Once the caches are let go, the fonts in use are found again: every face, the big digits
    // and the dialog's own texts, draws as before, and a text set afterwards as it would have.
    void facesDrawTheSameAfterTheCachesAreReleased()
    {
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        QWidget* display = Control(dlg, IDC_DISPLAY);
        display->window()->resize(900, 500);
        display->setGeometry(0, 0, 900, 480);
        QFont big = display->font();
        big.setPixelSize(300);
        display->setFont(big);
        CWnd wrapper(HandleOf(display));
        wrapper.SetWindowText("4:58");
        QVERIFY(QTest::qWaitForWindowExposed(display->window()));
        // The whole window is kept here, with 4:58 in the display, and below it the face alone
        // with 4:57. The text is put back to 4:58 before the caches go, so that the first
        // comparison has the same text on both sides.
        const QImage window = display->window()->grab().toImage();
        wrapper.SetWindowText("4:57");
        const QImage counted = display->grab().toImage();
        wrapper.SetWindowText("4:58");

        ReleaseCaches();
        QCOMPARE(display->window()->grab().toImage(), window);
        wrapper.SetWindowText("4:57");
        QCOMPARE(display->grab().toImage(), counted);
    }

    // A face's images of its big digits go with the caches: a face out of play, or drawn
    // at a size the window no longer has, would keep them, and their fonts, until it is
    // drawn again. A face in play fills them again as it counts, and draws the same.
    void facesLetGoOfTheirGlyphImages()
    {
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        dlg.m_brush.CreateSolidBrush(RGB(0, 0, 0));
        // GlyphImageCount() belongs to the widget class, so the plain QWidget is cast to it. The
        // check that follows catches a display that is made as some other widget.
        auto* face = dynamic_cast<CStaticWidget*>(Control(dlg, IDC_DISPLAY));
        QVERIFY(face);
        face->window()->resize(900, 500);
        face->setGeometry(0, 0, 900, 480);
        QFont big = face->font();
        big.setPixelSize(300);
        face->setFont(big);
        CWnd wrapper(HandleOf(face));
        wrapper.SetWindowText("4:58");
        QVERIFY(QTest::qWaitForWindowExposed(face->window()));
        wrapper.SetWindowText("4:57");
        const QImage counted = face->grab().toImage();
        QVERIFY(face->GlyphImageCount() > 0);

        // While hidden the face gets no paint that could fill its images again, so the count after
        // ReleaseCaches() is what the release has left: none. Once the face is shown again, two
        // writes bring it back to 4:57, the text of the earlier picture, and the drawing makes new
        // images.
        face->hide();
        ReleaseCaches();
        QCOMPARE(face->GlyphImageCount(), 0);
        face->show();
        wrapper.SetWindowText("4:58");
        wrapper.SetWindowText("4:57");
        QCOMPARE(face->grab().toImage(), counted);
        QVERIFY(face->GlyphImageCount() > 0);
    }

    // Filled by its brush, a face hides what lies behind it: a change of its text paints the
    // face alone, not the window under it. Without the brush the window shows through again.
    void filledStaticsPaintAlone()
    {
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        QWidget* window = WidgetOf(dlg.GetSafeHwnd());
        QWidget* display = Control(dlg, IDC_DISPLAY);
        dlg.m_brush.CreateSolidBrush(RGB(0, 0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The face is given its brush while it paints, through OnCtlColor. It has to be painted
        // once with the brush before the filters start counting, or the first text change would
        // still be drawn as on an unfilled face.
        display->repaint();
        struct CPaints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                count += event->type() == QEvent::Paint ? 1 : 0;
                return false;
            }
        } windowPaints, displayPaints;
        window->installEventFilter(&windowPaints);
        display->installEventFilter(&displayPaints);
        // Reads the pixel from the screen. Grabbing the widget would make it paint, which would
        // add to the counts and show what it can draw, not what is displayed.
        const auto shownCorner = [&] {
            const QPoint at = display->mapTo(window, QPoint(1, 1));
            return window->screen()->grabWindow(window->winId(), at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
        };
        CWnd wrapper(HandleOf(display));
        wrapper.SetWindowText("0:04");
        // One write gives exactly one paint of the face. Pending events are then worked off before
        // the window's count is read, so that a late paint of the window would be noticed.
        QTRY_COMPARE(displayPaints.count, 1);
        QCoreApplication::processEvents();
        QCOMPARE(windowPaints.count, 0);
        QCOMPARE(shownCorner(), QColor(0, 0, 0));

        dlg.m_brush.DeleteObject();
        wrapper.SetWindowText("0:03");
        // Without a brush the face no longer covers what is behind it, so the window must paint
        // under it first. The corner then has the window's colour and no trace of the black.
        QTRY_VERIFY(windowPaints.count > 0);
        QCoreApplication::processEvents();
        QCOMPARE(shownCorner(), window->palette().color(QPalette::Window));
    }

    void coloursAreAskedOnEveryRepaint()
    {
        CTestDlg dlg;
        QVERIFY(dlg.Create());
        QWidget* display = Control(dlg, IDC_DISPLAY);
        const QColor background = WidgetOf(dlg.GetSafeHwnd())->palette().color(QPalette::Window);

        // Grabbing paints the control afresh, so the brush is asked for each time. Pixel (1, 1) is
        // clear of the centred text and shows the background alone. The second brush takes the
        // place of the first in the same object, without a call to tell the control.
        const auto cornerOf = [display] { return display->grab().toImage().pixelColor(1, 1); };
        QCOMPARE(cornerOf(), background); // no brush yet: the default background
        dlg.m_brush.CreateSolidBrush(RGB(0, 0, 0));
        QCOMPARE(cornerOf(), QColor(0, 0, 0));
        dlg.m_brush.CreateSolidBrush(RGB(255, 255, 255));
        QCOMPARE(cornerOf(), QColor(255, 255, 255));

        // The handler's text colour is the one drawn.
        dlg.m_text = RGB(255, 0, 0);
        const QImage image = display->grab().toImage();
        bool sawRed = false;
        for (int y = 0; y < image.height() && !sawRed; ++y)
            for (int x = 0; x < image.width() && !sawRed; ++x)
            {
                const QColor c = image.pixelColor(x, y); // edges are antialiased
                sawRed = c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        QVERIFY(sawRed);

        dlg.m_colourKinds.clear();
        Control(dlg, IDC_NAME)->grab();
        // An edit field asks with its own kind, and once for one paint. The list is cleared just
        // before, because the grabs of the display have left their entries in it.
        QCOMPARE(dlg.m_colourKinds, std::vector<UINT>{CTLCOLOR_EDIT});
    }

    void messageBoxIsModalWithOneOkButton_data()
    {
        QTest::addColumn<UINT>("type");
        QTest::addColumn<int>("icon");
        QTest::newRow("information") << MB_ICONINFORMATION << int(QMessageBox::Information);
        QTest::newRow("warning") << MB_ICONWARNING << int(QMessageBox::Warning);
        QTest::newRow("error") << MB_ICONERROR << int(QMessageBox::Critical);
    }

    void messageBoxIsModalWithOneOkButton()
    {
        QFETCH(UINT, type);
        QFETCH(int, icon);
        CTestDlg dlg;
        ShowActive(dlg);
        // Shows that the dialog's timers go on while the box is open, as a running clock needs.
        // The check is made inside the box's loop, after one more turn of events.
        dlg.SetTimer(4, 0); // due at once: it fires inside the box's loop
        bool answered = false;
        // MessageBox() blocks, so the inspection is queued first and runs once the box is up. It
        // ends by pressing OK, which lets the call return IDOK. A failed check leaves the lambda
        // early, and answered, set near its end, shows that it came through.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->text(), QString("PLAYER ONE has been flagged!"));
            QCOMPARE(box->windowTitle(), QString("Zanvik"));
            QCOMPARE(int(box->icon()), icon);
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->parentWidget(), WidgetOf(dlg.GetSafeHwnd()));
            QTest::qWait(0);
            QVERIFY(!dlg.m_timers.empty());
            answered = true;
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(dlg.MessageBox("PLAYER ONE has been flagged!", "Zanvik", MB_OK | type), IDOK);
        QVERIFY(answered);
    }

    void beepsReachTheObserver()
    {
        std::vector<UINT> beeps;
        SetBeepObserver([&beeps](UINT kind) { beeps.push_back(kind); });
        MessageBeep(MB_OK);
        MessageBeep(MB_ICONINFORMATION);
        // The observer holds a reference to the local list, so it is taken out again before the
        // list goes out of scope. An empty function means that there is no observer.
        SetBeepObserver({});
        QCOMPARE(beeps, (std::vector<UINT>{MB_OK, MB_ICONINFORMATION}));
        // Without an observer a real sound is tried; without a sound device it must just return.
        MessageBeep(MB_OK);
        MessageBeep(MB_ICONINFORMATION);
    }

    void systemMenuSendsItsCommands()
    {
        CTestDlg dlg;
        ShowActive(dlg);
        // Asked for with FALSE, the menu is the window's own, which can be added to. Its first
        // five entries are the standard ones, and with the separator counted Close has index 4,
        // which is used at the end.
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        QVERIFY(menu);
        QVERIFY(menu->AppendMenu(MF_SEPARATOR));
        QVERIFY(menu->AppendMenu(MF_STRING, 16, "&About..."));
        QStringList texts;
        for (QAction* action : menu->GetSafeHmenu()->actions())
            texts << (action->isSeparator() ? QString("-") : action->text());
        QCOMPARE(texts, (QStringList{"&Restore", "Mi&nimize", "Ma&ximize", "-", "&Close", "-", "&About..."}));

        // A right click on a button is the button's, not the menu's.
        QContextMenuEvent onButton(QContextMenuEvent::Mouse, QPoint(2, 2), Control(dlg, IDC_RUN)->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(Control(dlg, IDC_RUN), &onButton);
        QVERIFY(!QApplication::activePopupWidget());

        struct Opening {
            const char* name;
            std::function<void()> open;
        };
        const Opening openings[] = {
            {"right click on a static", [&] {
                 QWidget* label = Control(dlg, IDC_LABEL);
                 QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
                 QApplication::sendEvent(label, &event);
             }},
            {"Shift+F10", [&] { QTest::keyClick(Focus(dlg), Qt::Key_F10, Qt::ShiftModifier); }},
            {"Menu key", [&] { QTest::keyClick(Focus(dlg), Qt::Key_Menu); }},
        };
        // The three ways must open the same menu. Its last entry is the added one, and choosing it
        // sends its id, 16, as a system command to OnSysCommand. Clearing the records first keeps
        // one way from passing on the strength of another.
        for (const Opening& opening : openings) {
            dlg.m_sysCommands.clear();
            opening.open();
            QVERIFY2(QApplication::activePopupWidget() == menu->GetSafeHmenu(), opening.name);
            menu->GetSafeHmenu()->actions().last()->trigger();
            menu->GetSafeHmenu()->close();
            QCOMPARE(dlg.m_sysCommands, std::vector<UINT>{16});
        }

        // Close through the menu ends the dialog.
        menu->GetSafeHmenu()->actions()[4]->trigger();
        QVERIFY(!dlg.IsWindowVisible());
    }

    void dialogOpenedOverAnotherIsOwnedByIt()
    {
        CTestDlg main;
        ShowActive(main);
        CDialog child({"Child", 100, 50, WS_CAPTION | DS_MODALFRAME, "MS Shell Dlg", 8, {}});
        QVERIFY(child.Create());
        // The new dialog takes the active one as its owner without being told. It has a Qt parent
        // and is still a window of its own, not a control inside the first.
        QCOMPARE(WidgetOf(child.GetSafeHwnd())->parentWidget(), WidgetOf(main.GetSafeHwnd()));
        QVERIFY(WidgetOf(child.GetSafeHwnd())->isWindow());
    }

    void fontsFollowTheRequest()
    {
        LOGFONT lf{};
        std::strcpy(lf.lfFaceName, "Arial");
        // A positive height is that of the whole character cell, ascent and descent together, as
        // Windows defines it, so this is what the metrics are measured against. The width of 11
        // has to come out as a stretch below 100, that is, narrower than the face's natural form.
        lf.lfHeight = 22;
        lf.lfWidth = 11;
        lf.lfWeight = FW_BOLD;
        CFont status;
        QVERIFY(status.CreateFontIndirect(&lf));
        QVERIFY(status.GetSafeHandle());
        const QFont font = status.GetSafeHandle()->font;
        // The name asked for is Arial and the face found is Liberation Sans, so the test needs a
        // system where that font is installed and stands in for the other.
        QCOMPARE(QFontInfo(font).family(), QString("Liberation Sans"));
        QCOMPARE(font.weight(), QFont::Bold);
        QVERIFY(font.stretch() > 0 && font.stretch() < 100);
        const QFontMetricsF metrics(font);
        QVERIFY(qAbs(metrics.ascent() + metrics.descent() - 22) <= 1);

        for (int height : {50, 75, 137}) {
            LOGFONT clock{};
            std::strcpy(clock.lfFaceName, "Arial");
            clock.lfHeight = height;
            CFont f;
            QVERIFY(f.CreateFontIndirect(&clock));
            const QFontMetricsF m(f.GetSafeHandle()->font);
            QVERIFY2(qAbs(m.ascent() + m.descent() - height) <= 1.5, qPrintable(QString::number(height)));
            QCOMPARE(f.GetSafeHandle()->font.stretch(), int(QFont::AnyStretch)); // no width asked: the natural one
        }

        CTestDlg dlg;
        QVERIFY(dlg.Create());
        dlg.GetDlgItem(IDC_DISPLAY)->SetFont(&status);
        QCOMPARE(Control(dlg, IDC_DISPLAY)->font().pixelSize(), font.pixelSize());
        // Releases the font and empties the handle. The local font above is a copy and does not
        // depend on it.
        status.DeleteObject();
        QVERIFY(!status.GetSafeHandle());
    }

    void resourcesAreLookedUpById()
    {
        RegisterString(101, "&About...");
        QCOMPARE(LoadString(101), std::string("&About..."));
        QCOMPARE(LoadString(999), std::string());
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(red.save(&buffer, "PNG"));
        // The icon is registered by the address and size of its PNG data, which stays in the local
        // array through the rest of the test. An id that was not registered gives null for an icon
        // and an empty text for a string.
        RegisterIcon(128, {{reinterpret_cast<const unsigned char*>(png.constData()), std::size_t(png.size())}});
        QVERIFY(LoadIcon(128) && !LoadIcon(128)->Icon().isNull());
        QVERIFY(!LoadIcon(4));

        CTestDlg dlg({"About", 100, 40, WS_CAPTION, "MS Shell Dlg", 8, {{ControlKind::IconStatic, IDC_STATIC, "", 4, 4, 20, 20, WS_VISIBLE, "", 128}}});
        QVERIFY(dlg.Create());
        dlg.SetIcon(LoadIcon(128), TRUE);
        QVERIFY(!WidgetOf(dlg.GetSafeHwnd())->windowIcon().isNull());
        const QImage shown = Control(dlg, IDC_STATIC)->grab().toImage();
        // The icon's control does not follow the template's size: 20 units would be 30 pixels
        // across, yet it is 32 by 32. The pixel checked is in its middle.
        QCOMPARE(shown.size(), QSize(32, 32));
        QCOMPARE(shown.pixelColor(16, 16), QColor(Qt::red));
    }

    void windowTakesItsIconAfterItsFirstPaint()
    {
        // Read when the icon is first used, so they stay.
        static const QByteArray small = Png(16);
        static const QByteArray large = Png(256);
        RegisterIcon(129, {ImageOf(small), ImageOf(large)});
        // What is larger than 128 pixels is left out.
        QCOMPARE(LoadIcon(129)->Icon().availableSizes(), QList<QSize>{QSize(16, 16)});

        CIconDlg dlg;
        QVERIFY(dlg.Create());
        QWidget* window = WidgetOf(dlg.GetSafeHwnd());
        // OnInitDialog has already called SetIcon(), but the window has none when Create()
        // returns. It gets the icon in a later turn of the event loop, hence the wait below.
        QVERIFY(window->windowIcon().isNull());
        QTRY_VERIFY(!window->windowIcon().isNull());
    }

private:
    // Makes a red square as PNG data in memory, so that the tests need no image files. Being an
    // ordinary private member and not a slot, it is not run as a test.
    static QByteArray Png(int side)
    {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        image.save(&buffer, "PNG");
        return png;
    }
    // Passes on a pointer into the array and copies nothing, so the array must live, unchanged, as
    // long as the icon may still be read from it.
    static CIconImage ImageOf(const QByteArray& png)
    {
        return {reinterpret_cast<const unsigned char*>(png.constData()), std::size_t(png.size())};
    }

    // Sets its icon before it is first shown.
    class CIconDlg : public CTestDlg {
    protected:
        BOOL OnInitDialog() override
        {
            // The base goes first, so that the dialog is set up before the icon is given to it.
            CTestDlg::OnInitDialog();
            SetIcon(LoadIcon(129), TRUE);
            return TRUE;
        }
    };
};

// Supplies main(), which creates the QApplication that the widgets need and runs the slots of the
// class. The class is declared in a source file, so the output of moc for it is included after
// this.
QTEST_MAIN(CPlatformTest)
#include "PlatformTest.moc"
