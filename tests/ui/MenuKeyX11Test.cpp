/*
 * Sends keys and clicks to the window through the xdotool program and checks which popup menu
 * opens: the window's own for the menu keys, the field's edit menu for a right click. The tool may
 * be done before the window has handled the input, so the tests poll with QTRY_VERIFY, which also
 * keeps the events running. Each row opens a new window and closes it again.
 */
#include "tests/ui/WindowFixture.h"

#include <QMenu>
#include <QProcess>

// The keyboard's window menu on a real X server: the keys go through it (xdotool), as
// the server also turns the Menu key into a context menu for the focused widget.
class CMenuKeyX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }
    void init() { m_window.Open(); }
    void cleanup()
    {
        // A check that fails early can leave a menu open, and an open popup would take the keys of
        // the next row.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        m_window.Close();
    }

    void KeysOpenTheWindowMenuWhereverTheFocusIs_data();
    void KeysOpenTheWindowMenuWhereverTheFocusIs();
    void RightClickOnAFieldKeepsItsOwnMenu();

private:
    static void Xdotool(const QStringList& arguments)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), arguments);
        // Waits up to 30 s for the tool to end; a missing program fails here too, with the
        // arguments as message.
        QVERIFY2(xdotool.waitForFinished(30000) && xdotool.exitCode() == 0, qPrintable(arguments.join(u' ')));
    }

    CWindowFixture m_window;
};

void CMenuKeyX11Test::KeysOpenTheWindowMenuWhereverTheFocusIs_data()
{
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("key");

    // Two keys at three places make six rows: two fields that take text and a button that does
    // not.
    for (const char* key : {"Menu", "shift+F10"}) {
        QTest::addRow("%s in a name field", key) << IDC_NAME1 << key;
        QTest::addRow("%s in Inc", key) << IDC_INC << key;
        QTest::addRow("%s on Reset", key) << IDC_RESET << key;
    }
}

void CMenuKeyX11Test::KeysOpenTheWindowMenuWhereverTheFocusIs()
{
    QFETCH(int, focus);
    QFETCH(QString, key);
    m_window.Focus(focus);
    const QString before = m_window.Text(focus);

    Xdotool({QStringLiteral("key"), key});
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // The name tells the window's menu from the edit menu that a field would open itself.
    QCOMPARE(menu->objectName(), QStringLiteral("systemMenu"));
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            items << action->text();
    }
    QCOMPARE(items, (QStringList{"&Restore", "Mi&nimize", "Ma&ximize", "&Close", "&Time control...", "A&djust clocks...",
                        "&Game record...", "&Undo switch", "A&bout..."}));

    // U in the window menu is Undo switch, not the field's undo.
    Xdotool({QStringLiteral("key"), QStringLiteral("u")});
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(m_window.Text(focus), before);
    QCOMPARE(m_window.m_dialog->m_mode, ModeReady);
}

void CMenuKeyX11Test::RightClickOnAFieldKeepsItsOwnMenu()
{
    QWidget* field = m_window.Control(IDC_NAME1);
    // xdotool moves the pointer in screen coordinates, so the field's centre is converted first.
    const QPoint middle = field->mapToGlobal(field->rect().center());
    Xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
        QStringLiteral("click"), QStringLiteral("3")});
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(menu->objectName() != QStringLiteral("systemMenu"));
    bool copy = false;
    for (const QAction* action : menu->actions())
        copy = copy || action->text().startsWith(QStringLiteral("&Copy"));
    QVERIFY2(copy, "not the field's edit menu");
    // Closes the menu, and the name must come out of it unchanged.
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(m_window.Text(IDC_NAME1), QStringLiteral("PLAYER ONE"));
}

QTEST_MAIN(CMenuKeyX11Test)
#include "MenuKeyX11Test.moc"
