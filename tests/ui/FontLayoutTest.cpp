#include "platform/Resources.h"
#include "platform/qt/Handles.h"
#include "platform/qt/Widgets.h"
#include "res/Catalogs.h"
#include "res/Templates.h"
#include "tests/support/DialogRegistry.h"
#include "tests/support/FakeTime.h"
#include "ui/MoxDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

// The windows keep every control in its place whatever face the desktop answers for the
// dialog face and "Arial". The suite runs as installed and again with fontconfig refusing
// the Liberation fonts (ZANVIK_TEST_REJECTED_FONT names what must not answer then), and
// in each language of po/ (ZANVIK_TEST_LANGUAGE).

namespace {

// The metrics the templates are drawn on: 6 x 13 pixels per 4 x 8 dialog units.
QSize DesignedSize(int w, int h)
{
    // A width of 118 units gives 118 * 6 / 4 = 177 pixels. A height of 89 gives 144.6, and
    // MapDialogRect settles the rounding.
    return ToQRect(MapDialogRect(CBaseUnits{6, 13}, 0, 0, w, h)).size();
}

QString Caption(const QWidget& control)
{
    // The & marks the shortcut letter and takes no room, so it is not measured. A control of
    // another kind, such as an edit field, gives an empty caption, which CheckCaptionsFit passes
    // over.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return QString(button->text()).remove(u'&');
    if (const auto* label = dynamic_cast<const CStaticWidget*>(&control))
        return label->Text();
    return {};
}

// Inside the group boxes too.
QList<QWidget*> ShownControls(QWidget& window)
{
    QList<QWidget*> shown;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->property("zanvikId").isValid() && child->isVisibleTo(&window))
            shown << child;
    }
    return shown;
}

// No two controls share a pixel, but for a group box around the controls it frames.
void CheckNoOverlap(QWidget& window)
{
    const QList<QWidget*> shown = ShownControls(window);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const QRect a(shown[i]->mapTo(&window, QPoint(0, 0)), shown[i]->size());
            const QRect b(shown[j]->mapTo(&window, QPoint(0, 0)), shown[j]->size());
            const bool framed = (qobject_cast<QGroupBox*>(shown[i]) && a.contains(b))
                || (qobject_cast<QGroupBox*>(shown[j]) && b.contains(a));
            QVERIFY2(framed || !a.intersects(b),
                qPrintable(QStringLiteral("%1 \"%2\" and %3 \"%4\" overlap")
                               .arg(shown[i]->objectName(), Caption(*shown[i]), shown[j]->objectName(), Caption(*shown[j]))));
            QVERIFY2(window.rect().contains(a), qPrintable(shown[i]->objectName() + " leaves the window"));
        }
    }
}

// Where a check box or radio button starts its caption.
int CaptionLeft(QWidget& box)
{
    // The style decides how much room the indicator and the gap after it take, so it is asked
    // instead of assuming a number. The box must be a check box or radio button, as the caller
    // makes sure: the cast below does not check.
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = static_cast<QAbstractButton&>(box).text();
    const auto element = qobject_cast<QCheckBox*>(&box) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
    return box.style()->subElementRect(element, &option, &box).left();
}

// Every caption of a fixed size fits its control; the clock faces scale their own text.
void CheckCaptionsFit(QWidget& window)
{
    for (QWidget* control : ShownControls(window)) {
        const QString caption = Caption(*control);
        if (caption.isEmpty() || control->size().height() >= 29)
            continue;
        const QFontMetrics metrics(control->font());
        auto* label = dynamic_cast<CStaticWidget*>(control);
        const bool wraps = label && control->height() > metrics.height() * 3 / 2;
        // A text of more than one line as the label lays it out and draws it.
        QTextLayout lines;
        const qreal height = wraps ? label->LayOutLines(lines) : 0;
        qreal widest = 0;
        for (int i = 0; i < lines.lineCount(); ++i)
            widest = std::max(widest, lines.lineAt(i).naturalTextWidth());
        int width = wraps ? int(std::ceil(widest)) : metrics.horizontalAdvance(caption);
        if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
            width += CaptionLeft(*control); // after the indicator
        else if (qobject_cast<QPushButton*>(control))
            width += 6; // the frame
        QVERIFY2(width <= control->width() && metrics.height() <= control->height(),
            qPrintable(QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
                           .arg(caption).arg(width).arg(metrics.height()).arg(control->width()).arg(control->height())));
        if (wraps)
            QVERIFY2(height <= control->height(),
                qPrintable(QStringLiteral("\"%1\" needs %2 pixels of height, has %3").arg(caption).arg(height).arg(control->height())));
    }
}

} // namespace

class CFontLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Each language runs the suite of its own (tests/ui/CMakeLists.txt).
        const std::string language = qEnvironmentVariable("ZANVIK_TEST_LANGUAGE").toStdString();
        // The returned language must be the one asked for; a fallback to another would let the
        // suite pass without having measured this one.
        if (!language.empty())
            QCOMPARE(ChooseLanguage({language}), language);
        RegisterResources();
        SetBeepObserver([](UINT) {});
    }

    // The run under a substitute face really has one.
    void facesThatAnswer()
    {
        // QFontInfo tells which family really answers, while QFont would only repeat the one asked
        // for. Without a rejected font in the environment the names are just reported.
        const QString dialogFace = QFontInfo(DialogFont("MS Shell Dlg", 8)).family();
        const QString arial = QFontInfo(QFont(ResolveFace("Arial"))).family();
        qInfo("dialog face: %s, \"Arial\": %s", qPrintable(dialogFace), qPrintable(arial));
        const QString rejected = qEnvironmentVariable("ZANVIK_TEST_REJECTED_FONT");
        if (!rejected.isEmpty()) {
            QVERIFY2(!dialogFace.contains(rejected), qPrintable(dialogFace));
            QVERIFY2(!arial.contains(rejected), qPrintable(arial));
        }
    }

    void mainWindowAsDesigned_data()
    {
        QTest::addColumn<int>("players");
        for (int players : {2, 6})
            QTest::addRow("%d players", players) << players;
    }

    void mainWindowAsDesigned()
    {
        QFETCH(int, players);
        CFakeTime time;
        CMoxDlg dialog(time);
        QVERIFY(dialog.Create());
        QWidget& window = *WidgetOf(dialog.GetSafeHwnd());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A new dialog starts with two players, so only another count has to be set and the game
        // reset to lay the window out again.
        if (players != 2) {
            dialog.m_playerCount = players;
            dialog.m_changed = true;
            dialog.ResetGame();
        }
        // The template's 470 x 302 is below the least size the window takes: 485 x 340.
        QCOMPARE(window.size(), QSize(485, 340));
        // The variable names a directory that must exist already: save() creates none, and a
        // picture that cannot be written fails the test.
        const QString shots = qEnvironmentVariable("ZANVIK_TEST_SCREENSHOTS");
        if (!shots.isEmpty())
            QVERIFY(window.grab().save(QStringLiteral("%1/main-%2-players.png").arg(shots).arg(players)));
        CheckNoOverlap(window);
        CheckCaptionsFit(window);
    }

    void dialogsAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const CDialogCase& dialog : DialogCases()) {
            const CDialogTemplate& made = dialog.dialogTemplate();
            QTest::newRow(dialog.state.c_str()) << QString::fromStdString(dialog.state) << DesignedSize(made.w, made.h);
        }
    }

    void dialogsAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        std::unique_ptr<CDialog> dialog;
        for (const CDialogCase& each : DialogCases()) {
            if (name.toStdString() == each.state)
                dialog = each.make(g_maxPlayers);
        }
        QVERIFY(dialog->Create());
        QWidget& window = *WidgetOf(dialog->GetSafeHwnd());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.size(), size);
        const QString shots = qEnvironmentVariable("ZANVIK_TEST_SCREENSHOTS");
        if (!shots.isEmpty())
            QVERIFY(window.grab().save(QStringLiteral("%1/%2.png").arg(shots, name)));
        CheckNoOverlap(window);
        CheckCaptionsFit(window);
    }
};

QTEST_MAIN(CFontLayoutTest)
#include "FontLayoutTest.moc"
