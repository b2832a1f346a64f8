#include "DialogTestKit.h"
#include "PresetIndex.h"
#include "Handles.h"
#include "ResourceIds.h"
#include "Templates.h"
#include "TimeControlDlg.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

using namespace dialogtest;

namespace {

QComboBox* Presets(QWidget& d) { return Control<QComboBox>(d, IDC_TC_PRESET); }
QLineEdit* Field(QWidget& d, int id) { return Control<QLineEdit>(d, id); }
QRadioButton* Radio(QWidget& d, int id) { return Control<QRadioButton>(d, id); }

TimeControlSettings Plain(TimingMode mode, std::int32_t minutes, std::int32_t seconds)
{
    TimeControlSettings settings;
    settings.mode = mode;
    settings.stages[0] = {0, minutes, seconds};
    return settings;
}

// Picks a preset from the keyboard, as a player going down the closed list does.
void ChoosePreset(QWidget& d, int index)
{
    QComboBox* list = Presets(d);
    FocusOn(*list);
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), index);
}

// The fields in the order of the rows below.
constexpr int g_fieldIds[] = {IDC_TC_MOVES1, IDC_TC_TIME1, IDC_TC_SECONDS1, IDC_TC_MOVES2, IDC_TC_TIME2,
    IDC_TC_SECONDS2, IDC_TC_TIME3, IDC_TC_SECONDS3, IDC_TC_PERIODS, IDC_TC_PERIOD_TIME, IDC_TC_CANADIAN_MOVES,
    IDC_TC_CANADIAN_TIME};

// A click at the centre of where the control is drawn, through the window as the window
// system delivers it; says whether the control is what the window has there.
bool PointerClick(QWidget& control)
{
    const QPoint centre = control.mapToGlobal(control.rect().center());
    QWidget* there = QApplication::widgetAt(centre);
    ClickThroughWindow(control);
    return there && (there == &control || control.isAncestorOf(there));
}

QStringList FieldTexts(QWidget& d)
{
    QStringList texts;
    for (const int id : g_fieldIds)
        texts << Field(d, id)->text();
    return texts;
}

} // namespace

class CTimeControlDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }

    void opensOnTheControlInPlay()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 2);
        const INT_PTR result = RunModal(dialog, [](QWidget& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Time Control"));
            QVERIFY(d.isModal());
            QStringList names;
            for (const TimeControlPreset& preset : TimeControlPresets())
                names << QString::fromStdString(preset.name);
            names << QStringLiteral("Custom");
            QStringList shown;
            for (int i = 0; i < Presets(d)->count(); ++i)
                shown << Presets(d)->itemText(i);
            QCOMPARE(shown, names);
            QCOMPARE(Presets(d)->currentText(), QStringLiteral("Blitz 5+0"));
            QVERIFY(Radio(d, IDC_TC_INCREMENT)->isChecked());
            QCOMPARE(Field(d, IDC_TC_TIME1)->text(), QStringLiteral("5"));
            QVERIFY(!Field(d, IDC_TC_PERIODS)->isEnabled());
            QVERIFY(!Field(d, IDC_TC_ODDS1)->isEnabled());
            SaveShot(d, "timecontrol");
            End(d, Ending::CancelButton);
        });
        QCOMPARE(result, INT_PTR(IDCANCEL));
    }

    void listsThePresetsPlayersAskFor()
    {
        for (const char* name : {"Bullet 1+0", "Bullet 2+1", "Blitz 3+0", "Blitz 3+2", "Blitz 5+0", "Blitz 5+3",
                 "Rapid 10+0", "Rapid 10+5", "Rapid 15+10", "Rapid 25+10", "Classical 90+30",
                 "US simple delay G/5 d5", "US simple delay G/90 d5", "Hourglass 1 min"})
            QVERIFY2(PresetIndex(name) >= 0, name);
        QVERIFY(PresetIndex("FIDE classical: 40 moves in 90 min, then 30 min; 30 s a move") >= 0);
        QVERIFY(PresetIndex("Go byo-yomi: 30 min + 5 x 30 s") >= 0);
        QVERIFY(PresetIndex("Canadian: 10 min + 20 moves in 5 min") >= 0);
    }

    void layoutInDialogUnits()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 2);
        QVERIFY(dialog.Create());
        QWidget& d = *WidgetOf(dialog.GetSafeHwnd());
        const CBaseUnits units = BaseUnitsOf(d.font());
        QCOMPARE(d.size(), ToQRect(MapDialogRect(units, 0, 0, 260, 255)).size());
        const struct {
            int id;
            QRect units;
        } placed[] = {
            {IDC_TC_TIME1, {90, 141, 21, 14}},
            {IDC_TC_PERIODS, {205, 34, 21, 14}},
            {IDOK, {7, 234, 50, 14}},
            {IDCANCEL, {203, 234, 50, 14}},
        };
        for (const auto& p : placed) {
            const QRect expected = ToQRect(MapDialogRect(units, p.units.x(), p.units.y(), p.units.width(), p.units.height()));
            QCOMPARE(Control(d, p.id)->geometry(), expected);
        }
    }

    void presetsFillTheFields_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("radio");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("blitz") << "Blitz 3+2" << IDC_TC_INCREMENT
                               << QStringList{"0", "3", "2", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("FIDE") << "FIDE classical: 40 moves in 90 min, then 30 min; 30 s a move" << IDC_TC_INCREMENT
                              << QStringList{"40", "90", "30", "0", "30", "30", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("US delay") << "US simple delay G/90 d5" << IDC_TC_DELAY
                                  << QStringList{"0", "90", "5", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("byo-yomi") << "Go byo-yomi: 30 min + 5 x 30 s" << IDC_TC_BYOYOMI
                                  << QStringList{"0", "30", "0", "0", "0", "0", "0", "0", "5", "30", "0", "0"};
        QTest::newRow("Canadian") << "Canadian: 10 min + 20 moves in 5 min" << IDC_TC_CANADIAN
                                  << QStringList{"0", "10", "0", "0", "0", "0", "0", "0", "0", "0", "20", "5"};
        QTest::newRow("hourglass") << "Hourglass 1 min" << IDC_TC_HOURGLASS
                                   << QStringList{"0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    }

    // A preset fills the mode and every field, and OK hands back exactly that preset.
    void presetsFillTheFields()
    {
        QFETCH(QString, preset);
        QFETCH(int, radio);
        QFETCH(QStringList, fields);
        const int index = PresetIndex(preset.toStdString());
        QVERIFY(index >= 0);
        CTimeControlDlg dialog(Plain(TimingMode::Bronstein, 7, 1), 2);
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            QCOMPARE(Presets(d)->currentText(), QStringLiteral("Custom"));
            // Something typed before goes: the preset describes the whole control.
            Type(*Field(d, IDC_TC_TIME2), "9");
            ChoosePreset(d, index);
            QVERIFY(Radio(d, radio)->isChecked());
            QCOMPARE(FieldTexts(d), fields);
            QCOMPARE(Field(d, IDC_TC_PERIODS)->isEnabled(), radio == IDC_TC_BYOYOMI);
            QCOMPARE(Field(d, IDC_TC_CANADIAN_MOVES)->isEnabled(), radio == IDC_TC_CANADIAN);
            QCOMPARE(Field(d, IDC_TC_MOVES2)->isEnabled(),
                radio == IDC_TC_INCREMENT || radio == IDC_TC_BRONSTEIN || radio == IDC_TC_DELAY);
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        QVERIFY(dialog.m_settings == TimeControlPresets()[static_cast<std::size_t>(index)].settings);
    }

    void modeAndFieldsMakeAControl()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 3);
        const INT_PTR result = RunModal(dialog, [](QWidget& d) {
            Radio(d, IDC_TC_DELAY)->click();
            Type(*Field(d, IDC_TC_MOVES1), "40");
            Type(*Field(d, IDC_TC_TIME1), "120");
            Type(*Field(d, IDC_TC_SECONDS1), "5");
            Type(*Field(d, IDC_TC_MOVES2), "20");
            Type(*Field(d, IDC_TC_TIME2), "60");
            Type(*Field(d, IDC_TC_SECONDS2), "5");
            Type(*Field(d, IDC_TC_TIME3), "30");
            Type(*Field(d, IDC_TC_SECONDS3), "10");
            Control<QCheckBox>(d, IDC_TC_ODDS)->click();
            QVERIFY(Field(d, IDC_TC_ODDS1 + 2)->isEnabled());
            QVERIFY2(!Field(d, IDC_TC_ODDS1 + 3)->isEnabled(), "three players");
            Type(*Field(d, IDC_TC_ODDS1 + 1), "90");
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
        const TimeControlSettings& chosen = dialog.m_settings;
        QCOMPARE(chosen.mode, TimingMode::SimpleDelay);
        QVERIFY((chosen.stages == std::array<TimeStage, g_maxStages>{{{40, 120, 5}, {20, 60, 5}, {0, 30, 10}}}));
        QVERIFY(chosen.odds);
        QCOMPARE(chosen.oddsMinutes[0], 5);
        QCOMPARE(chosen.oddsMinutes[1], 90);
        QCOMPARE(chosen.oddsMinutes[2], 5);
    }

    // Stages follow only a stage with moves; modes without an increment or delay have none.
    void unusedStagesAreDropped()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 2);
        RunModal(dialog, [](QWidget& d) {
            Type(*Field(d, IDC_TC_TIME2), "60");
            Type(*Field(d, IDC_TC_SECONDS1), "3");
            Radio(d, IDC_TC_HOURGLASS)->click();
            QVERIFY(!Field(d, IDC_TC_SECONDS1)->isEnabled());
            End(d, Ending::OkButton);
        });
        QVERIFY(dialog.m_settings == Plain(TimingMode::Hourglass, 5, 0));
    }

    // Every control inside the group boxes answers the pointer where it is drawn.
    void thePointerReachesEveryControl()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Increment, 5, 0), 6);
        RunModal(dialog, [](QWidget& d) {
            enum Answer { Checks, TakesFocus };
            const struct {
                int id;
                Answer answer;
            } clicks[] = {
                {IDC_TC_HOURGLASS, Checks},
                {IDC_TC_BRONSTEIN, Checks},
                {IDC_TC_DELAY, Checks},
                {IDC_TC_BYOYOMI, Checks},
                {IDC_TC_PERIODS, TakesFocus},
                {IDC_TC_PERIOD_TIME, TakesFocus},
                {IDC_TC_CANADIAN, Checks},
                {IDC_TC_CANADIAN_MOVES, TakesFocus},
                {IDC_TC_CANADIAN_TIME, TakesFocus},
                {IDC_TC_INCREMENT, Checks},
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
            };
            for (const auto& click : clicks) {
                QWidget* control = Control(d, click.id);
                QVERIFY(control && control->isEnabled());
                const QByteArray what = control->objectName().toLatin1();
                QVERIFY2(PointerClick(*control), what.constData());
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
                {IDC_TC_CANADIAN_TIME, "Canadian moves in minutes"},
                {IDC_TC_MOVES2, "Stage 2 moves"},
                {IDC_TC_SECONDS3, "Stage 3 increment or delay (seconds)"},
                {IDC_TC_ODDS1 + 5, "Odds, player 6 minutes"},
            };
            for (const auto& field : named)
                QCOMPARE(nameOf(field.id), QString::fromLatin1(field.name));
            QSet<QString> names;
            for (QLineEdit* field : d.findChildren<QLineEdit*>()) {
                const QString name = nameOf(field->property("zanvikId").toInt());
                QVERIFY2(!name.isEmpty(), qPrintable(field->objectName()));
                names << name;
            }
            QCOMPARE(names.size(), 18);
            End(d, Ending::CancelButton);
        });
    }

    void editingAPresetMakesItCustom_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed");
        QTest::newRow("a field") << IDC_TC_TIME1 << "4" << "Custom";
        QTest::newRow("a stage") << IDC_TC_MOVES1 << "40" << "Custom";
        QTest::newRow("a mode") << IDC_TC_BRONSTEIN << "" << "Custom";
        QTest::newRow("the odds") << IDC_TC_ODDS << "" << "Custom";
        QTest::newRow("the same value typed again") << IDC_TC_TIME1 << "3" << "Blitz 3+2";
        QTest::newRow("the checked mode") << IDC_TC_INCREMENT << "" << "Blitz 3+2";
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
            if (auto* field = Control<QLineEdit>(d, control))
                Type(*field, typed);
            else
                QVERIFY(PointerClick(*Control(d, control)));
            QCOMPARE(Presets(d)->currentText(), listed);
            End(d, Ending::OkButton);
        });
        const TimeControlSettings preset = TimeControlPresets()[static_cast<std::size_t>(PresetIndex("Blitz 3+2"))].settings;
        QCOMPARE(dialog.m_settings == preset, listed != QStringLiteral("Custom"));
    }

    // Custom chosen from the list keeps the fields; a preset chosen after it fills them.
    void customKeepsTheFields()
    {
        CTimeControlDlg dialog(Plain(TimingMode::Bronstein, 7, 1), 2);
        RunModal(dialog, [](QWidget& d) {
            QCOMPARE(Presets(d)->currentText(), QStringLiteral("Custom"));
            ChoosePreset(d, PresetIndex("Rapid 10+5"));
            QTest::keyClick(Presets(d), Qt::Key_End);
            QCOMPARE(Presets(d)->currentText(), QStringLiteral("Custom"));
            QCOMPARE(Field(d, IDC_TC_TIME1)->text(), QStringLiteral("10"));
            QVERIFY(Radio(d, IDC_TC_INCREMENT)->isChecked());
            End(d, Ending::OkButton);
        });
        QVERIFY(dialog.m_settings == Plain(TimingMode::Increment, 10, 5));
    }

    void fieldsTakeThreeCharacters_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        // A paste replaces the field's "1" as it is, cut to the limit; OK reads its leading
        // integer, and no count or length of time is below zero.
        QTest::addColumn<int>("number");
        QTest::newRow("paste digits") << true << "123" << "123" << 123;
        QTest::newRow("paste digits and letters") << true << "12abc" << "12a" << 12;
        QTest::newRow("paste a negative number") << true << "-5" << "-5" << 0;
        QTest::newRow("paste a blank and digits") << true << " 42" << " 42" << 42;
        QTest::newRow("paste 500 digits") << true << QString(500, u'7') << "777" << 777;
        QTest::newRow("type a fourth digit") << false << "1234" << "123" << 123;
        QTest::newRow("type a letter") << false << "1a2" << "12" << 12;
        QTest::newRow("type a minus") << false << "-5" << "5" << 5;
        QTest::newRow("emptied") << false << "" << "" << 0;
        QTest::newRow("leading zeros") << false << "007" << "007" << 7;
    }

    void fieldsTakeThreeCharacters()
    {
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        QFETCH(int, number);
        CTimeControlDlg dialog(Plain(TimingMode::ByoYomi, 5, 0), 2);
        QStringList shown;
        const INT_PTR result = RunModal(dialog, [&](QWidget& d) {
            for (const int id : {IDC_TC_TIME1, IDC_TC_PERIODS, IDC_TC_PERIOD_TIME}) {
                QLineEdit* field = Field(d, id);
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
        QCOMPARE(shown, QStringList({kept, kept, kept}));
        QCOMPARE(dialog.m_settings.stages[0].minutes, number);
        QCOMPARE(dialog.m_settings.overtimeCount, number);
        QCOMPARE(dialog.m_settings.overtimeSeconds, number);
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
            ChoosePreset(d, PresetIndex("Hourglass 1 min"));
            End(d, ending, Field(d, IDC_TC_TIME1));
        });
        QCOMPARE(ended, INT_PTR(result));
        QVERIFY(dialog.m_settings == (result == IDOK ? Plain(TimingMode::Hourglass, 1, 0) : before));
    }
};

QTEST_MAIN(CTimeControlDlgTest)
#include "TimeControlDlgTest.moc"
