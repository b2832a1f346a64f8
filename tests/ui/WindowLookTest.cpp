/*
 * Checks the main window's layout and colours on fresh windows. Layout tests set a window size and
 * a player count, then compare control rectangles with fixed numbers or with an earlier layout.
 * Colour tests grab the window as an image and count or find exact colours inside a control's
 * rectangle. Data functions supply the cases where one check serves many rows, and one fixture
 * member holds the window that the tests resize, click and grab.
 */
#include "tests/ui/WindowFixture.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>

#include <optional>

using namespace std::chrono_literals;

namespace {

// Client sizes here are window sizes: offscreen windows have no frame.
void ResizeClient(QWidget* window, QSize size)
{
    // The window's own minimum is larger than some sizes wanted here (485 x 340 against 470 x
    // 302), so it is lifted first; otherwise the resize would stop there.
    window->setMinimumSize(0, 0);
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
}

// Where in the rectangle the image has exactly this colour, if anywhere.
std::optional<QPoint> FindColour(const QImage& image, const QRect& area, QColor colour)
{
    // Goes row by row from the top and gives the first hit. QRect's bottom() and right() are the
    // last row and column inside the rectangle, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// Counts exact matches only. Smoothed edge pixels of a letter have mixed colours and count for
// neither ink nor background.
int CountColour(const QImage& image, const QRect& area, QColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb();
    }
    return count;
}

} // namespace

// What the main window looks like: where everything goes at a size, and in which colours.
class CWindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterResources(); }
    void init() { m_window.Open(); }
    void cleanup() { m_window.Close(); }

    void ClockGridAt470By302_data();
    void ClockGridAt470By302();
    void ClockFontFillsTheCell();
    void OnePlayerFillsTheWidth();
    void FourPlayersLeaveFiveAndSixWhereTheyWere();
    void BottomControlsKeepTheirDistances();
    void WindowStaysAtLeastItsMinimumSize();
    void DraggedEdgeStopsAtTheMinimum_data();
    void DraggedEdgeStopsAtTheMinimum();

    void ClockFacesAlternate();
    void LongTimesKeepAllTheirDigits_data();
    void LongTimesKeepAllTheirDigits();
    void StatusWordColours_data();
    void StatusWordColours();
    void FieldsKeepTheDefaultColours();

private:
    QImage Grab() const { return m_window.Window()->grab().toImage(); }
    // The tests also use these rectangles as areas of the grabbed image, which relies on controls
    // placed directly in the window and on one image pixel for each unit of size.
    QRect Geometry(int id) const { return m_window.Control(id)->geometry(); }

    CWindowFixture m_window;
};

// The numbers follow from margins of 10. Two players share 470 - 20 = 450 as 225 each, so the
// second cell starts at 235. The label takes 10 to 40, the display starts at 45 and is 302 - 165 =
// 137 high, and the button follows 5 below it at 187. The name starts 30 right of the button and
// is 30 narrower than the cell.
void CWindowLookTest::ClockGridAt470By302_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("player");
    QTest::addColumn<QRect>("label");
    QTest::addColumn<QRect>("display");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("name");

    QTest::newRow("2 players, player 1") << 2 << 1 << QRect(10, 10, 225, 30) << QRect(10, 45, 225, 137)
                                         << QRect(10, 187, 25, 25) << QRect(40, 187, 195, 25);
    QTest::newRow("2 players, player 2") << 2 << 2 << QRect(235, 10, 225, 30) << QRect(235, 45, 225, 137)
                                         << QRect(235, 187, 25, 25) << QRect(265, 187, 195, 25);
    // Three cells of 150 with 1 between them: 10, 161, 312.
    const int cellX[] = {10, 161, 312};
    for (int player = 1; player <= 6; ++player) {
        // Players 4 to 6 reuse the columns of 1 to 3: player 5 gives (5 - 1) % 3 = 1, so x is 161.
        const int x = cellX[(player - 1) % 3];
        const bool second = player > 3;
        const int labelY = second ? 113 : 10;
        const int displayY = second ? 148 : 45;
        // The rows differ: in the first the button is 5 below the display (45 + 38 + 5 = 88), in
        // the second directly under it (148 + 38 = 186).
        const int buttonY = second ? 186 : 88;
        QTest::addRow("6 players, player %d", player)
            << 6 << player << QRect(x, labelY, 150, 30) << QRect(x, displayY, 150, 38) << QRect(x, buttonY, 25, 25)
            << QRect(x + 30, buttonY, 120, 25);
    }
}

void CWindowLookTest::ClockGridAt470By302()
{
    QFETCH(int, players);
    QFETCH(int, player);
    QFETCH(QRect, label);
    QFETCH(QRect, display);
    QFETCH(QRect, button);
    QFETCH(QRect, name);
    ResizeClient(m_window.Window(), QSize(470, 302));
    m_window.SetPlayers(players);

    const PlayerControls& controls = ControlsOf(player);
    QCOMPARE(Geometry(controls.statusLabel), label);
    QCOMPARE(Geometry(controls.clockDisplay), display);
    QCOMPARE(Geometry(controls.clockButton), button);
    QCOMPARE(Geometry(controls.nameField), name);
}

// The two cases are limited by different sides. For two players 225 / 3 = 75 is less than 6/5 of
// 137; for six, 6/5 of 38 is 45 after rounding down, less than 150 / 3 = 50.
void CWindowLookTest::ClockFontFillsTheCell()
{
    struct CCase {
        int players;
        int cellHeight;
    };
    // A third of the display's width for two, 6/5 of its height for six (38 high).
    for (const CCase& fontCase : {CCase{2, 75}, CCase{6, 45}}) {
        ResizeClient(m_window.Window(), QSize(470, 302));
        m_window.SetPlayers(fontCase.players);
        // Displays of players who are not in the game are measured too, so their fonts must follow
        // the layout as well.
        for (int player = 1; player <= g_maxPlayers; ++player) {
            const QFontMetrics metrics(m_window.Control(ControlsOf(player).clockDisplay)->font());
            // Ascent plus descent is taken as the height of the cell. The 2 units of slack allow
            // for the rounding of font sizes.
            QVERIFY2(std::abs(metrics.ascent() + metrics.descent() - fontCase.cellHeight) <= 2,
                qPrintable(QStringLiteral("%1 players, player %2: %3 + %4")
                               .arg(fontCase.players)
                               .arg(player)
                               .arg(metrics.ascent())
                               .arg(metrics.descent())));
        }
    }
}

void CWindowLookTest::OnePlayerFillsTheWidth()
{
    ResizeClient(m_window.Window(), QSize(600, 400));
    m_window.SetPlayers(1);
    // One cell spans the width between the margins: 580 wide and 235 high, with the same 165 taken
    // off the height as for two players.
    QCOMPARE(Geometry(IDC_DISPLAY1), QRect(10, 45, 600 - 20, 400 - 165));
    QVERIFY(m_window.Control(IDC_DISPLAY1)->isVisible());
    QVERIFY(!m_window.Control(IDC_DISPLAY2)->isVisible());
}

void CWindowLookTest::FourPlayersLeaveFiveAndSixWhereTheyWere()
{
    ResizeClient(m_window.Window(), QSize(470, 302));
    m_window.SetPlayers(6);
    // Taken from the layout for six, as the reference for the check that going down to four hides
    // these controls without moving them.
    const QRect five = Geometry(IDC_DISPLAY5);
    const QRect six = Geometry(IDC_NAME6);

    m_window.SetPlayers(4);

    QCOMPARE(Geometry(IDC_DISPLAY1), QRect(10, 45, 225, 38));
    QCOMPARE(Geometry(IDC_DISPLAY2), QRect(235, 45, 225, 38));
    // Four players make two columns and two rows, so player 3 starts the second row at the left
    // edge. Heights stay those of the layout for six.
    QCOMPARE(Geometry(IDC_DISPLAY3), QRect(10, 148, 225, 38));
    QCOMPARE(Geometry(IDC_NAME4), QRect(265, 186, 195, 25));
    QCOMPARE(Geometry(IDC_DISPLAY5), five);
    QCOMPARE(Geometry(IDC_NAME6), six);
    QVERIFY(!m_window.Control(IDC_DISPLAY5)->isVisible());
}

void CWindowLookTest::BottomControlsKeepTheirDistances()
{
    // Each rule names what stays fixed sideways when the window grows: the distance to the left
    // edge, to the right edge, to the middle, or to the Time field. The distance to the bottom and
    // the control's size are checked for all of them.
    enum Rule { Left, RightGap, Centred, FollowsTime };
    struct CAnchored {
        int id;
        Rule rule;
    };
    const CAnchored controls[] = {
        {IDC_SWITCH_LEFT, Left}, {IDC_RESET, Left}, {IDC_RUN, Left}, {IDC_NEXT, Left},
        {IDC_SWITCH_RIGHT, RightGap}, {IDC_MORETIME, RightGap}, {IDC_PLAYERS, RightGap}, {IDC_SOUND, RightGap},
        {IDC_TIME, Centred}, {IDC_INC, Centred},
        {IDC_TIME_LABEL, FollowsTime}, {IDC_INC_LABEL, FollowsTime}, {IDC_MINUTES_UNIT, FollowsTime},
        {IDC_SECONDS_UNIT, FollowsTime}, {IDC_BRONSTEIN, FollowsTime},
    };
    QWidget* window = m_window.Window();
    ResizeClient(window, QSize(485, 340));
    const QSize before = window->size();
    std::map<int, QRect> was;
    for (const CAnchored& control : controls)
        was[control.id] = Geometry(control.id);
    // Time itself moves with the middle, so its followers are measured from its right edge, taken
    // anew at each size.
    const int timeRight = Geometry(IDC_TIME).right();

    // The second size has an odd width and is just 1 higher than the start, so rounding and small
    // changes are covered along with a plain enlargement.
    for (const QSize after : {QSize(700, 500), QSize(1201, 341)}) {
        ResizeClient(window, after);
        const int newTimeRight = Geometry(IDC_TIME).right();
        for (const CAnchored& control : controls) {
            const QRect now = Geometry(control.id);
            const QRect old = was[control.id];
            const QString what = QStringLiteral("id%1 at %2x%3").arg(control.id).arg(after.width()).arg(after.height());
            QVERIFY2(now.size() == old.size(), qPrintable(what));
            // QRect's bottom() is one less than top plus height, but this is so on both sides of
            // the comparison and cancels out.
            QVERIFY2(after.height() - now.bottom() == before.height() - old.bottom(), qPrintable(what));
            switch (control.rule) {
            case Left:
                QVERIFY2(now.left() == old.left(), qPrintable(what));
                break;
            case RightGap:
                QVERIFY2(after.width() - now.right() == before.width() - old.right(), qPrintable(what));
                break;
            case Centred:
                // Halving odd widths drops a half on either side, so the middle may be off by 1.
                QVERIFY2(std::abs(now.left() + now.width() / 2 - after.width() / 2) <= 1, qPrintable(what));
                break;
            case FollowsTime:
                // The difference is signed, so the check works for controls on either side of the
                // field.
                QVERIFY2(now.left() - newTimeRight == old.left() - timeRight, qPrintable(what));
                break;
            }
        }
    }
}

// The minimum is the outer size, frame included where the window system reports one.
void CWindowLookTest::WindowStaysAtLeastItsMinimumSize()
{
    QWidget* window = m_window.Window();
    const QSize frame = window->frameGeometry().size() - window->size();
    // The minimum of the widget itself is smaller by the frame: a frame of 10 x 30 in all would
    // need 475 x 310. Without a frame the two are the same.
    QCOMPARE(window->minimumSize() + frame, QSize(485, 340));
    window->resize(200, 100);
    QTRY_COMPARE(window->frameGeometry().size(), QSize(485, 340));
}

// The dragged edge gives way and the opposite one stays. Dragging the left edge keeps right at
// 300, so left becomes 300 - 485 = -185. A side that isn't dragged grows to the right or
// downwards: top 100 gives bottom 440.
void CWindowLookTest::DraggedEdgeStopsAtTheMinimum_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<QRect>("proposed"); // left, top, right, bottom as a rectangle of points
    QTest::addColumn<QRect>("result");

    // Built from two points, the rectangle hands back exactly these as right() and bottom(). Its
    // width() would say 201, so the tests use the edges alone.
    const QRect small(QPoint(100, 100), QPoint(300, 200)); // 200 x 100
    QTest::newRow("left") << int(WMSZ_LEFT) << small << QRect(QPoint(300 - 485, 100), QPoint(300, 440));
    QTest::newRow("right") << int(WMSZ_RIGHT) << small << QRect(QPoint(100, 100), QPoint(585, 440));
    QTest::newRow("top") << int(WMSZ_TOP) << small << QRect(QPoint(100, 200 - 340), QPoint(585, 200));
    QTest::newRow("top left") << int(WMSZ_TOPLEFT) << small << QRect(QPoint(300 - 485, 200 - 340), QPoint(300, 200));
    QTest::newRow("top right") << int(WMSZ_TOPRIGHT) << small << QRect(QPoint(100, 200 - 340), QPoint(585, 200));
    QTest::newRow("bottom left") << int(WMSZ_BOTTOMLEFT) << small << QRect(QPoint(300 - 485, 100), QPoint(300, 440));
    QTest::newRow("bottom right") << int(WMSZ_BOTTOMRIGHT) << small << QRect(QPoint(100, 100), QPoint(585, 440));
    // 486 x 341 is 1 above the minimum each way and must come back unchanged.
    const QRect large(QPoint(0, 0), QPoint(486, 341));
    QTest::newRow("large enough") << int(WMSZ_LEFT) << large << large;
}

void CWindowLookTest::DraggedEdgeStopsAtTheMinimum()
{
    QFETCH(int, edge);
    QFETCH(QRect, proposed);
    QFETCH(QRect, result);
    CRect rect(proposed.left(), proposed.top(), proposed.right(), proposed.bottom());
    // The handler corrects the rectangle in place, so the same variable holds the proposal before
    // and the result after.
    m_window.m_dialog->SendSizing(UINT(edge), &rect);
    QCOMPARE(QRect(QPoint(int(rect.left), int(rect.top)), QPoint(int(rect.right), int(rect.bottom))), result);
}

void CWindowLookTest::ClockFacesAlternate()
{
    const QImage image = Grab();
    struct CFace {
        int display;
        QColor face;
        QColor digits;
    };
    for (const CFace& face : {CFace{IDC_DISPLAY1, Qt::white, Qt::black}, CFace{IDC_DISPLAY2, Qt::black, Qt::white}}) {
        const QRect area = Geometry(face.display);
        const int all = area.width() * area.height();
        // Face and digits don't add up to the whole area, since smoothed edges belong to neither;
        // so both are compared with lower bounds.
        const int faceCount = CountColour(image, area, face.face);
        const int digitCount = CountColour(image, area, face.digits);
        // The face fills most of it; the digits are drawn solid somewhere in it.
        QVERIFY2(faceCount > all / 2, qPrintable(QStringLiteral("id%1 face %2 of %3").arg(face.display).arg(faceCount).arg(all)));
        QVERIFY2(digitCount > 50, qPrintable(QStringLiteral("id%1 digits %2").arg(face.display).arg(digitCount)));
    }
}

// The field takes minutes: 90 is 1:30:00, and 999 is 16 * 60 + 39, shown as 16:39:00.
void CWindowLookTest::LongTimesKeepAllTheirDigits_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("minutes");
    QTest::newRow("two players, 1:30:00") << 2 << "90";
    QTest::newRow("two players, 16:39:00") << 2 << "999";
    QTest::newRow("six players, 16:39:00") << 6 << "999";
}

// Digits too wide for the face are drawn smaller: no ink touches either edge.
void CWindowLookTest::LongTimesKeepAllTheirDigits()
{
    QFETCH(int, players);
    QFETCH(QString, minutes);
    // The text has to be in place before SetPlayers, which resets the game and so brings the new
    // time onto the displays.
    m_window.Control<QLineEdit>(IDC_TIME)->setText(minutes);
    m_window.SetPlayers(players);
    const QImage image = Grab();
    const QRect area = Geometry(IDC_DISPLAY1);
    // Looks at the column one in from each side. Player 1 has black digits on white, so black
    // there means that a digit reaches the edge.
    for (const int x : {area.left() + 1, area.right() - 1}) {
        const QRect edge(x, area.top(), 1, area.height());
        QCOMPARE(CountColour(image, edge, Qt::black), 0);
    }
    // A face with no digits at all would pass the edge checks, so some ink is required.
    QVERIFY(CountColour(image, area, Qt::black) > 50);
}

void CWindowLookTest::StatusWordColours_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");

    // The names are known only in this function. The test compares with 1, 2 and 3, so the order
    // here must stay in step with it.
    enum { Start, Running, PlayerOneFlagged, PlayerTwoFlagged };
    const QColor dark = Qt::black;
    const QColor light = Qt::white;
    // Labels are the other way round from the displays: player 1's label is dark above a white
    // display, player 2's light above a black one.
    QTest::newRow("ready") << int(Start) << IDC_STATUS1 << "ready" << QColor(255, 153, 51) << dark;
    QTest::newRow("stopped") << int(Start) << IDC_STATUS2 << "stopped" << QColor(255, 0, 0) << light;
    QTest::newRow("running") << int(Running) << IDC_STATUS1 << "running" << QColor(0, 153, 0) << dark;
    QTest::newRow("waiting") << int(Running) << IDC_STATUS2 << "waiting" << QColor(0, 128, 255) << light;
    // "flagged" takes the opposite of its background, so it needs one row for each.
    QTest::newRow("flagged on dark") << int(PlayerOneFlagged) << IDC_STATUS1 << "flagged" << QColor(Qt::white) << dark;
    QTest::newRow("flagged on light") << int(PlayerTwoFlagged) << IDC_STATUS2 << "flagged" << QColor(Qt::black) << light;
}

void CWindowLookTest::StatusWordColours()
{
    QFETCH(int, scene);
    QFETCH(int, label);
    QFETCH(QString, word);
    QFETCH(QColor, colour);
    QFETCH(QColor, background);

    // Leaves almost nothing on the clock and lets 100 ms pass, so the flag falls on this tick. The
    // answer is set up beforehand, because the message box opens during the tick and has to be
    // closed for it to return.
    const auto flag = [this](int player) {
        g_clocks[player].time = 1;
        CWindowFixture::CShownBox shown;
        CWindowFixture::AcceptNextBox(shown);
        m_window.Tick(player, 100ms);
        QCOMPARE(shown.count, 1);
    };
    if (scene >= 1)
        m_window.Click(IDC_RUN);
    if (scene == 2)
        flag(1);
    // Player 1 has to pass first, so that player 2 is on move when the flag falls.
    if (scene == 3) {
        m_window.Click(IDC_SWITCH_LEFT);
        flag(2);
    }
    QCOMPARE(m_window.Text(label), word);

    const QImage image = Grab();
    const QRect area = Geometry(label);
    QVERIFY2(CountColour(image, area, background) > area.width() * area.height() / 2, "the label's background");
    // One pixel of the pure colour is enough: thin letters are mostly smoothed, so a count would
    // depend on the font.
    QVERIFY2(FindColour(image, area, colour), qPrintable(QStringLiteral("no pixel of %1 in the label").arg(colour.name())));
}

void CWindowLookTest::FieldsKeepTheDefaultColours()
{
    m_window.Click(IDC_RUN);
    const QImage image = Grab();
    for (int id : {IDC_NAME1, IDC_NAME2, IDC_TIME, IDC_INC}) {
        auto* field = m_window.Control<QLineEdit>(id);
        // The application's palette for this kind of widget is the reference, so the test holds
        // under any style or theme.
        const QPalette standard = QApplication::palette(field);
        QCOMPARE(field->palette().color(QPalette::Base), standard.color(QPalette::Base));
        QCOMPARE(field->palette().color(QPalette::Text), standard.color(QPalette::Text));
        // Inside the frame, right of any text.
        const QRect area = Geometry(id);
        // The palette alone doesn't prove what is painted, so one pixel is read as well, 3 in from
        // the right edge at half height.
        const QPoint inside(area.right() - 3, area.center().y());
        QCOMPARE(image.pixelColor(inside).rgb(), standard.color(QPalette::Base).rgb());
    }
}

QTEST_MAIN(CWindowLookTest)
#include "WindowLookTest.moc"
