#include "tests/ui/WindowFixture.h"

#include "dialogs/TimeControlDlg.h"
#include "res/Catalogs.h"
#include "tests/support/DialogRegistry.h"
#include "text/Translation.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>

#include <memory>

namespace {

bool IsField(const QWidget& control)
{
    return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QComboBox*>(&control);
}

// What a screen reader calls the field. Qt on Linux reads out a combo box's item as its
// name, so for a combo box the name the program gave is what counts.
QString NameOf(QWidget& field)
{
    if (qobject_cast<QComboBox*>(&field))
        return field.accessibleName();
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(&field);
    return readable ? readable->text(QAccessible::Name) : QString();
}

QRect PlacedIn(QWidget& window, const QWidget& control)
{
    return {control.mapTo(&window, QPoint(0, 0)), control.size()};
}

// Every control a player sees and can use, by where it is drawn: the one the window has
// at its own centre, inside the client area and over no other (a group box frames
// others, and holds them); every field has a name.
void CheckControls(QWidget& window, const QString& where)
{
    QList<QWidget*> shown;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool own = control->parentWidget() == &window || control->property("zanvikId").isValid();
        if (own && !control->isWindow() && control->isVisible() && control->isEnabled())
            shown << control;
    }
    QVERIFY2(!shown.isEmpty(), qPrintable(where));
    for (QWidget* control : shown) {
        const QString what = where + ", " + control->objectName();
        const QRect placed = PlacedIn(window, *control);
        QVERIFY2(window.rect().contains(placed), qPrintable(what + " is outside the client area"));
        const bool frame = qobject_cast<QGroupBox*>(control);
        if (!frame) {
            QWidget* there = QApplication::widgetAt(control->mapToGlobal(control->rect().center()));
            QVERIFY2(there == control || control->isAncestorOf(there),
                qPrintable(what + " is under " + (there ? there->objectName() : QStringLiteral("nothing"))));
            for (QWidget* other : shown) {
                if (other != control && !qobject_cast<QGroupBox*>(other))
                    QVERIFY2(!placed.intersects(PlacedIn(window, *other)), qPrintable(what + " overlaps " + other->objectName()));
            }
        }
        if (IsField(*control))
            QVERIFY2(!NameOf(*control).isEmpty(), qPrintable(what + " has no name"));
    }
}

} // namespace

// The main window and every dialog, control by control, as the pointer finds them.
class CSweepTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Each language of po/ runs the sweep of its own (tests/ui/CMakeLists.txt).
        const std::string language = qEnvironmentVariable("ZANVIK_TEST_LANGUAGE").toStdString();
        if (!language.empty())
            QCOMPARE(ChooseLanguage({language}), language);
        // Or a compiled catalog of the test's own (tests/res/partial-catalog.sh).
        if (const QString path = qEnvironmentVariable("ZANVIK_TEST_CATALOG"); !path.isEmpty()) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            m_catalogBytes = file.readAll();
            m_catalog = std::make_unique<CCatalog>(std::span(reinterpret_cast<const unsigned char*>(m_catalogBytes.constData()),
                static_cast<std::size_t>(m_catalogBytes.size())));
            QVERIFY(!m_catalog->Empty());
            SetCatalog(m_catalog.get());
        }
        RegisterResources();
    }

    void MainWindow_data();
    void MainWindow();
    void Dialogs_data();
    void Dialogs();

private:
    QByteArray m_catalogBytes;
    std::unique_ptr<CCatalog> m_catalog;
    CWindowFixture m_window;
};

void CSweepTest::MainWindow_data()
{
    QTest::addColumn<int>("players");
    for (int players = 1; players <= g_maxPlayers; ++players)
        QTest::addRow("%d players", players) << players;
}

void CSweepTest::MainWindow()
{
    QFETCH(int, players);
    m_window.Open();
    m_window.SetPlayers(players);
    QWidget& window = *m_window.Window();
    const QString count = QStringLiteral("%1 players").arg(players);

    window.resize(window.minimumSize());
    QTRY_COMPARE(window.size(), window.minimumSize());
    CheckControls(window, count + " at the minimum size");

    for (const QSize size : {QSize(1000, 700), QSize(900, 650)}) {
        window.resize(size);
        QTRY_COMPARE(window.size(), size);
        CheckControls(window, count + QStringLiteral(" at %1x%2").arg(size.width()).arg(size.height()));
    }

    m_window.Focus(IDC_RUN);
    m_window.Key(Qt::Key_F11);
    QTRY_VERIFY(window.isFullScreen());
    QTRY_COMPARE(window.size(), window.screen()->size());
    CheckControls(window, count + " at full screen");
    m_window.Close();
}

void CSweepTest::Dialogs_data()
{
    QTest::addColumn<QString>("dialog");
    for (const CDialogCase& dialog : DialogCases())
        QTest::newRow(dialog.state.c_str()) << QString::fromStdString(dialog.state);
}

void CSweepTest::Dialogs()
{
    QFETCH(QString, dialog);
    std::unique_ptr<CDialog> shown;
    for (const CDialogCase& each : DialogCases()) {
        if (dialog.toStdString() == each.state)
            shown = each.make(g_maxPlayers);
    }
    QVERIFY(shown);
    QVERIFY(shown->Create());
    QWidget& window = *WidgetOf(shown->GetSafeHwnd());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CheckControls(window, dialog);
    if (auto* timeControl = dynamic_cast<CTimeControlDlg*>(shown.get())) {
        // With the odds on, their fields too.
        timeControl->m_oddsCheck.SetCheck(BST_CHECKED);
        timeControl->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TC_ODDS, BN_CLICKED), 0);
        CheckControls(window, dialog + " with odds");
    }
}

QTEST_MAIN(CSweepTest)
#include "SweepTest.moc"
