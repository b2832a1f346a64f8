// Where the Linux window draws each control of each window, in dialog units, against the
// table the Windows window is checked against too (tests/ui/layout-in-dialog-units.txt):
// the main window for one to six players as it opens and at full screen, and every dialog
// as it opens. With ZANVIK_WRITE_LAYOUT=PATH it writes the table instead.
#include "tests/ui/WindowFixture.h"

#include "tests/support/DialogRegistry.h"
#include "tests/support/LayoutTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScreen>

#include <functional>

class CLayoutParityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindow_data();
    void mainWindow();
    void dialogs();
    void cleanupTestCase();

private:
    void Compare(CDialog& dialog, const std::string& state);

    CLayoutTable m_expected;
    CLayoutTable m_drawn;
    QString m_writeTo;
};

void CLayoutParityTest::initTestCase()
{
    RegisterResources();
    m_writeTo = qEnvironmentVariable("ZANVIK_WRITE_LAYOUT");
    if (m_writeTo.isEmpty()) {
        m_expected = ReadLayoutTable(qEnvironmentVariable("ZANVIK_LAYOUT_TABLE").toStdString());
        QVERIFY2(!m_expected.empty(), "no layout table in ZANVIK_LAYOUT_TABLE");
    }
    // The Windows tests' screen: full screen must be the same size in both.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
}

void CLayoutParityTest::Compare(CDialog& dialog, const std::string& state)
{
    CRect units(0, 0, 4, 8);
    dialog.MapDialogRect(&units);
    const double unitX = double(units.Width()) / 4;
    const double unitY = double(units.Height()) / 8;
    CPlacedControls drawn;
    QWidget* window = WidgetOf(dialog.GetSafeHwnd());
    // Qt lists the children from the bottom of the stack; the top one first, as Windows lists
    // them, is template order. A group box holds the controls drawn inside it, and those
    // come after it; the controls that share an id are never in different frames.
    const std::function<void(QWidget&)> add = [&](QWidget& parent) {
        const QList<QWidget*> children = parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const QVariant id = (*child)->property("zanvikId");
            if (!id.isValid() || !(*child)->isVisible())
                continue;
            const QRect r((*child)->mapTo(window, QPoint(0, 0)), (*child)->size());
            const bool box = qobject_cast<QCheckBox*>(*child) || qobject_cast<QRadioButton*>(*child);
            AddPlaced(drawn, id.toInt(),
                {r.left() / unitX, r.top() / unitY, (r.right() + 1) / unitX, (r.bottom() + 1) / unitY, box,
                    qobject_cast<QComboBox*>(*child) != nullptr});
            add(**child);
        }
    };
    add(*window);
    m_drawn[state] = drawn;
    if (!m_writeTo.isEmpty())
        return;
    const auto expected = m_expected.find(state);
    QVERIFY2(expected != m_expected.end(), ("the layout table has no " + state).c_str());
    const std::vector<std::string> faults = CompareLayout(state, drawn, expected->second, unitX, unitY);
    for (const std::string& fault : faults)
        qWarning("%s", fault.c_str());
    QVERIFY2(faults.empty(), (state + ": the Linux window draws it elsewhere").c_str());
}

void CLayoutParityTest::mainWindow_data()
{
    QTest::addColumn<int>("players");
    for (int players = 1; players <= 6; ++players)
        QTest::addRow("%d players", players) << players;
}

void CLayoutParityTest::mainWindow()
{
    QFETCH(int, players);
    CWindowFixture fixture;
    fixture.Open();
    CMoxDlg& dialog = *fixture.m_dialog;
    if (players != 2)
        fixture.SetPlayers(players);
    const std::string name = "main-" + std::to_string(players);
    Compare(dialog, name + "-start");
    fixture.Key(Qt::Key_F11);
    QTRY_COMPARE(fixture.Window()->size(), QSize(1280, 1024));
    Compare(dialog, name + "-full");
    fixture.Close();
}

void CLayoutParityTest::dialogs()
{
    const auto check = [this](CDialog& dialog, const std::string& state) {
        QVERIFY(dialog.Create());
        QVERIFY(QTest::qWaitForWindowExposed(WidgetOf(dialog.GetSafeHwnd())));
        Compare(dialog, state);
    };
    for (const CDialogCase& each : DialogCases()) {
        const std::unique_ptr<CDialog> dialog = each.make(2);
        check(*dialog, each.state);
    }
}

void CLayoutParityTest::cleanupTestCase()
{
    if (!m_writeTo.isEmpty())
        QVERIFY(WriteLayoutTable(m_writeTo.toStdString(), m_drawn));
}

QTEST_MAIN(CLayoutParityTest)
#include "LayoutParityTest.moc"
