/*
 * Checks the dialog that corrects running clocks: what it shows, which values it refuses and what
 * it hands back in m_correction. Each test fills a ClocksToAdjust, usually from ByoYomiClocks,
 * builds the dialog from it and drives the fields inside RunModal, then reads the correction once
 * the modal loop has returned. Times go in and come back in tenths of a second but are shown and
 * typed as clock text. A field left as it was gives an empty optional. Refusals open a message box
 * in a loop of its own, so AnswerNextBox has to be armed before the key that triggers it.
 */
#include "dialogs/AdjustClocksDlg.h"
#include "engine/TimeText.h"
#include "platform/qt/Handles.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "tests/dialogs/DialogTestKit.h"
#include "tests/support/AdjustClocksEdgeInputs.h"
#include "text/Translation.h"

#include <QAccessible>
#include <QMessageBox>

#include <cstdlib>
#include <optional>
#include <string>

using namespace dialogtest;

namespace {

// Players count from 1 and the ids of a column run on from player 1's, so player 2's time is
// IDC_ADJ_TIME1 + 1. The result is null when the dialog has no such row.
QLineEdit* Field(QWidget& d, int first, int player) { return Control<QLineEdit>(d, first + player - 1); }

// Two players, the second in byo-yomi with two periods left.
ClocksToAdjust ByoYomiClocks()
{
    ClocksToAdjust clocks;
    clocks.players = 2;
    clocks.overtime = OvertimeCount::ByoYomiPeriods;
    // 17987 tenths are 1798.7 seconds, shown as 29:58. The ampersand in the name checks that it is
    // shown as a character and not taken for a mnemonic.
    clocks.clocks[0] = {"ALICE & CO", 17987, 12, 5, false};
    clocks.clocks[1] = {"BOB", 254, 13, 2, true};
    return clocks;
}

// What a message box said, copied out while it was open, because the box is gone by the time the
// test compares. The count stays 0 if no box came.
struct CShownBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int count = 0;
};

// Answers the next message box with Enter, once it has noted what the box said.
void AnswerNextBox(CShownBox& shown)
{
    // The timer fires in the event loop that the box itself runs, while the key press that opened
    // it is still being handled. It keeps a reference to `shown`, which therefore has to outlive
    // it.
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTest::qFail("no message box opened", __FILE__, __LINE__);
            return;
        }
        shown = {box->text(), box->windowTitle(), box->icon(), shown.count + 1};
        QTest::keyClick(box, Qt::Key_Return);
    });
}

// A static's text, as the dialog reads it.
QString TextOf(CDialog& dialog, int id)
{
    const CWnd* control = dialog.GetDlgItem(id);
    return control ? QString::fromStdString(control->GetWindowText()) : QStringLiteral("(none)");
}

QString AccessibleName(QWidget* control)
{
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(control);
    return readable ? readable->text(QAccessible::Name) : QString();
}

} // namespace

class CAdjustClocksDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }

    void opensWithTheClocks()
    {
        CAdjustClocksDlg dialog(ByoYomiClocks());
        const INT_PTR result = RunModal(dialog, [&dialog](QWidget& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Adjust Clocks"));
            QVERIFY(d.isModal());
            QCOMPARE(TextOf(dialog, IDC_ADJ_NAME1), QStringLiteral("ALICE & CO"));
            QCOMPARE(TextOf(dialog, IDC_ADJ_NAME1 + 1), QStringLiteral("BOB"));
            QCOMPARE(TextOf(dialog, IDC_ADJ_OVERTIME_HEADER), QStringLiteral("Periods left"));
            // Whole seconds, the tenths dropped.
            QCOMPARE(Field(d, IDC_ADJ_TIME1, 1)->text(), QStringLiteral("29:58"));
            QCOMPARE(Field(d, IDC_ADJ_TIME1, 2)->text(), QStringLiteral("0:25"));
            QCOMPARE(Field(d, IDC_ADJ_MOVES1, 1)->text(), QStringLiteral("12"));
            QCOMPARE(Field(d, IDC_ADJ_PERIODS1, 2)->text(), QStringLiteral("2"));
            // This would be the time field of a third player, and only two are in play.
            QVERIFY(!Control(d, IDC_ADJ_TIME1 + 2));
            QCOMPARE(AccessibleName(Field(d, IDC_ADJ_TIME1, 1)), QStringLiteral("Player 1 time left"));
            QCOMPARE(AccessibleName(Field(d, IDC_ADJ_PERIODS1, 2)), QStringLiteral("Player 2 byo-yomi periods left"));
            QCOMPARE(Focus(d), Field(d, IDC_ADJ_TIME1, 1));
            // The focus starts on player 1's time, so the list begins with the field after it and
            // ends by coming round to it again.
            const QList<QWidget*> order{Field(d, IDC_ADJ_MOVES1, 1), Field(d, IDC_ADJ_PERIODS1, 1),
                Field(d, IDC_ADJ_TIME1, 2), Field(d, IDC_ADJ_MOVES1, 2), Field(d, IDC_ADJ_PERIODS1, 2), Control(d, IDOK),
                Control(d, IDCANCEL), Field(d, IDC_ADJ_TIME1, 1)};
            for (QWidget* next : order) {
                Key(d, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), next);
            }
            SaveShot(d, "adjustclocks");
            End(d, Ending::Escape);
        });
        QCOMPARE(result, INT_PTR(IDCANCEL));
        QCOMPARE(dialog.m_correction, Correction{});
    }

    // Only what was typed anew comes back; a field typed back to what it showed is unchanged.
    void typedFieldsAreTheCorrection()
    {
        CAdjustClocksDlg dialog(ByoYomiClocks());
        const INT_PTR result = RunModal(dialog, [](QWidget& d) {
            Type(*Field(d, IDC_ADJ_TIME1, 1), "1:02:03");
            // Player 1's moves already show 12, so typing 12 again must leave the moves unset in
            // the correction.
            Type(*Field(d, IDC_ADJ_MOVES1, 1), "12");
            Type(*Field(d, IDC_ADJ_TIME1, 2), " 1:30");
            Type(*Field(d, IDC_ADJ_PERIODS1, 2), "1");
            Key(d, Qt::Key_Return);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        // 1:02:03 is 3723 seconds, or 37230 tenths. Below, " 1:30" with its leading blank is read
        // as 90 seconds, or 900 tenths.
        QCOMPARE(dialog.m_correction[0], (ClockCorrection{37230, {}, {}}));
        QCOMPARE(dialog.m_correction[1], (ClockCorrection{900, {}, 1}));
        for (std::size_t slot = 2; slot < g_maxPlayers; ++slot)
            QCOMPARE(dialog.m_correction[slot], ClockCorrection{});
    }

    void refusesWhatIsNoValue_data()
    {
        QTest::addColumn<int>("row");
        const std::vector<AdjustClocksEdgeInput>& inputs = AdjustClocksEdgeInputs();
        // A row carries only its index; the test looks the input up again in the same table.
        for (std::size_t row = 0; row < inputs.size(); ++row)
            QTest::newRow(inputs[row].name) << int(row);
    }

    // Pasted whole, refused with a box that names the player and the field, the text kept,
    // the focus back on it and nothing applied; mended, OK applies it.
    void refusesWhatIsNoValue()
    {
        QFETCH(int, row);
        const AdjustClocksEdgeInput& edge = AdjustClocksEdgeInputs()[static_cast<std::size_t>(row)];
        ClocksToAdjust clocks = ByoYomiClocks();
        clocks.overtime = edge.overtime;
        // Every clock is put in overtime whenever the input's kind of overtime has a count,
        // because a player in main time may have that field disabled, as the Canadian test shows.
        for (ClockReading& clock : clocks.clocks)
            clock.overtime = edge.overtime != OvertimeCount::None;
        const int id = edge.field + edge.player - 1;
        const std::string name = clocks.clocks[static_cast<std::size_t>(edge.player - 1)].name;
        CAdjustClocksDlg dialog(clocks);
        CShownBox shown;
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            QLineEdit& field = *Control<QLineEdit>(d, id);
            // Pasted rather than typed, since a field may drop characters as they are typed. The
            // next check makes sure that the whole input arrived.
            Paste(field, QString::fromUtf8(edge.input));
            QCOMPARE(field.text(), QString::fromUtf8(edge.input));
            // Has to come before the key on OK: that key press does not return until the box has
            // been answered.
            AnswerNextBox(shown);
            FocusOn(*Control(d, IDOK));
            // Space presses the focused OK button. The box opens, is noted and is closed before
            // this line returns, so the checks that follow see the dialog after the refusal.
            Key(d, Qt::Key_Space);
            QCOMPARE(shown.count, 1);
            QCOMPARE(shown.text, QString::fromStdString(FillIn(edge.problem, name)));
            QCOMPARE(shown.caption, QStringLiteral("Adjust Clocks"));
            QCOMPARE(shown.icon, QMessageBox::Warning);
            QVERIFY(d.isVisible());
            QCOMPARE(dialog.m_correction, Correction{});
            // Offscreen, no window manager hands the activation back when the box closes.
            d.activateWindow();
            QCOMPARE(Focus(d), &field);
            QCOMPARE(field.text(), QString::fromUtf8(edge.input));
            Paste(field, QString::fromUtf8(edge.mended));
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        const ClockCorrection& fix = dialog.m_correction[static_cast<std::size_t>(edge.player - 1)];
        // The input's field is the id of player 1's control in a column, so it also tells which
        // member of the correction to check.
        if (edge.field == IDC_ADJ_TIME1)
            QCOMPARE(fix.time, ParseTimeText(edge.mended));
        else if (edge.field == IDC_ADJ_MOVES1)
            QCOMPARE(fix.moves, std::optional<std::int32_t>(std::atoi(edge.mended)));
        else
            QCOMPARE(fix.periods, std::optional<std::int32_t>(std::atoi(edge.mended)));
    }

    // Canadian moves are counted in overtime only: a player in main time has none to set.
    void canadianMovesLeftInOvertimeOnly()
    {
        ClocksToAdjust clocks = ByoYomiClocks();
        clocks.overtime = OvertimeCount::CanadianMovesLeft;
        // The periods member serves both kinds of overtime: here it holds the 7 Canadian moves
        // left, and the corrected 3 comes back in the same place.
        clocks.clocks[1].periods = 7;
        CAdjustClocksDlg dialog(clocks);
        const INT_PTR result = RunModal(dialog, [&dialog](QWidget& d) {
            QCOMPARE(TextOf(dialog, IDC_ADJ_OVERTIME_HEADER), QStringLiteral("Moves left"));
            QVERIFY(!Control(d, IDC_ADJ_PERIODS1));
            // Player 1 is still in main time, so the field is there but disabled and empty.
            QVERIFY(!Field(d, IDC_ADJ_MOVES_LEFT1, 1)->isEnabled());
            QCOMPARE(Field(d, IDC_ADJ_MOVES_LEFT1, 1)->text(), QString());
            QCOMPARE(Field(d, IDC_ADJ_MOVES_LEFT1, 2)->text(), QStringLiteral("7"));
            QCOMPARE(AccessibleName(Field(d, IDC_ADJ_MOVES_LEFT1, 2)), QStringLiteral("Player 2 Canadian moves left"));
            SaveShot(d, "adjustclocks-canadian");
            Type(*Field(d, IDC_ADJ_MOVES_LEFT1, 2), "3");
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        QCOMPARE(dialog.m_correction[0], ClockCorrection{});
        QCOMPARE(dialog.m_correction[1], (ClockCorrection{{}, {}, 3}));
    }

    // Without overtime there is no third column, and each number of players has its rows.
    void rowsForThePlayersInPlay()
    {
        for (int players = 1; players <= g_maxPlayers; ++players) {
            // No names and no overtime are set, so the dialog has to fall back on "Player 1" and
            // so on, and leave the overtime header out.
            ClocksToAdjust clocks;
            clocks.players = players;
            CAdjustClocksDlg dialog(clocks);
            QVERIFY(dialog.Create());
            QWidget& d = *WidgetOf(dialog.GetSafeHwnd());
            QVERIFY(!dialog.GetDlgItem(IDC_ADJ_OVERTIME_HEADER));
            QCOMPARE(TextOf(dialog, IDC_ADJ_NAME1 + players - 1), QStringLiteral("Player %1").arg(players));
            QVERIFY(Field(d, IDC_ADJ_MOVES1, players));
            // The row after the last player must be missing, also when all g_maxPlayers are in
            // play.
            QVERIFY(!Field(d, IDC_ADJ_MOVES1, players + 1));
            QVERIFY(d.geometry().height() < 300);
        }
    }
};

QTEST_MAIN(CAdjustClocksDlgTest)
#include "AdjustClocksDlgTest.moc"
