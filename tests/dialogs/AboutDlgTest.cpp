/*
 * Checks that the About box shows its texts whole and in place, opens as a modal box with the
 * focus on OK, shows the application icon and closes in four ways. The expected texts are
 * constants that feed one data-driven test, while StaticTexts reads the dialog's own statics back
 * for comparison. Layout is examined on a dialog made with Create, without a modal loop. Focus and
 * endings need RunModal, whose lambda gets the live window and has to end it. Resources are
 * registered once, before the first test.
 */
#include "dialogs/AboutDlg.h"
#include "platform/qt/Handles.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"
#include "tests/dialogs/DialogTestKit.h"

#include <QFontMetrics>

using namespace dialogtest;

namespace {

struct CShownText {
    QString text;
    QRect geometry;
};

// The texts of the dialog's statics, read through the same wrapper the program uses.
QList<CShownText> StaticTexts(QWidget& dialog)
{
    QList<CShownText> texts;
    // The statics share one id, so findChildren is needed here; a lookup of a single child would
    // stop at the first.
    for (QWidget* child : dialog.findChildren<QWidget*>(QStringLiteral("id%1").arg(IDC_STATIC))) {
        const CStatic wrapper(HandleOf(child));
        const QString text = QString::fromStdString(wrapper.GetWindowText());
        // Statics without a text are left out, so the count of six in isTheBoxAsDesigned is a
        // count of texts, not of controls.
        if (!text.isEmpty())
            texts.push_back({text, child->geometry()});
    }
    return texts;
}

const QString g_version = QStringLiteral("Zanvik, Version 2.2");
const QString g_switchHelp = QStringLiteral(
    "Switch clock keys for 2 players are ESCAPE for LEFT player and BIG PLUS for RIGHT player, or just SPACEBAR.");
const QString g_keyHelp = QStringLiteral("Press 1,2,3,4,5,6 to select or start desired clock. Press R to Run, press P "
                                         "to Pause/Unpause, S to turn Sound on and off.");
const QString g_spaceHelp = QStringLiteral("Press SPACEBAR to start, to resume after a pause or to move to the next "
                                           "clock; N moves on while the game runs.");
const QString g_moreHelp = QStringLiteral("F8 takes back the last switch, F9 has a screen reader say every player's "
                                          "time, F11 switches full screen, and the window menu offers Time control.");
const QString g_contact = QStringLiteral("Zanvik chess clock, made by the Zanvik developers.");

} // namespace

class CAboutDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }

    void showsTheTexts_data()
    {
        QTest::addColumn<QString>("text");
        // The rectangles are x, y, width and height in dialog units; the test turns them into
        // pixels before it compares.
        QTest::addColumn<QRect>("units");
        QTest::newRow("version") << g_version << QRect(83, 14, 165, 8);
        QTest::newRow("switch keys") << g_switchHelp << QRect(42, 25, 206, 17);
        QTest::newRow("clock keys") << g_keyHelp << QRect(42, 44, 209, 17);
        QTest::newRow("space bar") << g_spaceHelp << QRect(42, 65, 206, 17);
        QTest::newRow("more keys") << g_moreHelp << QRect(42, 84, 206, 25);
        QTest::newRow("contact") << g_contact << QRect(41, 111, 207, 8);
    }

    // Each text stands where it belongs and shows whole, wrapped, at the dialog's font.
    void showsTheTexts()
    {
        QFETCH(QString, text);
        QFETCH(QRect, units);
        CAboutDlg dialog;
        QVERIFY(dialog.Create());
        QWidget& d = *WidgetOf(dialog.GetSafeHwnd());
        const CBaseUnits base = DialogBaseUnits(8);
        const QRect expected = ToQRect(MapDialogRect(base, units.x(), units.y(), units.width(), units.height()));

        const QList<CShownText> texts = StaticTexts(d);
        const auto shown = std::find_if(texts.begin(), texts.end(), [&](const CShownText& t) { return t.text == text; });
        // The search is by exact text, so a changed wording fails here, before the iterator is
        // dereferenced.
        QVERIFY2(shown != texts.end(), qPrintable(text));
        QCOMPARE(shown->geometry, expected);

        const QFontMetrics metrics(d.font());
        // The height of 10000 leaves the wrapped text room to grow downwards, so only the width
        // limits it. The width can still come out too large, when a single word is wider than the
        // static.
        const QRect needed = metrics.boundingRect(QRect(0, 0, expected.width(), 10000), Qt::TextWordWrap, text);
        qInfo("%s: needs %d x %d px, has %d x %d px", qPrintable(QTest::currentDataTag()), needed.width(),
            needed.height(), expected.width(), expected.height());
        QVERIFY(needed.width() <= expected.width());
        QVERIFY(needed.height() <= expected.height());
    }

    void isTheBoxAsDesigned()
    {
        CAboutDlg dialog;
        // A check that fails inside the lambda returns from the lambda only. RunModal then
        // dismisses the dialog, and the comparison of the result below still runs.
        const INT_PTR result = RunModal(dialog, [](QWidget& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("About Zanvik"));
            QVERIFY(d.isModal());
            QCOMPARE(d.size(), ToQRect(MapDialogRect(DialogBaseUnits(8), 0, 0, 257, 151)).size());
            QCOMPARE(StaticTexts(d).size(), 6);
            QCOMPARE(Focus(d), Control(d, IDOK));

            // The icon static shows the application icon.
            QWidget* icon = nullptr;
            for (QWidget* child : d.findChildren<QWidget*>(QStringLiteral("id%1").arg(IDC_STATIC))) {
                // The icon's static has the same id as the texts, so its place tells it apart.
                // Only the top left corner counts, which is why the mapped rectangle has no size.
                if (child->pos() == ToQRect(MapDialogRect(DialogBaseUnits(8), 11, 11, 0, 0)).topLeft())
                    icon = child;
            }
            QVERIFY(icon);
            const QImage shown = icon->grab().toImage();
            // The reference is scaled to the size of the grabbed picture so that both can be read
            // at the same x and y.
            const QImage expected = LoadIcon(IDR_MAINFRAME)->Icon().pixmap(32, 32).toImage().scaled(shown.size());
            int opaque = 0;
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x) {
                    // Pixels that are not fully opaque mix with the dialog's background in the
                    // grab, so they have no fixed colour to compare.
                    if (expected.pixelColor(x, y).alpha() < 255)
                        continue;
                    ++opaque;
                    QCOMPARE(shown.pixelColor(x, y).rgb(), expected.pixelColor(x, y).rgb());
                }
            }
            // Without this, an icon that came out transparent would skip every pixel above and
            // pass.
            QVERIFY(opaque > 100);
            SaveShot(d, "about");
            End(d, Ending::OkButton);
        });
        QCOMPARE(result, INT_PTR(IDOK));
    }

    void endings_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("OK button") << Ending::OkButton;
        QTest::newRow("Enter") << Ending::EnterOnOk;
        QTest::newRow("Escape") << Ending::Escape;
        QTest::newRow("close box") << Ending::CloseBox;
    }

    void endings()
    {
        QFETCH(Ending, ending);
        CAboutDlg dialog;
        // Stays false if the lambda never runs, so the check after the loop also proves that the
        // window was seen.
        bool open = false;
        RunModal(dialog, [&](QWidget& d) {
            open = d.isVisible();
            End(d, ending);
        });
        QVERIFY(open);
        // Once the modal loop is over, the dialog's handle must no longer lead to a widget,
        // whichever way it ended.
        QVERIFY(!WidgetOf(dialog.GetSafeHwnd()));
    }
};

QTEST_MAIN(CAboutDlgTest)
#include "AboutDlgTest.moc"
