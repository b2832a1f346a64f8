/*
 * Plays the clock window with a seeded random mix of fake time steps, timer messages and button
 * clicks, and checks the game state and the display after each tick and each click. A message box
 * or dialog opened by a step runs its own event loop inside that step, where a zero-interval timer
 * answers it so that control comes back to the play loop. The run ends by requiring a minimum
 * tally of the boxes met, so a game that stays on easy paths fails.
 */
#include "dialogs/MoretimeDlg.h"
#include "dialogs/PlayersDlg.h"
#include "platform/Resources.h"
#include "platform/qt/DialogImpl.h"
#include "platform/qt/Handles.h"
#include "res/Templates.h"
#include "tests/robustness/GameState.h"
#include "tests/support/FakeTime.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include <map>
#include <random>

namespace {

constexpr int g_ticks = 100000;
constexpr unsigned g_seed = 20240607;

} // namespace

class CSoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RegisterResources();
        SetBeepObserver([](UINT) {});
    }

    // Random play through the window, with clocks short enough that flags fall again and
    // again; the rules' invariants hold after every tick and every command.
    void randomPlay()
    {
        g_clocks = CClockTable();
        CFakeTime time;
        CMoxDlg dialog(time);
        dialog.Create();
        QWidget* window = WidgetOf(dialog.GetSafeHwnd());
        auto* timeField = window->findChild<QLineEdit*>(QStringLiteral("id%1").arg(IDC_TIME));
        auto* incField = window->findChild<QLineEdit*>(QStringLiteral("id%1").arg(IDC_INC));
        QVERIFY(timeField && incField);
        // No time gives ten seconds a clock.
        timeField->setText(QStringLiteral("0"));
        incField->setText(QStringLiteral("1"));
        ClickChild(window, IDC_RESET);

        // One generator feeds the play loop and the answerer alike, so adding, dropping or
        // reordering a draw changes the whole game after it for the same seed.
        std::mt19937 random(g_seed);
        const auto chance = [&random](int inHowMany) { return std::uniform_int_distribution<int>(1, inHowMany)(random) == 1; };
        const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };

        // Answers whatever modal window is open, from inside its loop.
        std::map<QString, int> boxes;
        // The play loop runs no event loop itself, so this timer gets its turn inside a modal one.
        // It is declared after the locals its handler captures and so is destroyed before them.
        QTimer answerer;
        answerer.setInterval(0);
        connect(&answerer, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++boxes[box->windowTitle().startsWith(QStringLiteral("Player ")) ? QStringLiteral("Time Over")
                                                                                 : box->windowTitle()];
                box->accept();
                return;
            }
            CDialog* owner = DialogOf(modal) ? &DialogOf(modal)->Owner() : nullptr;
            if (dynamic_cast<CMoretimeDlg*>(owner)) {
                ++boxes[QStringLiteral("Moretime")];
                modal->findChild<QLineEdit*>(QStringLiteral("id%1").arg(IDC_MORETIME_MINUTES))->setText(QString::number(pick(0, 1)));
                modal->findChild<QLineEdit*>(QStringLiteral("id%1").arg(IDC_MORETIME_SECONDS))->setText(QString::number(pick(0, 30)));
                if (chance(2)) {
                    ClickChild(modal, IDC_MORETIME_PLAYER);
                    auto* list = modal->findChild<QComboBox*>(QStringLiteral("id%1").arg(IDC_MORETIME_LIST));
                    // Index -1 clears the selection, so the dialog is also answered with no player
                    // chosen.
                    list->setCurrentIndex(pick(-1, list->count() - 1));
                }
                ClickChild(modal, chance(5) ? IDCANCEL : IDOK);
            } else if (dynamic_cast<CPlayersDlg*>(owner)) {
                ++boxes[QStringLiteral("Players")];
                static constexpr int radios[] = {IDC_PLAYERS_ONE, IDC_PLAYERS_TWO, IDC_PLAYERS_THREE,
                    IDC_PLAYERS_FOUR, IDC_PLAYERS_FIVE, IDC_PLAYERS_SIX};
                ClickChild(modal, radios[pick(0, 5)]);
                ClickChild(modal, chance(5) ? IDCANCEL : IDOK);
            }
        });
        answerer.start();

        static constexpr int commands[] = {IDC_SWITCH_LEFT, IDC_SWITCH_RIGHT, IDC_RUN, IDC_NEXT, IDC_CLOCK_BUTTON1,
            IDC_CLOCK_BUTTON2, IDC_CLOCK_BUTTON3, IDC_CLOCK_BUTTON4, IDC_CLOCK_BUTTON5, IDC_CLOCK_BUTTON6};
        for (int tick = 0; tick < g_ticks; ++tick) {
            time.Advance(std::chrono::milliseconds(pick(0, 250)));
            int runner = 0;
            for (int player = 1; player <= g_maxPlayers; ++player) {
                if (g_clocks[player].running)
                    runner = player;
            }
            // With a clock running, about nine ticks in ten go straight to it; the rest, like the
            // ticks with none running, go to a random player from 1 to 6.
            dialog.SendMessage(WM_TIMER, WPARAM(runner && !chance(10) ? runner : pick(1, 6)), 0);
            Check(dialog, tick, "tick");
            // A QVERIFY that fails inside Check returns from Check alone, so the loop has to ask
            // for the failure itself.
            if (QTest::currentTestFailed())
                return;

            if (!chance(4))
                continue;
            int command = commands[pick(0, int(std::size(commands)) - 1)];
            if (dialog.m_mode == ModeAllFlagged ? chance(3) : chance(100)) {
                // The product is 1 only when both draws are 1, so about one reset in four sets the
                // time to 1 and the others set it to 0.
                timeField->setText(QString::number(pick(0, 1) * pick(0, 1)));
                command = IDC_RESET;
            } else if (chance(500)) {
                command = chance(2) ? IDC_MORETIME : IDC_PLAYERS;
            }
            // Only what a user can reach: hidden or disabled buttons take no click.
            auto* button = window->findChild<QAbstractButton*>(QStringLiteral("id%1").arg(command));
            if (!button->isVisible() || !button->isEnabled())
                continue;
            button->click();
            Check(dialog, tick, "command");
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!QApplication::activeModalWidget());
        }
        // The game really went through its rough paths.
        qInfo() << "seed" << g_seed << "boxes answered:" << boxes;
        QVERIFY(boxes[QStringLiteral("Time Over")] > 50);
        QVERIFY(boxes[QStringLiteral("Disaster!")] > 5);
        // About 25,000 ticks reach the command draw, and one in 500 of those gives some 50 tries
        // shared between Moretime and Players, before resets and unavailable buttons take their
        // part.
        QVERIFY(boxes[QStringLiteral("Moretime")] > 10);
        QVERIFY(boxes[QStringLiteral("Players")] > 10);
    }

private:
    static void Check(const CMoxDlg& dialog, int tick, const char* step)
    {
        QString fault = GameStateFault(dialog);
        if (fault.isEmpty())
            fault = DisplayFault(dialog);
        // Both strings go in through one arg call, so a percent sign in the fault text is not
        // taken for a place marker.
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("tick %1 (%2): %3").arg(tick).arg(QLatin1String(step), fault)));
    }
};

QTEST_MAIN(CSoakTest)
#include "SoakTest.moc"
