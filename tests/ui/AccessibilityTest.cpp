#include "tests/ui/WindowFixture.h"

#include "dialogs/AboutDlg.h"
#include "dialogs/MoretimeDlg.h"
#include "dialogs/PlayersDlg.h"
#include "dialogs/TimeControlDlg.h"
#include "res/ResourceIds.h"
#include "platform/qt/Widgets.h"
#include "tests/support/DialogRegistry.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <memory>

using namespace std::chrono_literals;

// What a screen reader is given of the windows, read in-process through QAccessible: the
// names and roles AT-SPI passes on, the tree of shown controls, and how often a running
// clock's reading is renewed, on fake time. (Events themselves need a live accessibility
// bridge, which the offscreen platform has not: atspi-x11.sh counts them on a real one.)

namespace {

QAccessibleInterface* Reading(QWidget* widget)
{
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

QString NameOf(QWidget* widget)
{
    QAccessibleInterface* reading = Reading(widget);
    return reading ? reading->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The names of the window's accessible children, checking that each knows its place.
QStringList ChildNames(QWidget* window)
{
    QAccessibleInterface* tree = Reading(window);
    QStringList names;
    for (int index = 0; index < tree->childCount(); ++index) {
        QAccessibleInterface* child = tree->child(index);
        if (!child)
            continue;
        if (tree->indexOfChild(child) != index)
            QTest::qFail("a child does not know its place in the tree", __FILE__, __LINE__);
        names << child->text(QAccessible::Name);
    }
    return names;
}

// The tree below a window as a reader goes through it, depth first, each object checked to
// know its parent and its place.
QList<QAccessibleInterface*> ReadingOrder(QAccessibleInterface* container)
{
    QList<QAccessibleInterface*> read;
    for (int index = 0; index < container->childCount(); ++index) {
        QAccessibleInterface* child = container->child(index);
        if (!child)
            continue;
        if (container->indexOfChild(child) != index || !child->parent() || child->parent()->object() != container->object())
            QTest::qFail("a child does not know its place in the tree", __FILE__, __LINE__);
        read << child << ReadingOrder(child);
    }
    return read;
}

QRect PlacedIn(QWidget& window, const QWidget& control)
{
    return {control.mapTo(&window, QPoint(0, 0)), control.size()};
}

struct CExpected {
    int id;
    QString name;
    QAccessible::Role role;
};

void CheckReadings(QWidget* window, const QList<CExpected>& expected)
{
    for (const CExpected& control : expected) {
        QWidget* widget = window->findChild<QWidget*>(QStringLiteral("id%1").arg(control.id));
        QVERIFY2(widget, qPrintable(QString::number(control.id)));
        QAccessibleInterface* reading = Reading(widget);
        QVERIFY(reading);
        QCOMPARE(reading->text(QAccessible::Name), control.name);
        QCOMPARE(reading->role(), control.role);
        QCOMPARE(reading->text(QAccessible::Description), QString());
    }
}

} // namespace

class CAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }
    void init() { m_window.Open(); }
    void cleanup() { m_window.Close(); }

    void mainWindowFieldsAndStatics()
    {
        QList<CExpected> expected{
            {IDC_TIME, "Time (minutes)", QAccessible::EditableText},
            {IDC_INC, "Increment (seconds)", QAccessible::EditableText},
            {IDC_TIME_LABEL, "Time", QAccessible::StaticText},
            {IDC_INC_LABEL, "Inc", QAccessible::StaticText},
            {IDC_MINUTES_UNIT, "min", QAccessible::StaticText},
            {IDC_SECONDS_UNIT, "s", QAccessible::StaticText},
            {IDC_BRONSTEIN, "Bronstein", QAccessible::CheckBox},
            {IDC_DISPLAY1, "Player 1 clock, 5:00", QAccessible::StaticText},
            {IDC_STATUS1, "Player 1 status, ready", QAccessible::StaticText},
            {IDC_STATUS2, "Player 2 status, stopped", QAccessible::StaticText},
            {IDC_CLOCK_BUTTON1, "Player 1: select clock", QAccessible::Button},
            {IDC_CLOCK_BUTTON6, "Player 6: select clock", QAccessible::Button},
        };
        for (int player = 1; player <= g_maxPlayers; ++player)
            expected.append({ControlsOf(player).nameField, QStringLiteral("Player %1 name").arg(player), QAccessible::EditableText});
        CheckReadings(m_window.Window(), expected);
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QList<CExpected>>("expected");
        QTest::newRow("Moretime") << "moretime"
                                  << QList<CExpected>{
                                         {IDC_MORETIME_ALL, "All", QAccessible::RadioButton},
                                         {IDC_MORETIME_PLAYER, "Player No:", QAccessible::RadioButton},
                                         {IDC_MORETIME_LIST, "Player number", QAccessible::ComboBox},
                                         {IDC_MORETIME_MINUTES, "Minutes to add", QAccessible::EditableText},
                                         {IDC_MORETIME_SECONDS, "Seconds to add", QAccessible::EditableText},
                                         {IDC_MORETIME_MINUTES_UNIT, "min", QAccessible::StaticText},
                                         {IDC_MORETIME_SECONDS_UNIT, "s", QAccessible::StaticText},
                                     };
        QTest::newRow("Players") << "players"
                                 << QList<CExpected>{
                                        {IDC_PLAYERS_ONE, "1 - One", QAccessible::RadioButton},
                                        {IDC_PLAYERS_TWO, "2 - Two", QAccessible::RadioButton},
                                        {IDC_PLAYERS_THREE, "3 - Three", QAccessible::RadioButton},
                                        {IDC_PLAYERS_FOUR, "4 - Four", QAccessible::RadioButton},
                                        {IDC_PLAYERS_FIVE, "5 - Five", QAccessible::RadioButton},
                                        {IDC_PLAYERS_SIX, "6 - Six", QAccessible::RadioButton},
                                        {IDC_PLAYERS_QUESTION, "How many clocks?", QAccessible::Grouping},
                                    };
    }

    void dialogs()
    {
        QFETCH(QString, dialog);
        QFETCH(QList<CExpected>, expected);
        std::unique_ptr<CDialog> shown;
        if (dialog == "moretime")
            shown = std::make_unique<CMoretimeDlg>(2);
        else
            shown = std::make_unique<CPlayersDlg>(2);
        QVERIFY(shown->Create());
        QWidget* window = WidgetOf(shown->GetSafeHwnd());
        CheckReadings(window, expected);
        QCOMPARE(Reading(window)->role(), QAccessible::Dialog);
    }

    // Every line of the About box is read as it is written; the icon is a picture.
    void aboutBoxLines()
    {
        CAboutDlg about;
        QVERIFY(about.Create());
        QWidget* window = WidgetOf(about.GetSafeHwnd());
        QStringList lines;
        int pictures = 0;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            auto* label = dynamic_cast<CStaticWidget*>(child);
            if (!label)
                continue;
            QAccessibleInterface* reading = Reading(label);
            if (reading->role() == QAccessible::Graphic) {
                ++pictures;
                continue;
            }
            QCOMPARE(reading->role(), QAccessible::StaticText);
            QCOMPARE(reading->text(QAccessible::Name), label->Text());
            lines << label->Text();
        }
        QCOMPARE(pictures, 1);
        QCOMPARE(lines.size(), 6);
        QVERIFY(lines.contains(QStringLiteral("Zanvik, Version 2.2")));
        QVERIFY(lines.contains(QStringLiteral("Press SPACEBAR to start, to resume after a pause or to move to the next "
                                             "clock; N moves on while the game runs.")));
    }

    // Players beyond the count are hidden, and so not in the tree; a change of the count
    // brings them in or takes them out.
    void hiddenClocksAreNotInTheTree_data()
    {
        QTest::addColumn<int>("players");
        for (int players : {1, 2, 3, 4, 6})
            QTest::addRow("%d players", players) << players;
    }

    void hiddenClocksAreNotInTheTree()
    {
        QFETCH(int, players);
        if (players != 2)
            m_window.SetPlayers(players);
        QCOMPARE(Reading(m_window.Window())->role(), QAccessible::Window);
        const QStringList names = ChildNames(m_window.Window());
        for (int player = 1; player <= g_maxPlayers; ++player) {
            const QRegularExpression named(QStringLiteral("^Player %1[ :]").arg(player));
            const auto count = std::count_if(names.begin(), names.end(), [&](const QString& n) { return named.match(n).hasMatch(); });
            // Clock button, clock, status and name field.
            QCOMPARE(count, player <= players ? 4 : 0);
        }
        QVERIFY(names.contains(QStringLiteral("Time (minutes)")));
    }

    // Players brought in by a new count are read once the command is over, as they show.
    void playersShownLaterAreRead()
    {
        QVERIFY(!ReadingsTimer() || !ReadingsTimer()->isActive());
        m_window.SetPlayers(6);
        WakeForReadings();
        for (int player = 3; player <= g_maxPlayers; ++player) {
            QCOMPARE(NameOf(m_window.Control(ControlsOf(player).clockDisplay)), QStringLiteral("Player %1 clock, 5:00").arg(player));
            QCOMPARE(NameOf(m_window.Control(ControlsOf(player).statusLabel)), QStringLiteral("Player %1 status, stopped").arg(player));
        }
        QVERIFY(!ReadingsTimer() || !ReadingsTimer()->isActive());
    }

    // A running clock is read out anew at most once a second of the clock's own time, and
    // catches up within a second once it stops; the hidden clocks stay as they were.
    void runningClockReadAtMostOnceASecond()
    {
        QWidget* display = m_window.Control(IDC_DISPLAY1);
        QWidget* status = m_window.Control(IDC_STATUS1);
        const CFakeTime& time = m_window.m_time;
        m_window.Click(IDC_RUN);
        std::vector<std::pair<TimePoint, QString>> told{{time.Now(), NameOf(display)}};
        for (int tick = 0; tick < 35; ++tick) {
            m_window.Tick(1, 100ms);
            WakeForReadings();
            if (NameOf(display) != told.back().second)
                told.emplace_back(time.Now(), NameOf(display));
        }
        QCOMPARE(told.size(), std::size_t(4)); // at 1, 2 and 3 s
        for (std::size_t i = 1; i < told.size(); ++i)
            QVERIFY(told[i].first - told[i - 1].first >= 1s);
        QCOMPARE(told.back().second, QStringLiteral("Player 1 clock, 4:57"));
        QCOMPARE(NameOf(status), QStringLiteral("Player 1 status, running"));

        m_window.Click(IDC_RUN); // pause at 4:56.5
        QCOMPARE(m_window.Text(IDC_DISPLAY1), QStringLiteral("4:56"));
        for (int tick = 0; tick < 10; ++tick) {
            m_window.m_time.Advance(100ms);
            WakeForReadings();
        }
        QCOMPARE(NameOf(display), QStringLiteral("Player 1 clock, 4:56"));
        QVERIFY(!ReadingsTimer()->isActive());
        QCOMPARE(NameOf(status), QStringLiteral("Player 1 status, ") + m_window.Text(IDC_STATUS1));
        for (int player = 3; player <= g_maxPlayers; ++player)
            QCOMPARE(NameOf(m_window.Control(ControlsOf(player).clockDisplay)), QStringLiteral("Player %1 clock").arg(player));
    }

    // The next second of a running clock is told with its text even when the last one was
    // told a little late, so the window does not wake again a moment after.
    void nextSecondToldWithItsText()
    {
        QWidget* display = m_window.Control(IDC_DISPLAY1);
        m_window.m_time.Advance(2s); // the start-up's readings are long told
        m_window.Click(IDC_RUN);
        m_window.Tick(1, 1003ms); // the first second shows 3 ms late
        QCOMPARE(NameOf(display), QStringLiteral("Player 1 clock, 4:59"));
        m_window.Tick(1, 998ms); // the next one on time
        QCOMPARE(NameOf(display), QStringLiteral("Player 1 clock, 4:58"));
        QVERIFY(!ReadingsTimer() || !ReadingsTimer()->isActive());
    }

    // A reader goes through a window in the order of Tab, which is the template's: the
    // main window's first controls, and a dialog's, come first.
    void treeInTheOrderOfTab()
    {
        const QStringList names = ChildNames(m_window.Window());
        QCOMPARE(names.mid(0, 6), (QStringList{"Player 1: select clock", "Player 1 name", "Player 2: select clock",
                                      "Player 2 name", "Time (minutes)", "Increment (seconds)"}));
        CMoretimeDlg moretime(2);
        QVERIFY(moretime.Create());
        QStringList dialog;
        for (QAccessibleInterface* object : ReadingOrder(Reading(WidgetOf(moretime.GetSafeHwnd()))))
            dialog << object->text(QAccessible::Name);
        QVERIFY2(dialog.indexOf("All") < dialog.indexOf("Player No:"), qPrintable(dialog.join(", ")));
        QVERIFY2(dialog.indexOf("Player No:") < dialog.indexOf("Player number"), qPrintable(dialog.join(", ")));
        QVERIFY2(dialog.indexOf("Player number") < dialog.indexOf("OK"), qPrintable(dialog.join(", ")));
    }

    // In every dialog each radio button is read in the group box drawn around it, the group
    // called by its caption, and the tree goes through the controls in the order of Tab.
    void radiosReadInTheirGroups()
    {
        for (const CDialogCase& each : DialogCases()) {
            const std::unique_ptr<CDialog> dialog = each.make(2);
            QVERIFY(dialog->Create());
            QWidget& window = *WidgetOf(dialog->GetSafeHwnd());
            const QList<QAccessibleInterface*> read = ReadingOrder(Reading(&window));
            const QList<QGroupBox*> frames = window.findChildren<QGroupBox*>();
            QList<QWidget*> focusable;
            for (QAccessibleInterface* object : read) {
                auto* control = qobject_cast<QWidget*>(object->object());
                if (control && control->focusPolicy() != Qt::NoFocus && control->property("zanvikId").isValid())
                    focusable << control;
                if (object->role() != QAccessible::RadioButton)
                    continue;
                const QString what = QString::fromStdString(each.state) + ", " + object->text(QAccessible::Name);
                QGroupBox* around = nullptr;
                for (QGroupBox* frame : frames) {
                    if (PlacedIn(window, *frame).contains(PlacedIn(window, *control))
                        && (!around || PlacedIn(window, *around).contains(PlacedIn(window, *frame))))
                        around = frame;
                }
                QAccessibleInterface* parent = object->parent();
                QVERIFY2(parent->object() == (around ? static_cast<QObject*>(around) : &window), qPrintable(what));
                if (around) {
                    QCOMPARE(parent->role(), QAccessible::Grouping);
                    QCOMPARE(parent->text(QAccessible::Name), around->title().remove(u'&'));
                }
            }
            QList<QWidget*> tabOrder;
            for (const CControlTemplate& control : each.dialogTemplate().controls) {
                QWidget* widget = window.findChild<QWidget*>(QStringLiteral("id%1").arg(control.id));
                if (widget && widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(&window) && !tabOrder.contains(widget))
                    tabOrder << widget;
            }
            QVERIFY2(focusable == tabOrder, each.state.c_str());
        }
    }

    // What each group holds, in the order it is read.
    void groupsHoldWhatTheyFrame_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("held");
        QTest::newRow("Moretime to") << "moretime" << "Moretime to" << QStringList{"All", "Player No:", "Player number"};
        QTest::newRow("Amount") << "moretime" << "Amount" << QStringList{"Minutes to add", "Seconds to add", "min", "s"};
        QTest::newRow("How many clocks?") << "players" << "How many clocks?"
                                          << QStringList{"1 - One", "2 - Two", "3 - Three", "4 - Four", "5 - Five", "6 - Six"};
        QTest::newRow("Mode") << "timecontrol" << "Mode"
                              << QStringList{"Increment (Fischer)", "Bronstein delay", "Simple delay", "Hourglass",
                                     "Byo-yomi", "Canadian overtime"};
        QTest::newRow("Overtime") << "timecontrol" << "Overtime"
                                  << QStringList{"Byo-yomi periods", "Byo-yomi periods", "each (m:ss)",
                                         "Byo-yomi time of each period (m:ss)", "Canadian moves", "Canadian moves",
                                         "in (m:ss)", "Canadian moves in (m:ss)"};
    }

    void groupsHoldWhatTheyFrame()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, group);
        QFETCH(QStringList, held);
        const auto each = std::find_if(DialogCases().begin(), DialogCases().end(),
            [&](const CDialogCase& c) { return c.state == dialog.toStdString(); });
        QVERIFY(each != DialogCases().end());
        const std::unique_ptr<CDialog> shown = each->make(2);
        QVERIFY(shown->Create());
        QAccessibleInterface* window = Reading(WidgetOf(shown->GetSafeHwnd()));
        QAccessibleInterface* frame = nullptr;
        QStringList top;
        for (int index = 0; index < window->childCount(); ++index) {
            top << window->child(index)->text(QAccessible::Name);
            if (window->child(index)->role() == QAccessible::Grouping && top.back() == group)
                frame = window->child(index);
        }
        QVERIFY2(frame, qPrintable(top.join(", ")));
        QStringList names;
        for (int index = 0; index < frame->childCount(); ++index)
            names << frame->child(index)->text(QAccessible::Name);
        QCOMPARE(names, held);
    }

    // A list is read by its choice, so it says what it is for through the static before
    // it: "Preset:" labels the preset list, and the list knows it.
    void listTiedToItsLabel()
    {
        CTimeControlDlg dialog(NextSettings(), 2);
        QVERIFY(dialog.Create());
        QWidget* window = WidgetOf(dialog.GetSafeHwnd());
        QAccessibleInterface* list = Reading(window->findChild<QWidget*>(QStringLiteral("id%1").arg(IDC_TC_PRESET)));
        QAccessibleInterface* label = Reading(window->findChild<QWidget*>(QStringLiteral("id%1").arg(IDC_TC_PRESET_LABEL)));
        QVERIFY(list && label);
        const auto labels = list->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), QStringLiteral("Preset:"));
        const auto named = label->relations(QAccessible::Labelled);
        QCOMPARE(named.size(), 1);
        QCOMPARE(named[0].first->object(), list->object());
        // A field's label stays a static of its own: the field's name says more.
        QAccessibleInterface* time = Reading(m_window.Control(IDC_TIME));
        QVERIFY(time->relations(QAccessible::Label).isEmpty());
    }

    // A static just left of a field on its line says it labels the field; the field keeps
    // its own, fuller name, which a reader would otherwise drop for the label's ("Time"
    // for "Time (minutes)"). Column headings, units after a field, clocks and notes label
    // nothing.
    void labelsSayWhatTheyLabel_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("field");
        const struct {
            const char* dialog;
            int label;
            int field;
        } rows[] = {
            {"main", IDC_TIME_LABEL, IDC_TIME},
            {"main", IDC_INC_LABEL, IDC_INC},
            {"main", IDC_MINUTES_UNIT, 0},
            {"main", IDC_DISPLAY1, 0},
            {"main", IDC_STATUS1, 0},
            {"moretime", IDC_MORETIME_MINUTES_UNIT, IDC_MORETIME_MINUTES},
            {"moretime", IDC_MORETIME_SECONDS_UNIT, IDC_MORETIME_SECONDS},
            {"timecontrol", IDC_TC_PERIODS_LABEL, IDC_TC_PERIODS},
            {"timecontrol", IDC_TC_PERIOD_TIME_LABEL, IDC_TC_PERIOD_TIME},
            {"timecontrol", IDC_TC_CANADIAN_MOVES_LABEL, IDC_TC_CANADIAN_MOVES},
            {"timecontrol", IDC_TC_CANADIAN_TIME_LABEL, IDC_TC_CANADIAN_TIME},
            {"timecontrol", IDC_TC_STAGE1_LABEL, IDC_TC_MOVES1},
            {"timecontrol", IDC_TC_STAGE3_LABEL, IDC_TC_TIME3},
            {"timecontrol", IDC_TC_ODDS_LABEL1 + 5, IDC_TC_ODDS1 + 5},
            {"timecontrol", IDC_TC_ODDS_SECONDS_LABEL, IDC_TC_ODDS_SECONDS1},
            {"timecontrol", IDC_TC_MOVES_HEADER, 0},
            {"timecontrol", IDC_TC_STAGES_NOTE, 0},
            {"adjustclocks-2", IDC_ADJ_NAME1, IDC_ADJ_TIME1},
            {"adjustclocks-2", IDC_ADJ_TIME_HEADER, 0},
            {"adjustclocks-2", IDC_ADJ_NOTE, 0},
        };
        for (const auto& row : rows)
            QTest::addRow("%s %d", row.dialog, row.label) << QString(row.dialog) << row.label << row.field;
    }

    void labelsSayWhatTheyLabel()
    {
        QFETCH(QString, dialog);
        QFETCH(int, label);
        QFETCH(int, field);
        std::unique_ptr<CDialog> shown;
        QWidget* window = m_window.Window();
        if (dialog != "main") {
            const auto each = std::find_if(DialogCases().begin(), DialogCases().end(),
                [&](const CDialogCase& c) { return c.state == dialog.toStdString(); });
            QVERIFY(each != DialogCases().end());
            shown = each->make(2);
            QVERIFY(shown->Create());
            window = WidgetOf(shown->GetSafeHwnd());
        }
        const auto control = [window](int id) { return window->findChild<QWidget*>(QStringLiteral("id%1").arg(id)); };
        QAccessibleInterface* reading = Reading(control(label));
        QVERIFY(reading);
        const auto labelled = reading->relations(QAccessible::Labelled);
        if (!field) {
            QVERIFY2(labelled.isEmpty(), qPrintable(labelled.isEmpty() ? QString() : labelled[0].first->text(QAccessible::Name)));
            return;
        }
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled[0].first->object(), control(field));
        // The field's only label, if any, is the frame round it, which a reader does not
        // read as a label.
        for (const auto& [by, kind] : Reading(control(field))->relations(QAccessible::Label))
            QVERIFY(qobject_cast<QGroupBox*>(by->object()) && static_cast<QWidget*>(by->object())->isAncestorOf(control(field)));
        QCOMPARE(Reading(control(field))->text(QAccessible::Name), control(field)->accessibleName());
    }

    // Leaving a field keeps its selection, as a native field does, so that a reader hears
    // no "unselected" at each Tab out of one; it shows again when the field is back.
    void fieldKeepsItsSelectionWhenLeft()
    {
        auto* name = qobject_cast<QLineEdit*>(m_window.Control(IDC_NAME1));
        QVERIFY(name);
        name->setFocus(Qt::TabFocusReason);
        name->selectAll();
        m_window.Key(Qt::Key_Tab);
        QVERIFY(!name->hasFocus());
        QCOMPARE(name->selectedText(), name->text());
    }

    // A status word is read as the screen shows it, however soon after the last change.
    void statusChangesReadAtOnce()
    {
        QWidget* status = m_window.Control(IDC_STATUS2);
        m_window.m_time.Advance(2s);
        m_window.Click(IDC_RUN);
        QCOMPARE(NameOf(status), QStringLiteral("Player 2 status, waiting"));
        m_window.Key(Qt::Key_Escape); // player 1's move ends: player 2 runs
        QCOMPARE(m_window.Text(IDC_STATUS2), QStringLiteral("running"));
        QCOMPARE(NameOf(status), QStringLiteral("Player 2 status, running"));
        QCOMPARE(NameOf(m_window.Control(IDC_STATUS1)), QStringLiteral("Player 1 status, waiting"));
        m_window.Key(Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(NameOf(status), QStringLiteral("Player 2 status, waiting"));
        QCOMPARE(NameOf(m_window.Control(IDC_STATUS1)), QStringLiteral("Player 1 status, running"));
    }

private:
    static TimeControlSettings NextSettings()
    {
        TimeControlSettings settings;
        settings.stages[0] = {0, 3000, 0};
        return settings;
    }

    QTimer* ReadingsTimer() const
    {
        return m_window.Window()->findChild<QTimer*>(QStringLiteral("timer%1").arg(g_readingsTimerId));
    }

    // Delivers the readings timer if it is armed; it may come early, as it is not run on
    // the fake time.
    void WakeForReadings()
    {
        if (QTimer* timer = ReadingsTimer(); timer && timer->isActive())
            m_window.m_dialog->SendMessage(WM_TIMER, g_readingsTimerId, 0);
    }

    CWindowFixture m_window;
};

Q_DECLARE_METATYPE(CExpected)

QTEST_MAIN(CAccessibilityTest)
#include "AccessibilityTest.moc"
