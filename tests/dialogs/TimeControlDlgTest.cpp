/*
 * Drives CTimeControlDlg by keyboard, pointer and pasted text, and compares what it shows and what
 * it hands back. Settings and a number of players go into the constructor, RunModal passes the
 * open dialog to a lambda that works the widgets, End closes it, and m_settings is read
 * afterwards. TimeControlPresets supplies both the names expected in the list and the settings
 * expected after a choice. Times are held in tenths of a second but typed as h:mm:ss, m:ss or a
 * plain number, so many checks pair a text with its value in tenths.
 */
#include "dialogs/TimeControlDlg.h"
#include "platform/qt/Handles.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "tests/dialogs/DialogTestKit.h"
#include "tests/support/PresetIndex.h"
#include "tests/support/TimeControlEdgeInputs.h"

#include <QAbstractItemView>
#include <map>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QRadioButton>

using namespace dialogtest;

namespace {

QComboBox* Presets(QWidget& d) { return Control<QComboBox>(d, IDC_TC_PRESET); }
QLineEdit* Field(QWidget& d, int id) { return Control<QLineEdit>(d, id); }
QRadioButton* Radio(QWidget& d, int id) { return Control<QRadioButton>(d, id); }

// Builds a control of one stage. The stage holds moves, tenths of a second and seconds per move,
// so 5 minutes and 3 seconds become {0, 3000, 3}; 0 moves means that no later stage follows.
TimeControlSettings Plain(TimingMode mode, std::int32_t minutes, std::int32_t seconds)
{
    TimeControlSettings settings;
    settings.mode = mode;
    settings.stages[0] = {0, minutes * 600, seconds};
    return settings;
}

// Picks a preset from the keyboard, as a player going down the closed list does.
void ChoosePreset(QWidget& d, int index)
{
    // Home goes to the first entry, so the number of Down presses equals the index wherever the
    // list stood before. The closed list changes its entry at each press, so the presets on the
    // way are chosen in passing, and the fields must end up showing the last one.
    QComboBox* list = Presets(d);
    FocusOn(*list);
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), index);
}

// The fields in the order of the rows below: the stages, the overtime, and the odds of
// players 1 and 2.
constexpr int g_fieldIds[] = {IDC_TC_MOVES1, IDC_TC_TIME1, IDC_TC_SECONDS1, IDC_TC_MOVES2, IDC_TC_TIME2,
    IDC_TC_SECONDS2, IDC_TC_TIME3, IDC_TC_SECONDS3, IDC_TC_PERIODS, IDC_TC_PERIOD_TIME, IDC_TC_CANADIAN_MOVES,
    IDC_TC_CANADIAN_TIME, IDC_TC_ODDS1, IDC_TC_ODDS_SECONDS1, IDC_TC_ODDS1 + 1, IDC_TC_ODDS_SECONDS1 + 1};

// A click at the centre of where the control is drawn, through the window as the window
// system delivers it; says whether the control is what the window has there.
bool PointerClick(QWidget& control)
{
    // The widget under the point is looked up before the click, because the click may change what
    // lies there, as when a list opens its popup. The click is sent even if another widget covers
    // the control; the return value tells the caller. A child of the control counts as the
    // control, and no widget at the point counts as a miss.
    const QPoint centre = control.mapToGlobal(control.rect().center());
    QWidget* there = QApplication::widgetAt(centre);
    ClickThroughWindow(control);
    return there && (there == &control || control.isAncestorOf(there));
}

// A click of the pointer at a point of the screen, through the window that is there.
void PointerClickAt(QWidget& window, const QPoint& global)
{
    // The event goes to the native window and not to a widget, so Qt finds the target from the
    // position. The window must already have been shown, or it may have no handle.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, window.mapFromGlobal(global));
}

// Gives the texts in the order of g_fieldIds, so an expected list must have its 16 entries in that
// same order.
QStringList FieldTexts(QWidget& d)
{
    QStringList texts;
    for (const int id : g_fieldIds)
        texts << Field(d, id)->text();
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a _data slot of the same name fills
// a table. A failed check inside a lambda leaves that lambda only, not the test method around it.
class CTimeControlDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }

    void opensOnTheControlInPlay()
    {
        // 5 minutes without increment is the same control as the preset Blitz 5+0, so the list
        // must open on that name although only the settings were handed in.
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 2);
        const INT_PTR result = RunModal(dialog, [](QWidget& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Time Control"));
            QVERIFY(d.isModal());
            QStringList names;
            for (const TimeControlPreset& preset : TimeControlPresets())
                names << QString::fromStdString(preset.name);
            // Custom comes last, after the presets in their own order. That makes a preset's index
            // in the table its index in the list as well, which ChoosePreset relies on.
            names << QStringLiteral("Custom");
            QStringList shown;
            for (int i = 0; i < Presets(d)->count(); ++i)
                shown << Presets(d)->itemText(i);
            QCOMPARE(shown, names);
            QCOMPARE(Presets(d)->currentText(), QStringLiteral("Blitz 5+0"));
            QVERIFY(Radio(d, ModeRadioId(TimingMode::Increment))->isChecked());
            QCOMPARE(Field(d, IDC_TC_TIME1)->text(), QStringLiteral("5:00"));
            // Overtime belongs to other modes than Increment, and the odds box starts unchecked,
            // so the fields of both must be disabled from the start.
            QVERIFY(!Field(d, IDC_TC_PERIODS)->isEnabled());
            QVERIFY(!Field(d, IDC_TC_ODDS1)->isEnabled());
            QVERIFY(!Field(d, IDC_TC_ODDS_SECONDS1)->isEnabled());
            QVERIFY2(!Control<QCheckBox>(d, IDC_TC_MOVE_NUMBERS)->isChecked(), "no move numbers unless asked");
            SaveShot(d, "timecontrol");
            End(d, Ending::CancelButton);
        });
        QCOMPARE(result, INT_PTR(IDCANCEL));
    }

    void listsThePresetsPlayersAskFor()
    {
        for (const char* name : {"Bullet 1+0", "Bullet 2+1", "Bullet hourglass 1 min", "Blitz 3+0", "Blitz 3+2",
                 "Blitz 5+0", "Blitz 5+3", "Blitz Armageddon: 5:00 against 4:00, + 2 s from move 61", "Rapid 10+0",
                 "Rapid 10+5", "Rapid 15+10", "Rapid 25+10", "Classical G/90 + 30 s (90+30)",
                 "Classical FIDE: 40 moves in 90 min, then 30 min; 30 s a move", "Classical 40/120 + 20/60 + G/30",
                 "US simple delay G/5 d5", "US simple delay G/30 d5", "US simple delay G/60 d5",
                 "US simple delay G/90 d5", "Go byo-yomi: 30 min + 5 x 30 s", "Go byo-yomi: 10 min + 3 x 30 s",
                 "Go Canadian: 10 min + 20 moves in 5 min", "Go Canadian: 10 min + 25 moves in 10 min"})
            QVERIFY2(PresetIndex(name) >= 0, name);
        // Grouped: each group's presets together, the groups in this order.
        const QStringList groups{"Bullet", "Blitz", "Rapid", "Classical", "US simple delay", "Go"};
        // A group is noted each time it differs from the one before, so a group that is split up
        // appears twice: Bullet, Blitz, Bullet gives three entries and fails the comparison with
        // the six expected groups.
        QStringList seen;
        for (const TimeControlPreset& preset : TimeControlPresets()) {
            const QString name = QString::fromStdString(preset.name);
            const auto group = std::find_if(groups.begin(), groups.end(), [&name](const QString& g) { return name.startsWith(g); });
            QVERIFY2(group != groups.end(), qPrintable(name));
            if (seen.isEmpty() || seen.last() != *group)
                seen << *group;
        }
        QCOMPARE(seen, groups);
        // No two presets are the same control: the list could name only the first.
        const std::vector<TimeControlPreset>& presets = TimeControlPresets();
        // Compares each pair once, since the inner index starts one past the outer. Settings are
        // compared and not names, because the dialog finds the name to show from the settings.
        for (std::size_t one = 0; one < presets.size(); ++one) {
            for (std::size_t other = one + 1; other < presets.size(); ++other)
                QVERIFY2(!(presets[one].settings == presets[other].settings), presets[other].name.c_str());
        }
    }

    void layoutInDialogUnits()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 2);
        QVERIFY(dialog.Create());
        QWidget& d = *WidgetOf(dialog.GetSafeHwnd());
        // The base units come from the font the dialog really uses, so the expected pixels follow
        // that font.
        const CBaseUnits units = BaseUnitsOf(d.font());
        QCOMPARE(d.size(), ToQRect(MapDialogRect(units, 0, 0, 306, 282)).size());
        // The odds ids run on from player 1, so adding 5 reaches player 6. The dialog is made for
        // two players, yet the fields of the sixth must still be in place.
        const struct {
            int id;
            QRect units;
        } placed[] = {
            {IDC_TC_TIME1, {90, 141, 40, 14}},
            {IDC_TC_PERIOD_TIME, {244, 50, 34, 14}},
            {IDC_TC_ODDS1 + 5, {264, 206, 29, 14}},
            {IDC_TC_ODDS_SECONDS1 + 5, {264, 222, 21, 14}},
            {IDC_TC_MOVE_NUMBERS, {7, 247, 90, 10}},
            {IDOK, {7, 261, 50, 14}},
            {IDCANCEL, {249, 261, 50, 14}},
        };
        for (const auto& p : placed) {
            const QRect expected = ToQRect(MapDialogRect(units, p.units.x(), p.units.y(), p.units.width(), p.units.height()));
            QCOMPARE(PlacedInWindow(*Control(d, p.id)), expected);
        }
    }

    // Each row names a preset, the radio button it must check, the 16 field texts in the order of
    // g_fieldIds, and whether the odds box is checked.
    void presetsFillTheFields_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("radio");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("odds");
        // Joins 8 stage texts, 4 overtime texts and 4 odds texts into the 16 that FieldTexts
        // returns. The lists are taken by value, so appending to the first leaves the caller's
        // list as it was.
        const auto fields = [](QStringList stages, QStringList overtime, QStringList odds) {
            return stages << overtime << odds;
        };
        // Starts at the time of stage 1, not at its moves. mid(3) therefore skips time, seconds
        // and the moves of stage 2, and leaves the four texts from the time of stage 2 on.
        const QStringList noStages{"0:00", "0", "0", "0:00", "0", "0:00", "0"};
        const QStringList noOvertime{"0", "0:00", "0", "0:00"};
        // With the odds off, the odds fields still show the first stage for each player, here 3:00
        // and 2 twice.
        QTest::newRow("blitz") << "Blitz 3+2" << ModeRadioId(TimingMode::Increment)
                               << fields(QStringList{"0", "3:00", "2", "0"} << noStages.mid(3), noOvertime,
                                      {"3:00", "2", "3:00", "2"})
                               << false;
        QTest::newRow("FIDE") << "Classical FIDE: 40 moves in 90 min, then 30 min; 30 s a move" << ModeRadioId(TimingMode::Increment)
                              << fields({"40", "1:30:00", "30", "0", "30:00", "30", "0:00", "0"}, noOvertime,
                                     {"1:30:00", "30", "1:30:00", "30"})
                              << false;
        QTest::newRow("three stages") << "Classical 40/120 + 20/60 + G/30" << ModeRadioId(TimingMode::Increment)
                                      << fields({"40", "2:00:00", "0", "20", "1:00:00", "0", "30:00", "0"}, noOvertime,
                                             {"2:00:00", "0", "2:00:00", "0"})
                                      << false;
        QTest::newRow("US delay") << "US simple delay G/30 d5" << ModeRadioId(TimingMode::SimpleDelay)
                                  << fields({"0", "30:00", "5", "0", "0:00", "0", "0:00", "0"}, noOvertime,
                                         {"30:00", "5", "30:00", "5"})
                                  << false;
        // Of the overtime fields only those of the preset's own mode are filled: 3 periods of 0:30
        // here, while the Canadian pair stays at 0 and 0:00. The Canadian row has it the other way
        // round.
        QTest::newRow("byo-yomi") << "Go byo-yomi: 10 min + 3 x 30 s" << ModeRadioId(TimingMode::ByoYomi)
                                  << fields({"0", "10:00", "0", "0", "0:00", "0", "0:00", "0"}, {"3", "0:30", "0", "0:00"},
                                         {"10:00", "0", "10:00", "0"})
                                  << false;
        QTest::newRow("Canadian") << "Go Canadian: 10 min + 25 moves in 10 min" << ModeRadioId(TimingMode::Canadian)
                                  << fields({"0", "10:00", "0", "0", "0:00", "0", "0:00", "0"}, {"0", "0:00", "25", "10:00"},
                                         {"10:00", "0", "10:00", "0"})
                                  << false;
        QTest::newRow("hourglass") << "Bullet hourglass 1 min" << ModeRadioId(TimingMode::Hourglass)
                                   << fields({"0", "1:00", "0", "0", "0:00", "0", "0:00", "0"}, noOvertime,
                                          {"1:00", "0", "1:00", "0"})
                                   << false;
        // The increment sits in stage 2, which adds no time: 60 moves at 0 seconds, then 2 seconds
        // a move from move 61. It is the one row with odds, so player 2 shows 4:00 against the
        // 5:00 of stage 1.
        QTest::newRow("Armageddon") << "Blitz Armageddon: 5:00 against 4:00, + 2 s from move 61" << ModeRadioId(TimingMode::Increment)
                                    << fields({"60", "5:00", "0", "0", "0:00", "2", "0:00", "0"}, noOvertime,
                                           {"5:00", "0", "4:00", "0"})
                                    << true;
    }

    // A preset fills the mode and every field, and OK hands back exactly that preset.
    void presetsFillTheFields()
    {
        QFETCH(QString, preset);
        QFETCH(int, radio);
        QFETCH(QStringList, fields);
        QFETCH(bool, odds);
        const int index = PresetIndex(preset.toStdString());
        QVERIFY(index >= 0);
        // Bronstein with 7 minutes and 1 second matches no preset, so the list opens on Custom and
        // choosing the preset has to change both mode and fields.
        CTimeControlDlg dialog(Plain(TimingMode::Bronstein, 7, 1), 2);
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            QCOMPARE(Presets(d)->currentText(), QStringLiteral("Custom"));
            // Something typed before goes: the preset describes the whole control.
            Type(*Field(d, IDC_TC_TIME2), "9");
            ChoosePreset(d, index);
            QVERIFY(Radio(d, radio)->isChecked());
            QCOMPARE(FieldTexts(d), fields);
            QCOMPARE(Control<QCheckBox>(d, IDC_TC_ODDS)->isChecked(), odds);
            QCOMPARE(Field(d, IDC_TC_ODDS1 + 1)->isEnabled(), odds);
            QCOMPARE(Field(d, IDC_TC_PERIODS)->isEnabled(), radio == ModeRadioId(TimingMode::ByoYomi));
            QCOMPARE(Field(d, IDC_TC_CANADIAN_MOVES)->isEnabled(), radio == ModeRadioId(TimingMode::Canadian));
            // Stage 2 is open in each mode that has stages, even when stage 1 has no moves, as
            // with Blitz 3+2.
            QCOMPARE(Field(d, IDC_TC_MOVES2)->isEnabled(),
                radio == ModeRadioId(TimingMode::Increment) || radio == ModeRadioId(TimingMode::Bronstein) || radio == ModeRadioId(TimingMode::SimpleDelay));
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        // Compares whole settings, so a value left over from the control the dialog opened with
        // would fail here even if no field showed it.
        QVERIFY(dialog.m_settings == TimeControlPresets()[static_cast<std::size_t>(index)].settings);
    }

    // Sets every stage by hand with a different way of writing the time in each, then gives odds
    // to players 2 and 3 of three, and checks the settings that OK makes of it.
    void modeAndFieldsMakeAControl()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 3);
        const INT_PTR result = RunModal(dialog, [](QWidget& d) {
            Radio(d, ModeRadioId(TimingMode::SimpleDelay))->click();
            Type(*Field(d, IDC_TC_MOVES1), "40");
            Type(*Field(d, IDC_TC_TIME1), "2:00:00");
            Type(*Field(d, IDC_TC_SECONDS1), "5");
            Type(*Field(d, IDC_TC_MOVES2), "20");
            // A plain number in a stage time means minutes, so 60 is 36000 tenths, while 0:30
            // below is m:ss and gives 300.
            Type(*Field(d, IDC_TC_TIME2), "60");
            Type(*Field(d, IDC_TC_SECONDS2), "5");
            Type(*Field(d, IDC_TC_TIME3), "0:30");
            Type(*Field(d, IDC_TC_SECONDS3), "10");
            Control<QCheckBox>(d, IDC_TC_ODDS)->click();
            QVERIFY(Field(d, IDC_TC_ODDS1 + 2)->isEnabled());
            QVERIFY(Field(d, IDC_TC_ODDS_SECONDS1 + 2)->isEnabled());
            // Index 3 is the fourth player. With three in the game those fields must stay disabled
            // even though the odds box is checked.
            QVERIFY2(!Field(d, IDC_TC_ODDS1 + 3)->isEnabled(), "three players");
            QVERIFY(!Field(d, IDC_TC_ODDS_SECONDS1 + 3)->isEnabled());
            Type(*Field(d, IDC_TC_ODDS1 + 1), "1:30:00");
            Type(*Field(d, IDC_TC_ODDS_SECONDS1 + 1), "10");
            Type(*Field(d, IDC_TC_ODDS1 + 2), "4:30");
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        const TimeControlSettings& chosen = dialog.m_settings;
        QCOMPARE(chosen.mode, TimingMode::SimpleDelay);
        QVERIFY((chosen.stages == std::array<TimeStage, g_maxStages>{{{40, 72000, 5}, {20, 36000, 5}, {0, 300, 10}}}));
        QVERIFY(chosen.odds);
        // Player 1's odds were not typed, and they keep the 5:00 the dialog opened with, 3000
        // tenths, although stage 1 was changed to two hours before the box was checked. Player 2
        // has 1:30:00, which is 54000, and player 3 has 4:30, which is 2700.
        QVERIFY((chosen.playerOdds[0] == PlayerOdds{3000, 0}));
        QVERIFY((chosen.playerOdds[1] == PlayerOdds{54000, 10}));
        QVERIFY((chosen.playerOdds[2] == PlayerOdds{2700, 0}));
    }

    // Stages follow only a stage with moves; modes without an increment or delay have none.
    void unusedStagesAreDropped()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 2);
        RunModal(dialog, [](QWidget& d) {
            // Stage 1 keeps 0 moves, so the hour typed for stage 2 has no stage to follow. The 3
            // seconds are valid until Hourglass disables their field, and OK must then hand back 0
            // for them.
            Type(*Field(d, IDC_TC_TIME2), "60");
            Type(*Field(d, IDC_TC_SECONDS1), "3");
            Radio(d, ModeRadioId(TimingMode::Hourglass))->click();
            QVERIFY(!Field(d, IDC_TC_SECONDS1)->isEnabled());
            End(d, Ending::OkButton);
        });
        QVERIFY(dialog.m_settings == Plain(TimingMode::Hourglass, 5, 0));
    }

    // Every control inside the group boxes answers the pointer where it is drawn.
    void thePointerReachesEveryControl()
    {
        // Six players, so that the last odds fields are enabled as well and can take the focus.
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 6);
        RunModal(dialog, [](QWidget& d) {
            enum Answer { Checks, TakesFocus };
            // The order matters: a field takes the focus only while enabled, so each mode comes
            // before its own fields, Increment before the stages, and the odds box before the
            // odds. The dialog opens on Increment, so its row comes after other modes and its
            // click has a check to move.
            const struct {
                int id;
                Answer answer;
            } clicks[] = {
                {ModeRadioId(TimingMode::Hourglass), Checks},
                {ModeRadioId(TimingMode::Bronstein), Checks},
                {ModeRadioId(TimingMode::SimpleDelay), Checks},
                {ModeRadioId(TimingMode::ByoYomi), Checks},
                {IDC_TC_PERIODS, TakesFocus},
                {IDC_TC_PERIOD_TIME, TakesFocus},
                {ModeRadioId(TimingMode::Canadian), Checks},
                {IDC_TC_CANADIAN_MOVES, TakesFocus},
                {IDC_TC_CANADIAN_TIME, TakesFocus},
                {ModeRadioId(TimingMode::Increment), Checks},
                {IDC_TC_MOVES1, TakesFocus},
                {IDC_TC_TIME1, TakesFocus},
                {IDC_TC_SECONDS1, TakesFocus},
                {IDC_TC_MOVES2, TakesFocus},
                {IDC_TC_TIME2, TakesFocus},
                {IDC_TC_SECONDS2, TakesFocus},
                {IDC_TC_TIME3, TakesFocus},
                {IDC_TC_SECONDS3, TakesFocus},
                {IDC_TC_ODDS, Checks},
                {IDC_TC_ODDS1, TakesFocus},
                {IDC_TC_ODDS1 + 5, TakesFocus},
                {IDC_TC_ODDS_SECONDS1, TakesFocus},
                {IDC_TC_ODDS_SECONDS1 + 5, TakesFocus},
                {IDC_TC_MOVE_NUMBERS, Checks},
            };
            for (const auto& click : clicks) {
                QWidget* control = Control(d, click.id);
                QVERIFY(control && control->isEnabled());
                const QByteArray what = control->objectName().toLatin1();
                // Fails if another widget, such as the frame of a group box, lies over the centre
                // of the control.
                QVERIFY2(PointerClick(*control), what.constData());
                // A check is there as soon as the click returns, while the focus may take a few
                // turns of the event loop, hence the retry. The cast relies on the Checks rows
                // naming only radio buttons and check boxes.
                if (click.answer == Checks)
                    QVERIFY2(static_cast<QAbstractButton*>(control)->isChecked(), what.constData());
                else
                    QTRY_VERIFY2(QApplication::focusWidget() == control, what.constData());
            }
            End(d, Ending::CancelButton);
        });
    }

    // A screen reader names each field after its label and group.
    void fieldsAreNamedAfterTheirLabels()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 2);
        RunModal(dialog, [](QWidget& d) {
            const auto nameOf = [&d](int id) {
                // Asks through Qt's accessibility layer, which is where a screen reader gets the
                // name. A control without an interface gives an empty name, and the checks below
                // then fail.
                QAccessibleInterface* control = QAccessible::queryAccessibleInterface(Control(d, id));
                return control ? control->text(QAccessible::Name) : QString();
            };
            // Qt on Linux reads out a combo box's item as its name, and the name given besides.
            QCOMPARE(Presets(d)->accessibleName(), QStringLiteral("Preset"));
            const struct {
                int id;
                const char* name;
            } named[] = {
                {IDC_TC_PERIODS, "Byo-yomi periods"},
                {IDC_TC_PERIOD_TIME, "Byo-yomi time of each period (m:ss)"},
                {IDC_TC_CANADIAN_TIME, "Canadian moves in (m:ss)"},
                {IDC_TC_MOVES2, "Stage 2 moves"},
                {IDC_TC_TIME1, "Stage 1 time (h:mm:ss)"},
                {IDC_TC_SECONDS3, "Stage 3 increment or delay (seconds)"},
                {IDC_TC_ODDS1 + 5, "Odds, player 6 time (h:mm:ss)"},
                {IDC_TC_ODDS_SECONDS1 + 5, "Odds, player 6 increment or delay (seconds)"},
            };
            for (const auto& field : named)
                QCOMPARE(nameOf(field.id), QString::fromLatin1(field.name));
            QSet<QString> names;
            // Takes in disabled fields too, so the odds of players who are not in the game need a
            // name as well. The id is read back from a property on the widget.
            for (QLineEdit* field : d.findChildren<QLineEdit*>()) {
                const QString name = nameOf(field->property("zanvikId").toInt());
                QVERIFY2(!name.isEmpty(), qPrintable(field->objectName()));
                names << name;
            }
            // 8 stage fields, 4 overtime fields and 2 odds fields for each of 6 players make 24.
            // The set drops duplicates, so two fields sharing a name would bring the number below
            // that.
            QCOMPARE(names.size(), 24);
            End(d, Ending::CancelButton);
        });
    }

    // Each row starts from Blitz 3+2, acts on one control and gives the name the list must then
    // show. An empty text marks a control that is clicked, not typed into.
    void editingAPresetMakesItCustom_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed");
        QTest::newRow("a field") << IDC_TC_TIME1 << "4" << "Custom";
        QTest::newRow("a stage") << IDC_TC_MOVES1 << "40" << "Custom";
        QTest::newRow("a mode") << ModeRadioId(TimingMode::Bronstein) << "" << "Custom";
        QTest::newRow("the odds") << IDC_TC_ODDS << "" << "Custom";
        // This row and the next two write 3 minutes in different ways. The list must go by the
        // value and not by the text, so the preset keeps its name.
        QTest::newRow("the same value typed again") << IDC_TC_TIME1 << "3" << "Blitz 3+2";
        QTest::newRow("the same value as m:ss") << IDC_TC_TIME1 << "3:00" << "Blitz 3+2";
        QTest::newRow("the same value as h:mm:ss") << IDC_TC_TIME1 << "0:03:00" << "Blitz 3+2";
        QTest::newRow("a second more") << IDC_TC_TIME1 << "3:01" << "Custom";
        // 3: is not yet a time, so no preset can match while it stands there.
        QTest::newRow("half typed") << IDC_TC_TIME1 << "3:" << "Custom";
        QTest::newRow("the checked mode") << ModeRadioId(TimingMode::Increment) << "" << "Blitz 3+2";
    }

    // The list names the preset only while the fields describe it; OK gives what they say.
    void editingAPresetMakesItCustom()
    {
        QFETCH(int, control);
        QFETCH(QString, typed);
        QFETCH(QString, listed);
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 2);
        TimeControlSettings shown;
        RunModal(dialog, [&](QWidget& d) {
            ChoosePreset(d, PresetIndex("Blitz 3+2"));
            // The lookup by type also decides what to do: a line edit is typed into, and where
            // none has this id the control is a button and gets a click.
            if (auto* field = Control<QLineEdit>(d, control))
                Type(*field, typed);
            else
                QVERIFY(PointerClick(*Control(d, control)));
            QCOMPARE(Presets(d)->currentText(), listed);
            // The half-typed time would stop OK, so it is completed first. It becomes 3:02 and not
            // 3:00, so the result still differs from the preset as the row expects.
            if (typed == QStringLiteral("3:"))
                Type(*Field(d, IDC_TC_TIME1), "3:02");
            End(d, Ending::OkButton);
        });
        const TimeControlSettings preset = TimeControlPresets()[static_cast<std::size_t>(PresetIndex("Blitz 3+2"))].settings;
        // One check for both kinds of row: the settings must equal the preset exactly when the
        // list still named it.
        QCOMPARE(dialog.m_settings == preset, listed != QStringLiteral("Custom"));
    }

    // Custom chosen from the list keeps the fields; a preset chosen after it fills them.
    void customKeepsTheFields()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Bronstein, 7, 1), 2);
        RunModal(dialog, [](QWidget& d) {
            QCOMPARE(Presets(d)->currentText(), QStringLiteral("Custom"));
            ChoosePreset(d, PresetIndex("Rapid 10+5"));
            // End goes to the last entry, which is Custom. The fields must still hold Rapid 10+5
            // afterwards, not the Bronstein control the dialog opened with.
            QTest::keyClick(Presets(d), Qt::Key_End);
            QCOMPARE(Presets(d)->currentText(), QStringLiteral("Custom"));
            QCOMPARE(Field(d, IDC_TC_TIME1)->text(), QStringLiteral("10:00"));
            QVERIFY(Radio(d, ModeRadioId(TimingMode::Increment))->isChecked());
            End(d, Ending::OkButton);
        });
        QVERIFY(dialog.m_settings == Plain(TimingMode::Increment, 10, 5));
    }

    // What each field takes, typed or pasted: the whole text, however long, kept as it is.
    void fieldsTakeTheirWholeForm_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        // The value is in the unit the settings use: a plain number for moves and for seconds per
        // move, tenths of a second for times.
        QTest::addColumn<int>("value");
        const int increment = static_cast<int>(TimingMode::Increment);
        const int byoYomi = static_cast<int>(TimingMode::ByoYomi);
        const int canadian = static_cast<int>(TimingMode::Canadian);
        QTest::newRow("three digits") << increment << IDC_TC_MOVES1 << false << "999" << 999;
        QTest::newRow("leading zeros") << increment << IDC_TC_SECONDS1 << false << "007" << 7;
        QTest::newRow("a count with blanks") << increment << IDC_TC_SECONDS2 << true << " 42 " << 42;
        QTest::newRow("h:mm:ss") << increment << IDC_TC_TIME1 << false << "1:30:00" << 54000;
        QTest::newRow("m:ss") << increment << IDC_TC_TIME1 << false << "0:30" << 300;
        QTest::newRow("minutes") << increment << IDC_TC_TIME1 << false << "90" << 54000;
        QTest::newRow("a time with blanks") << increment << IDC_TC_TIME1 << true << "  4:00  " << 2400;
        // 999 hours, 59 minutes and 59 seconds are 3599999 seconds, so 35999990 tenths. The row
        // below gives 59999 minutes, which times 600 is 35999400.
        QTest::newRow("the longest") << increment << IDC_TC_TIME2 << false << "999:59:59" << 35999990;
        QTest::newRow("the longest in minutes") << increment << IDC_TC_TIME3 << true << "59999" << 35999400;
        QTest::newRow("a later stage of nothing") << increment << IDC_TC_TIME2 << false << "0" << 0;
        // A plain number means seconds in this field, so 30 gives 300 tenths. In the Canadian time
        // field below it means minutes, so 5 gives 3000.
        QTest::newRow("a period in seconds") << byoYomi << IDC_TC_PERIOD_TIME << false << "30" << 300;
        QTest::newRow("a period as m:ss") << byoYomi << IDC_TC_PERIOD_TIME << false << "1:30" << 900;
        QTest::newRow("byo-yomi without main time") << byoYomi << IDC_TC_TIME1 << false << "0" << 0;
        QTest::newRow("a Canadian period in minutes") << canadian << IDC_TC_CANADIAN_TIME << false << "5" << 3000;
    }

    void fieldsTakeTheirWholeForm()
    {
        QFETCH(int, mode);
        QFETCH(int, field);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(int, value);
        TimeControlSettings settings = Plain(static_cast<TimingMode>(mode), 5, 0);
        // Gives the overtime modes a count and a time to start from, so that OK accepts the dialog
        // in rows that change one field only.
        settings.overtimeCount = 3;
        settings.overtimeTenths = 300;
        CTimeControlDlg dialog(settings, 2);
        QString shown;
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            // Without moves in stages 1 and 2 the stages after them would be dropped, and the rows
            // for a later stage would have nothing to read. This comes before the row's own input,
            // so 999 replaces the 40 in its row.
            if (RowOf(settings.mode).stages) {
                Type(*Field(d, IDC_TC_MOVES1), "40");
                Type(*Field(d, IDC_TC_MOVES2), "20");
            }
            if (paste)
                Paste(*Field(d, field), input);
            else
                Type(*Field(d, field), input);
            // Read while the dialog is still open. Blanks and leading zeros must still be there,
            // as in 007, although the value handed back is 7.
            shown = Field(d, field)->text();
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        QCOMPARE(shown, input);
        const TimeControlSettings& chosen = dialog.m_settings;
        // Says where the settings keep each field. Both overtime times share overtimeTenths, as
        // only one overtime mode is in use at a time. A new row for a field missing here makes
        // at() throw.
        const std::map<int, std::int32_t> read{{IDC_TC_MOVES1, chosen.stages[0].moves},
            {IDC_TC_SECONDS1, chosen.stages[0].seconds}, {IDC_TC_SECONDS2, chosen.stages[1].seconds},
            {IDC_TC_TIME1, chosen.stages[0].tenths}, {IDC_TC_TIME2, chosen.stages[1].tenths},
            {IDC_TC_TIME3, chosen.stages[2].tenths}, {IDC_TC_PERIOD_TIME, chosen.overtimeTenths},
            {IDC_TC_CANADIAN_TIME, chosen.overtimeTenths}};
        QCOMPARE(read.at(field), value);
    }

    // Every text a field cannot take is refused by name, in a box over the dialog, and
    // kept as it was typed; the focus goes to the field, and once it is mended OK goes on.
    void whatAFieldCannotTakeIsRefused_data()
    {
        QTest::addColumn<int>("row");
        // The row carries only its index, and the test looks the rest up in the same table.
        for (std::size_t row = 0; row < TimeControlEdgeInputs().size(); ++row)
            QTest::newRow(TimeControlEdgeInputs()[row].name) << static_cast<int>(row);
    }

    void whatAFieldCannotTakeIsRefused()
    {
        QFETCH(int, row);
        const TimeControlEdgeInput& edge = TimeControlEdgeInputs()[static_cast<std::size_t>(row)];
        const int field = edge.field;
        const QString input = QString::fromUtf8(edge.input);
        TimeControlSettings settings = Plain(TimingMode::Increment, 5, 0);
        CTimeControlDlg dialog(settings, 2);
        QString text;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool overTheDialog = false;
        QString kept;
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            // The mode comes first and then the odds, because the field under test has to be
            // enabled before text can go into it.
            Radio(d, ModeRadioId(edge.mode))->click();
            if (edge.odds)
                Control<QCheckBox>(d, IDC_TC_ODDS)->click();
            // Fills the other fields the mode needs, so that the pasted text is the only thing to
            // refuse. The field under test is skipped, as it gets its own text next.
            for (const TimeControlFieldText& groundwork : TimeControlGroundwork(edge.mode)) {
                if (groundwork.field != field)
                    Type(*Field(d, groundwork.field), QString::fromUtf8(groundwork.text));
            }
            Paste(*Field(d, field), input);
            QCOMPARE(Presets(d)->currentText(), QStringLiteral("Custom"));
            // Queued before the click because the message box is modal and holds up Click(d, IDOK)
            // until it is closed; the timer fires inside the box's own event loop. The box is gone
            // when the test compares, so its text, caption, icon and parent are copied out here.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY2(box, "no message box");
                text = box->text();
                caption = box->windowTitle();
                icon = box->icon();
                overTheDialog = box->parentWidget() == &d;
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            });
            Click(d, IDOK);
            QVERIFY2(d.isVisible(), "the dialog stays open");
            kept = Field(d, field)->text();
            // d.focusWidget() names the field that has the focus within the dialog even while the
            // window is inactive. QApplication::focusWidget() below needs the window active again,
            // hence the wait between the two checks.
            QCOMPARE(d.focusWidget(), Field(d, field));
            // Offscreen, no window manager hands the activation back once the box closes.
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(QApplication::focusWidget(), Field(d, field));
            // Selects the refused text so that the mended one replaces it and is not added to it.
            // Return then has to end the dialog with OK.
            QTest::keyClick(Field(d, field), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(Field(d, field), QString::fromUtf8(edge.mended));
            Key(d, Qt::Key_Return);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        const std::string name = TimeControlFieldName(field);
        // The message is the name of the field, an empty line, and the problem the row expects.
        QCOMPARE(text, QString::fromStdString(name) + QStringLiteral("\n\n") + QString::fromUtf8(edge.problem));
        QCOMPARE(caption, QStringLiteral("Time Control"));
        QCOMPARE(icon, QMessageBox::Warning);
        QVERIFY2(overTheDialog, "the box is the dialog's");
        QCOMPARE(kept, input);
    }

    // Off unless asked for; Space on the box turns it on, and only OK hands it back.
    void moveNumbersOnRequest_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("after");
        QTest::newRow("asked for") << false << Ending::OkButton << true;
        QTest::newRow("asked for, then cancelled") << false << Ending::CancelButton << false;
        QTest::newRow("no longer asked for") << true << Ending::EnterOnOk << false;
    }

    void moveNumbersOnRequest()
    {
        QFETCH(bool, before);
        QFETCH(Ending, ending);
        QFETCH(bool, after);
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 2);
        // Set before RunModal, since the box must show it as soon as the dialog is open.
        dialog.m_moveNumbers = before;
        RunModal(dialog, [&](QWidget& d) {
            auto* box = Control<QCheckBox>(d, IDC_TC_MOVE_NUMBERS);
            QCOMPARE(box->isChecked(), before);
            FocusOn(*box);
            Key(d, Qt::Key_Space);
            // Space flips the box in every row, so the cancelled row has a real change to drop:
            // false becomes true on screen and false again in the result.
            QCOMPARE(box->isChecked(), !before);
            // No part of the control: the list still names the preset.
            QCOMPARE(Presets(d)->currentText(), QStringLiteral("Blitz 5+0"));
            End(d, ending);
        });
        QCOMPARE(dialog.m_moveNumbers, after);
    }

    // The list opened and a preset picked with the pointer, where both are drawn.
    void aPresetPickedWithThePointer()
    {
        const int index = PresetIndex("Blitz Armageddon: 5:00 against 4:00, + 2 s from move 61");
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 2);
        RunModal(dialog, [&](QWidget& d) {
            QComboBox* list = Presets(d);
            QVERIFY(PointerClick(*list));
            QAbstractItemView* view = list->view();
            QTRY_VERIFY(view->isVisible());
            const QModelIndex item = view->model()->index(index, 0);
            // Scrolls before the item's place is measured, since an entry far down the list may
            // lie outside the visible part.
            view->scrollTo(item);
            const QPoint where = view->viewport()->mapToGlobal(view->visualRect(item).center());
            QWidget* popup = view->window();
            QVERIFY(popup != &d);
            // The point on the screen stays fixed while it is mapped back into the list at each
            // try, so the click waits until the popup really covers it.
            QTRY_VERIFY(view->viewport()->rect().contains(view->viewport()->mapFromGlobal(where)));
            // The popup is a window of its own, so the click must go through that window and not
            // through the dialog.
            PointerClickAt(*popup, where);
            QTRY_VERIFY(!view->isVisible());
            QCOMPARE(list->currentIndex(), index);
            QVERIFY(Control<QCheckBox>(d, IDC_TC_ODDS)->isChecked());
            // Player 2's 4:00 and the 60 moves of stage 1 belong to the Armageddon preset, so they
            // show that the pointer's choice filled the fields and not just the list.
            QCOMPARE(Field(d, IDC_TC_ODDS1 + 1)->text(), QStringLiteral("4:00"));
            QCOMPARE(Field(d, IDC_TC_MOVES1)->text(), QStringLiteral("60"));
            SaveShot(d, "timecontrol-armageddon");
            End(d, Ending::OkButton);
        });
        QVERIFY(dialog.m_settings == TimeControlPresets()[static_cast<std::size_t>(index)].settings);
    }

    void onlyOkHandsTheControlBack_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << Ending::OkButton << IDOK;
        QTest::newRow("Enter in a field") << Ending::EnterElsewhere << IDOK;
        QTest::newRow("Cancel button") << Ending::CancelButton << IDCANCEL;
        QTest::newRow("Escape") << Ending::Escape << IDCANCEL;
        QTest::newRow("close box") << Ending::CloseBox << IDCANCEL;
    }

    void onlyOkHandsTheControlBack()
    {
        QFETCH(Ending, ending);
        QFETCH(int, result);
        const TimeControlSettings before = Plain(TimingMode::Bronstein, 7, 1);
        CTimeControlDlg dialog(before, 2);
        const INT_PTR ended = RunModal(dialog, [&](QWidget& d) {
            // Every row makes the same change first, so the cancelling rows must bring back
            // Bronstein with 7 minutes and 1 second, although the fields already showed the
            // hourglass.
            ChoosePreset(d, PresetIndex("Bullet hourglass 1 min"));
            // The time field of stage 1 is handed over as the place for the row that presses Enter
            // in a field; Enter there must work as OK.
            End(d, ending, Field(d, IDC_TC_TIME1));
        });
        QCOMPARE(ended, INT_PTR(result));
        QVERIFY(dialog.m_settings == (result == IDOK ? Plain(TimingMode::Hourglass, 1, 0) : before));
    }
};

// Supplies main() for this test program. The moc output is included after the class because
// Q_OBJECT stands in a source file.
QTEST_MAIN(CTimeControlDlgTest)
#include "TimeControlDlgTest.moc"
