/*
 * Checks the Moretime dialog, which gives extra time to all players or to one: its layout, its tab
 * order, the choice of player, the two amount fields and the ways to end it. Most tests drive the
 * real widgets inside RunModal and read m_player and m_amount after the loop has ended. There,
 * player 0 stands for no single player and the amount is in seconds. Layout and list contents need
 * no modal loop, so those tests use Create. Do turns the step names in the data rows into key
 * presses and clicks.
 */
#include "dialogs/MoretimeDlg.h"
#include "platform/qt/Handles.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "tests/dialogs/DialogTestKit.h"

#include <QComboBox>
#include <QRadioButton>

#include <cstdlib>

using namespace dialogtest;

namespace {

QRadioButton* AllRadio(QWidget& d) { return Control<QRadioButton>(d, IDC_MORETIME_ALL); }
QRadioButton* PlayerRadio(QWidget& d) { return Control<QRadioButton>(d, IDC_MORETIME_PLAYER); }
QComboBox* List(QWidget& d) { return Control<QComboBox>(d, IDC_MORETIME_LIST); }
QLineEdit* Minutes(QWidget& d) { return Control<QLineEdit>(d, IDC_MORETIME_MINUTES); }
QLineEdit* Seconds(QWidget& d) { return Control<QLineEdit>(d, IDC_MORETIME_SECONDS); }

// One step of a player's way through the "Moretime to" box.
void Do(QWidget& dialog, const QString& step)
{
    if (step == "Tab") {
        Key(dialog, Qt::Key_Tab);
    } else if (step == "Alt+A") {
        Key(dialog, Qt::Key_A, Qt::AltModifier);
    } else if (step == "Alt+P") {
        Key(dialog, Qt::Key_P, Qt::AltModifier);
    } else if (step == "click list") {
        // Goes through the window rather than the widget, because the click has to move the focus
        // as a real one does; the focus is what ticks the player button.
        ClickThroughWindow(*List(dialog));
        // The click opens the list, and an open popup would take the input meant for the steps
        // that follow.
        List(dialog)->hidePopup();
    } else if (step.size() == 1 && step[0].isDigit()) {
        // A digit typed in the list picks that number.
        QCOMPARE(QApplication::focusWidget(), List(dialog));
        // The key goes straight to the list, so the check above has to prove that an earlier step
        // put the focus there.
        QTest::keyClick(List(dialog), step[0].toLatin1());
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

} // namespace

class CMoretimeDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }

    void opensAsDesigned()
    {
        CMoretimeDlg dialog(2);
        const INT_PTR result = RunModal(dialog, [](QWidget& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Moretime"));
            QVERIFY(d.isModal());
            QVERIFY(AllRadio(d)->isChecked());
            QVERIFY(!PlayerRadio(d)->isChecked());
            QCOMPARE(Minutes(d)->text(), QStringLiteral("1"));
            QCOMPARE(Seconds(d)->text(), QStringLiteral("0"));
            // An index of -1 means that no player has been picked, which is how the list has to
            // open.
            QCOMPARE(List(d)->currentIndex(), -1);
            QCOMPARE(Focus(d), AllRadio(d));

            // The template order is the tab order, the radio group one stop entered at its ticked
            // button: the list ticks "&Player No:" as it takes the focus.
            const QList<QWidget*> order{List(d), Minutes(d), Seconds(d), Control(d, IDOK), Control(d, IDCANCEL), PlayerRadio(d)};
            for (QWidget* next : order) {
                Key(d, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), next);
            }
            // Tabbing through the list checked "&Player No:"; put things back for the picture.
            AllRadio(d)->click();
            SaveShot(d, "moretime");
            End(d, Ending::CancelButton);
        });
        QCOMPARE(result, INT_PTR(IDCANCEL));
    }

    void layoutInDialogUnits()
    {
        CMoretimeDlg dialog(2);
        QVERIFY(dialog.Create());
        QWidget& d = *WidgetOf(dialog.GetSafeHwnd());
        const CBaseUnits units = DialogBaseUnits(8);
        QCOMPARE(d.size(), ToQRect(MapDialogRect(units, 0, 0, 163, 74)).size());
        // One control as the template places it. The rectangle is in dialog units from the
        // window's corner, and the caption is the window text, which for an edit field is its
        // content.
        struct Placed {
            int id;
            QString caption;
            QRect units;
        };
        const Placed placed[] = {
            {IDC_MORETIME_ALL, "&All", {18, 19, 74, 10}},
            {IDC_MORETIME_PLAYER, "&Player No:", {18, 34, 46, 10}},
            {IDC_MORETIME_LIST, "", {66, 32, 30, 76}},
            {IDC_MORETIME_MINUTES, "1", {126, 17, 21, 14}},
            {IDC_MORETIME_SECONDS, "0", {126, 33, 21, 14}},
            {IDOK, "OK", {7, 53, 50, 14}},
            {IDCANCEL, "Cancel", {106, 53, 50, 14}},
            {IDC_MORETIME_TO_GROUP, "Moretime to", {7, 7, 93, 44}},
            {IDC_MORETIME_AMOUNT_GROUP, "Amount", {103, 7, 53, 44}},
            {IDC_MORETIME_MINUTES_UNIT, "min", {107, 20, 16, 8}},
            {IDC_MORETIME_SECONDS_UNIT, "s", {115, 35, 8, 8}},
        };
        for (const Placed& p : placed) {
            QWidget* control = Control(d, p.id);
            QVERIFY2(control, qPrintable(QString::number(p.id)));
            const QRect expected = ToQRect(MapDialogRect(units, p.units.x(), p.units.y(), p.units.width(), p.units.height()));
            // Positions are taken relative to the window, so they hold even for a control that
            // lies inside a group box.
            QCOMPARE(PlacedInWindow(*control).topLeft(), expected.topLeft());
            // Radio buttons and the list are checked by position only. The template height of a
            // drop-down list includes its opened part, here 76 units against 14 for an edit field,
            // so it cannot match the closed widget.
            if (!qobject_cast<QRadioButton*>(control) && !qobject_cast<QComboBox*>(control))
                QCOMPARE(control->size(), expected.size());
            QCOMPARE(QString::fromStdString(dialog.GetDlgItem(p.id)->GetWindowText()), p.caption);
        }
    }

    void listOffersThePlayers_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("one") << 1 << QStringList{"1"};
        QTest::newRow("two") << 2 << QStringList{"1", "2"};
        QTest::newRow("six") << 6 << QStringList{"1", "2", "3", "4", "5", "6"};
    }

    void listOffersThePlayers()
    {
        QFETCH(int, players);
        QFETCH(QStringList, items);
        CMoretimeDlg dialog(players);
        QVERIFY(dialog.Create());
        QComboBox* list = List(*WidgetOf(dialog.GetSafeHwnd()));
        // Checked for each number of players: even with only one to choose from, nothing is picked
        // beforehand.
        QCOMPARE(list->currentIndex(), -1);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        QCOMPARE(shown, items);
    }

    void choosesWhoGetsTime_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("playerChecked");
        // The player is 0 when All is ticked and also when the player button is ticked without a
        // number picked.
        QTest::addColumn<int>("player");
        QTest::newRow("OK at once") << 2 << QStringList{} << false << 0;
        QTest::newRow("Player No without a number") << 2 << QStringList{"Alt+P"} << true << 0;
        QTest::newRow("Tab into the list, no pick") << 2 << QStringList{"Tab"} << true << 0;
        QTest::newRow("click on the list, no pick") << 2 << QStringList{"click list"} << true << 0;
        QTest::newRow("Tab and pick 2") << 2 << QStringList{"Tab", "2"} << true << 2;
        QTest::newRow("pick 6 of six") << 6 << QStringList{"Tab", "6"} << true << 6;
        // Going back to All gives 0 although 4 was picked. The next row shows that the list
        // remembers the pick: ticking the player button again brings the 4 back.
        QTest::newRow("pick, then All") << 6 << QStringList{"Tab", "4", "Alt+A"} << false << 0;
        QTest::newRow("All, then Player No again") << 6 << QStringList{"Tab", "4", "Alt+A", "Alt+P"} << true << 4;
    }

    void choosesWhoGetsTime()
    {
        QFETCH(int, players);
        QFETCH(QStringList, steps);
        QFETCH(bool, playerChecked);
        QFETCH(int, player);
        CMoretimeDlg dialog(players);
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            for (const QString& step : steps)
                Do(d, step);
            QCOMPARE(PlayerRadio(d)->isChecked(), playerChecked);
            // Exactly one of the two buttons may be ticked, however the steps got there.
            QCOMPARE(AllRadio(d)->isChecked(), !playerChecked);
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        QCOMPARE(dialog.m_player, player);
        // The fields are not touched in this test, so the amount is the initial 1 minute and 0
        // seconds, or 60.
        QCOMPARE(dialog.m_amount, 60);
    }

    void readsTheAmount_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<int>("amount");
        QTest::newRow("both emptied") << "" << "" << 0;
        // Seconds above 59 are neither refused nor cut: 999 * 60 + 999 gives 60939.
        QTest::newRow("largest") << "999" << "999" << 999 * 60 + 999;
        QTest::newRow("seconds only") << "" << "45" << 45;
        QTest::newRow("minutes only") << "5" << "" << 300;
        // Leading zeros do not make a number octal: "010" is read as 10, so the amount is 430.
        QTest::newRow("leading zeros") << "007" << "010" << 7 * 60 + 10;
    }

    void readsTheAmount()
    {
        QFETCH(QString, minutes);
        QFETCH(QString, seconds);
        QFETCH(int, amount);
        CMoretimeDlg dialog(2);
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            // Typing an empty text still selects and deletes what was there, so this also empties
            // the field.
            Type(*Minutes(d), minutes);
            Type(*Seconds(d), seconds);
            QCOMPARE(Minutes(d)->text(), minutes);
            QCOMPARE(Seconds(d)->text(), seconds);
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        QCOMPARE(dialog.m_player, 0);
        QCOMPARE(dialog.m_amount, amount);
    }

    void fieldsTakeThreeCharacters_data()
    {
        // The two ways in differ: typing drops whatever is not a digit, while a paste keeps
        // letters, blanks and the minus. Both stop at three characters.
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        // A paste replaces the field's "1" as it is, cut to the limit; OK reads its leading integer.
        QTest::newRow("paste digits") << true << "123" << "123";
        QTest::newRow("paste digits and letters") << true << "12abc" << "12a";
        QTest::newRow("paste a negative number") << true << "-5" << "-5";
        QTest::newRow("paste a blank and digits") << true << " 42" << " 42";
        QTest::newRow("paste a digit and a letter") << true << "7x" << "7x";
        QTest::newRow("paste 500 digits") << true << QString(500, u'7') << "777";
        QTest::newRow("type a fourth digit") << false << "1234" << "123";
        // The dropped letter takes up no room, so the digit after it still gets in.
        QTest::newRow("type a letter") << false << "1a2" << "12";
        QTest::newRow("type a minus") << false << "-5" << "5";
    }

    void fieldsTakeThreeCharacters()
    {
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        CMoretimeDlg dialog(2);
        QStringList shown;
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            for (QLineEdit* field : {Minutes(d), Seconds(d)}) {
                // The fields open with 1 and 0; both are set to 1 so that each input meets the
                // same start.
                field->setText(QStringLiteral("1"));
                if (paste)
                    Paste(*field, input);
                else
                    Type(*field, input);
                shown << field->text();
            }
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        QCOMPARE(shown, QStringList({kept, kept}));
        // Both fields hold the same text, so with its leading integer n the amount is 60n + n.
        // "12a" counts as 12 and gives 732, and "-5" gives -305.
        QCOMPARE(dialog.m_amount, std::atoi(kept.toStdString().c_str()) * 61);
    }

    void endings_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << Ending::OkButton << IDOK;
        QTest::newRow("Enter on OK") << Ending::EnterOnOk << IDOK;
        // Enter in an edit field counts as OK, because OK is the default button; on Cancel, as two
        // rows below, it cancels.
        QTest::newRow("Enter in the seconds field") << Ending::EnterElsewhere << IDOK;
        QTest::newRow("Cancel button") << Ending::CancelButton << IDCANCEL;
        QTest::newRow("Enter on Cancel") << Ending::EnterOnCancel << IDCANCEL;
        QTest::newRow("Escape") << Ending::Escape << IDCANCEL;
        QTest::newRow("close box") << Ending::CloseBox << IDCANCEL;
    }

    // Whatever was chosen, only OK hands it back.
    void endings()
    {
        QFETCH(Ending, ending);
        QFETCH(int, result);
        // Three players, so that the number 3 picked below is in the list.
        CMoretimeDlg dialog(3);
        const INT_PTR ended = RunModal(dialog, [&](QWidget& d) {
            Do(d, "Tab");
            Do(d, "3");
            Type(*Minutes(d), "2");
            Type(*Seconds(d), "5");
            // The seconds field is used only by the row that presses Enter elsewhere; the other
            // endings ignore it.
            End(d, ending, Seconds(d));
        });
        QCOMPARE(ended, INT_PTR(result));
        QCOMPARE(dialog.m_player, result == IDOK ? 3 : 0);
        // 2 minutes and 5 seconds make 125. After any ending but OK, both members must still be 0,
        // although the widgets held a complete choice.
        QCOMPARE(dialog.m_amount, result == IDOK ? 125 : 0);
    }
};

QTEST_MAIN(CMoretimeDlgTest)
#include "MoretimeDlgTest.moc"
