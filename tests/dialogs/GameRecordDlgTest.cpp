/*
 * Checks the game record dialog: its table of moves and events, the summary, the chart, the copy
 * command, the keyboard and resizing. Each test builds a CGameRecordSample, opens the dialog on
 * what Shown() gives and compares the widgets with texts that the engine's functions, such as
 * RecordRows and SummaryText, make from the same data. The checks run in the lambda given to
 * RunModal, which must also close the dialog. As a failed check there leaves only the lambda, most
 * tests ask once more at the end whether the test has failed.
 */
#include "dialogs/GameRecordDlg.h"
#include "engine/RecordView.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "tests/dialogs/DialogTestKit.h"
#include "tests/support/GameRecordSample.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHeaderView>
#include <QTableView>

using namespace dialogtest;

namespace {

QTableView* Table(QWidget& d, int id)
{
    return Control<QTableView>(d, id);
}

QString Cell(QTableView& table, int row, int column)
{
    // Read from the model, so a cell that is scrolled out of view can be compared too.
    return table.model()->index(row, column).data().toString();
}

QString AccessibleText(QWidget* control, QAccessible::Text kind)
{
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(control);
    // A control without an accessible interface gives an empty text, which fails against the names
    // expected here instead of crashing.
    return readable ? readable->text(kind) : QString();
}

// The shot of the dialog, where ZANVIK_TEST_SCREENSHOTS names a folder.
void Shoot(QWidget& d, const QString& name)
{
    const QString shots = qEnvironmentVariable("ZANVIK_TEST_SCREENSHOTS");
    // Without the variable nothing is written. With it, the folder has to exist already, because
    // saving does not create it and a failed save fails the test.
    if (!shots.isEmpty())
        QVERIFY(d.grab().save(QStringLiteral("%1/%2.png").arg(shots, name)));
}

} // namespace

class CGameRecordDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }

    void opensOnTheLastRowWithEveryRow_data()
    {
        QTest::addColumn<int>("players");
        QTest::newRow("two") << 2;
        QTest::newRow("six") << 6;
    }
    void opensOnTheLastRowWithEveryRow()
    {
        QFETCH(int, players);
        const CGameRecordSample sample(players, 400);
        CGameRecordDlg dialog(sample.Shown());
        RunModal(dialog, [&](QWidget& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Game Record"));
            QTableView* table = Table(d, IDC_GR_TABLE);
            QVERIFY(table);
            // The expected cells come from the engine, with times written in the Face form, so
            // this checks that the dialog passes the rows on unchanged and not how they are
            // worded.
            const std::vector<RecordRowTexts> rows = RecordRows(sample.Shown(), TimeWriting::Face);
            QCOMPARE(table->model()->rowCount(), int(rows.size()));
            QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Time used"));
            // The first, the fourth and the last row stand for all; the row count above covers the
            // rest.
            for (int row : {0, 3, int(rows.size()) - 1}) {
                for (int column = 0; column < int(g_recordColumns); ++column)
                    QCOMPARE(Cell(*table, row, column), QString::fromStdString(rows[std::size_t(row)][std::size_t(column)]));
            }
            // The latest row has the focus, selected and in view.
            QCOMPARE(QApplication::focusWidget(), table);
            QCOMPARE(table->currentIndex().row(), int(rows.size()) - 1);
            QVERIFY(table->selectionModel()->isRowSelected(int(rows.size()) - 1, {}));
            // Being current is not enough: the row's rectangle has to meet the viewport, or the
            // table would have opened without scrolling down to it.
            QVERIFY(table->viewport()->rect().intersects(table->visualRect(table->currentIndex())));
            QTableView* summary = Table(d, IDC_GR_SUMMARY);
            QVERIFY(summary);
            QCOMPARE(summary->model()->rowCount(), players);
            // Summary rows count from 0, so row 1 is the second player, with the name in column 0.
            QCOMPARE(Cell(*summary, 1, 0), QString::fromUtf8(CGameRecordSample::s_names[1]));
            // Nothing has been dropped from this record, so the note about missing entries stays
            // hidden. The test past the bound checks the opposite.
            QVERIFY(!Control(d, IDC_GR_NOTE)->isVisible());
            Shoot(d, QStringLiteral("gamerecord-%1").arg(players));
            Key(d, Qt::Key_Escape);
        });
        // Reached even after a failed check in the lambda, because that returns from the lambda
        // alone and RunModal then dismisses the dialog.
        QVERIFY(!QTest::currentTestFailed());
    }

    void namesAndReadersGetEveryCharacter()
    {
        const CGameRecordSample sample(3);
        CGameRecordDlg dialog(sample.Shown());
        RunModal(dialog, [&](QWidget& d) {
            QTableView* table = Table(d, IDC_GR_TABLE);
            // With three players the first three rows belong to players 1 to 3 in turn, so
            // together they show each of the three names.
            for (int row = 0; row < 3; ++row)
                QCOMPARE(Cell(*table, row, 1), QString::fromUtf8(CGameRecordSample::s_names[row]));
            // The table reads as a table: rows, columns and their headings.
            QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(table);
            QVERIFY(readable);
            QCOMPARE(readable->role(), QAccessible::Table);
            QCOMPARE(readable->text(QAccessible::Name), QStringLiteral("Moves and events"));
            QAccessibleTableInterface* cells = readable->tableInterface();
            QVERIFY(cells);
            // The accessible table must report the same number of rows as the model, so that a
            // reader is offered all of them and not only those on screen.
            QCOMPARE(cells->rowCount(), table->model()->rowCount());
            QCOMPARE(cells->columnCount(), int(g_recordColumns));
            QCOMPARE(cells->columnDescription(3), QStringLiteral("Time left"));
            // The chart's summary is what a reader hears of it.
            QWidget* chart = Control(d, IDC_GR_CHART);
            QCOMPARE(AccessibleText(chart, QAccessible::Name), QStringLiteral("Time left by move"));
            // A reader cannot make anything of the drawn curves, so the chart's description has to
            // carry the whole summary as text.
            QCOMPARE(AccessibleText(chart, QAccessible::Description), QString::fromStdString(SummaryText(sample.Shown())));
            QCOMPARE(AccessibleText(Table(d, IDC_GR_SUMMARY), QAccessible::Name), QStringLiteral("Summary"));
            Click(d, IDCANCEL);
        });
        QVERIFY(!QTest::currentTestFailed());
    }

    void copyAndCtrlCPutTheRecordOnTheClipboard()
    {
        const CGameRecordSample sample(2);
        const QString expected = QString::fromStdString(RecordCopyText(sample.Shown()));
        CGameRecordDlg dialog(sample.Shown());
        RunModal(dialog, [&](QWidget& d) {
            // A known text is put on the clipboard before each copy. Otherwise the result of the
            // previous copy would let a command that does nothing pass.
            QApplication::clipboard()->setText(QStringLiteral("before"));
            Click(d, IDC_GR_COPY);
            QCOMPARE(QApplication::clipboard()->text(), expected);
            QApplication::clipboard()->setText(QStringLiteral("before"));
            FocusOn(*Table(d, IDC_GR_TABLE));
            // Only one row is selected when the dialog opens, yet Ctrl+C has to copy the whole
            // record, the same text as the button.
            Key(d, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), expected);
            // Alt and the mnemonic too, from the summary.
            QApplication::clipboard()->setText(QStringLiteral("before"));
            FocusOn(*Table(d, IDC_GR_SUMMARY));
            Key(d, Qt::Key_C, Qt::AltModifier);
            QCOMPARE(QApplication::clipboard()->text(), expected);
            Key(d, Qt::Key_Escape);
        });
        QVERIFY(!QTest::currentTestFailed());
    }

    void keysReachEveryPart()
    {
        const CGameRecordSample sample(2);
        CGameRecordDlg dialog(sample.Shown());
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            QTableView* table = Table(d, IDC_GR_TABLE);
            const int last = table->model()->rowCount() - 1;
            // The dialog opens on the last row, so one step up gives last - 1.
            Key(d, Qt::Key_Up);
            QCOMPARE(table->currentIndex().row(), last - 1);
            Key(d, Qt::Key_Home);
            QCOMPARE(table->currentIndex().row(), 0);
            // A QTableView by default uses Tab to move from cell to cell. Here a single Tab has to
            // leave the table, or a keyboard user would have to pass through all its cells to get
            // to the buttons.
            Key(d, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Table(d, IDC_GR_SUMMARY));
            Key(d, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Control(d, IDC_GR_COPY));
            Key(d, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), Control(d, IDCANCEL));
            // The fourth Tab closes the circle of table, summary, Copy and the closing button;
            // Shift+Tab then goes from the table straight back to that button.
            Key(d, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), table);
            Key(d, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), Control(d, IDCANCEL));
            Key(d, Qt::Key_Return);
        });
        QCOMPARE(result, INT_PTR(IDCANCEL));
    }

    // Past the bound the dialog says so, and the summary still counts every move.
    void saysWhatTheRecordNoLongerHolds()
    {
        // Ten past the number of entries the record keeps, so the oldest no longer fit and the
        // note has something to tell.
        const CGameRecordSample sample(2, int(CGameRecord::s_entriesKept) + 10);
        CGameRecordDlg dialog(sample.Shown());
        RunModal(dialog, [&](QWidget& d) {
            QWidget* note = Control(d, IDC_GR_NOTE);
            QVERIFY(note->isVisible());
            QCOMPARE(QString::fromStdString(dialog.GetDlgItem(IDC_GR_NOTE)->GetWindowText()),
                QString::fromStdString(DroppedText(sample.Shown())));
            // Guards the comparison above, which two empty texts would also satisfy.
            QVERIFY(!DroppedText(sample.Shown()).empty());
            QCOMPARE(Table(d, IDC_GR_TABLE)->model()->rowCount(), int(CGameRecord::s_entriesKept));
            // The table stops at the bound, but column 1 of the summary comes from the running
            // totals. Row 0 goes with Totals(1), since players count from 1 there.
            QCOMPARE(Cell(*Table(d, IDC_GR_SUMMARY), 0, 1),
                QString::number(sample.Shown().record.Totals(1).moves));
            Key(d, Qt::Key_Escape);
        });
        QVERIFY(!QTest::currentTestFailed());
    }

    // The table and the chart take what a larger window gives; the window goes no smaller
    // than its least size.
    void growsWithTheWindow()
    {
        const CGameRecordSample sample(6);
        CGameRecordDlg dialog(sample.Shown());
        RunModal(dialog, [&](QWidget& d) {
            QWidget* chart = Control(d, IDC_GR_CHART);
            const QSize before = chart->size();
            d.resize(d.width() + 200, d.height() + 150);
            // The new layout may arrive only after some events, so this waits for it. The chart
            // has to take all of the 200 extra pixels in width.
            QTRY_VERIFY(chart->width() == before.width() + 200);
            // The extra height is shared with the table, so the chart only has to gain some of the
            // 150 pixels.
            QVERIFY(chart->height() > before.height());
            QVERIFY(d.minimumWidth() > 0 && d.minimumHeight() > 0);
            const QRect summary = Control(d, IDC_GR_SUMMARY)->geometry();
            // Chart, summary and buttons must still stand one below the other after growing,
            // without overlapping.
            QVERIFY(summary.bottom() < Control(d, IDC_GR_COPY)->geometry().top());
            QVERIFY(chart->geometry().bottom() < summary.top());
            Shoot(d, QStringLiteral("gamerecord-6-large"));
            Key(d, Qt::Key_Escape);
        });
        QVERIFY(!QTest::currentTestFailed());
    }
};

QTEST_MAIN(CGameRecordDlgTest)
#include "GameRecordDlgTest.moc"
