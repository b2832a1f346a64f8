/*
 * Drives CPlayersDlg through its Qt widgets and checks its layout, the button it opens with, and
 * the count left in m_count once it closes. Most tests follow one path: a count goes into the
 * constructor, RunModal passes the open dialog to a lambda that presses keys or clicks, End closes
 * it, and the result code and m_count are read afterwards. CheckedCount reads the radio buttons
 * for these tests, and initTestCase registers the resources before the first dialog is made.
 */
#include "dialogs/PlayersDlg.h"
#include "platform/qt/Handles.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "tests/dialogs/DialogTestKit.h"

#include <QRadioButton>

#include <array>

using namespace dialogtest;

namespace {

// The radio button of each count, one to six.
constexpr std::array<int, 6> g_radioIds{IDC_PLAYERS_ONE, IDC_PLAYERS_TWO, IDC_PLAYERS_THREE, IDC_PLAYERS_FOUR,
    IDC_PLAYERS_FIVE, IDC_PLAYERS_SIX};

// The count whose button is checked, 0 for none; -1 when more than one is.
int CheckedCount(QWidget& dialog)
{
    // Once two buttons are found the value is -1, which is not 0 either, so a third cannot turn it
    // back into a count: buttons 2 and 5 checked give 2, then -1.
    int checked = 0;
    for (int count = 1; count <= 6; ++count) {
        if (Control<QRadioButton>(dialog, g_radioIds[std::size_t(count - 1)])->isChecked())
            checked = checked == 0 ? count : -1;
    }
    return checked;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the test it
// is named after, which then runs once per row.
class CPlayersDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }

    // Uses Create instead of RunModal, because the widgets are only measured and read and no
    // ending is needed.
    void layoutInDialogUnits()
    {
        CPlayersDlg dialog(2);
        QVERIFY(dialog.Create());
        QWidget& d = *WidgetOf(dialog.GetSafeHwnd());
        QCOMPARE(d.windowTitle(), QStringLiteral("Set Number of Players"));
        // Four dialog units across, or eight down, make one base unit, so the expected pixels are
        // worked out from the base units and not written down as fixed numbers.
        const CBaseUnits units = DialogBaseUnits(8);
        QCOMPARE(d.size(), ToQRect(MapDialogRect(units, 0, 0, 118, 89)).size());
        struct Placed {
            int id;
            QString caption;
            QRect units;
        };
        const Placed placed[] = {
            {IDC_PLAYERS_ONE, "&1 - One", {15, 20, 43, 10}},
            {IDC_PLAYERS_TWO, "&2 - Two", {15, 35, 43, 10}},
            {IDC_PLAYERS_THREE, "&3 - Three", {15, 50, 43, 10}},
            {IDC_PLAYERS_FOUR, "&4 - Four", {63, 20, 45, 10}},
            {IDC_PLAYERS_FIVE, "&5 - Five", {63, 35, 45, 10}},
            {IDC_PLAYERS_SIX, "&6 - Six", {63, 50, 45, 10}},
            {IDOK, "OK", {7, 68, 50, 14}},
            {IDCANCEL, "Cancel", {61, 68, 50, 14}},
            {IDC_PLAYERS_QUESTION, "How many clocks?", {7, 7, 104, 57}},
        };
        for (const Placed& p : placed) {
            QWidget* control = Control(d, p.id);
            QVERIFY2(control, qPrintable(QString::number(p.id)));
            const QRect expected = ToQRect(MapDialogRect(units, p.units.x(), p.units.y(), p.units.width(), p.units.height()));
            // The corner must match for radio buttons too, but their size is left out, since a
            // button may grow past its template rectangle to fit its caption.
            QCOMPARE(PlacedInWindow(*control).topLeft(), expected.topLeft());
            if (!qobject_cast<QRadioButton*>(control))
                QCOMPARE(control->size(), expected.size());
            QCOMPARE(QString::fromStdString(dialog.GetDlgItem(p.id)->GetWindowText()), p.caption);
        }
        // The caption of each button must show whole, even where the button grew, inside the
        // question's frame.
        QWidget* question = Control(d, IDC_PLAYERS_QUESTION);
        for (const int id : g_radioIds) {
            auto* radio = Control<QRadioButton>(d, id);
            QVERIFY2(radio->width() >= radio->sizeHint().width(), qPrintable(radio->text()));
            // geometry() is relative to the parent, so the frame has to be the parent before
            // right() can be held against its width.
            QCOMPARE(radio->parentWidget(), question);
            QVERIFY2(radio->geometry().right() < question->width(), qPrintable(radio->text()));
        }
    }

    void checksTheCountHandedIn_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("checked");
        for (int count = 1; count <= 6; ++count)
            QTest::addRow("%d", count) << count << count;
        // 0 and 7 lie just outside the range one to six, on either side.
        QTest::newRow("0 checks none") << 0 << 0;
        QTest::newRow("7 checks none") << 7 << 0;
    }

    // OK at once hands the count back, and 0 when none was checked.
    void checksTheCountHandedIn()
    {
        QFETCH(int, count);
        QFETCH(int, checked);
        CPlayersDlg dialog(count);
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            QCOMPARE(CheckedCount(d), checked);
            if (count == 2)
                SaveShot(d, "players");
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        // What is checked decides the count, not what was handed in: 7 checks no button, so OK
        // leaves 0 in m_count.
        QCOMPARE(dialog.m_count, checked);
    }

    void keysPickTheCount_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("count");
        QTest::newRow("1") << int(Qt::Key_1) << int(Qt::NoModifier) << 1;
        QTest::newRow("3") << int(Qt::Key_3) << int(Qt::NoModifier) << 3;
        QTest::newRow("4") << int(Qt::Key_4) << int(Qt::NoModifier) << 4;
        QTest::newRow("6") << int(Qt::Key_6) << int(Qt::NoModifier) << 6;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 5;
        QTest::newRow("Alt+6") << int(Qt::Key_6) << int(Qt::AltModifier) << 6;
        QTest::newRow("7 is no count") << int(Qt::Key_7) << int(Qt::NoModifier) << 2;
    }

    void keysPickTheCount()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, count);
        // Opens on 2, which no key row picks, so a key that did nothing would show up as 2. The
        // row for 7 expects exactly that.
        CPlayersDlg dialog(2);
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            Key(d, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(CheckedCount(d), count);
            End(d, Ending::EnterOnOk);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        QCOMPARE(dialog.m_count, count);
    }

    // Clicking one button unchecks the others: the dialog never ends with two.
    void clickReplacesTheCheck()
    {
        CPlayersDlg dialog(2);
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            QTest::mouseClick(Control(d, IDC_PLAYERS_FIVE), Qt::LeftButton);
            QCOMPARE(CheckedCount(d), 5);
            // A second click on the checked button must leave it checked; a radio button is not a
            // toggle.
            QTest::mouseClick(Control(d, IDC_PLAYERS_FIVE), Qt::LeftButton);
            QCOMPARE(CheckedCount(d), 5);
            QTest::mouseClick(Control(d, IDC_PLAYERS_THREE), Qt::LeftButton);
            QCOMPARE(CheckedCount(d), 3);
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        QCOMPARE(dialog.m_count, 3);
    }

    void endings_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << Ending::OkButton << IDOK;
        QTest::newRow("Enter on a count") << Ending::EnterElsewhere << IDOK;
        QTest::newRow("Cancel button") << Ending::CancelButton << IDCANCEL;
        QTest::newRow("Enter on Cancel") << Ending::EnterOnCancel << IDCANCEL;
        QTest::newRow("Escape") << Ending::Escape << IDCANCEL;
        QTest::newRow("close box") << Ending::CloseBox << IDCANCEL;
    }

    // Only OK hands the new count back; otherwise the one handed in stays.
    void endings()
    {
        QFETCH(Ending, ending);
        QFETCH(int, result);
        CPlayersDlg dialog(2);
        const INT_PTR ended = RunModal(dialog, [&](QWidget& d) {
            // Picks 6 before each ending, so the cancelling rows have a changed check to throw
            // away and must still give 2.
            Key(d, Qt::Key_6);
            End(d, ending, Control(d, IDC_PLAYERS_SIX));
        });
        QCOMPARE(ended, INT_PTR(result));
        QCOMPARE(dialog.m_count, result == IDOK ? 6 : 2);
    }
};

// Supplies main(). The class is declared in a source file, so its moc output has to be included
// after it.
QTEST_MAIN(CPlayersDlgTest)
#include "PlayersDlgTest.moc"
