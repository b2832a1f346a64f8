#include "platform/Resources.h"
#include "platform/qt/Environment.h"
#include "platform/qt/Handles.h"
#include "res/Templates.h"
#include "tests/robustness/GameState.h"
#include "tests/support/FakeTime.h"

#include <QtTest>

#include <QImage>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int g_relayouts = 10000;
constexpr int g_warmUp = 1000;
// The allocator moves by some ten kilobytes over the run; a font pair kept per
// relayout would add well over a megabyte.
constexpr long g_toleranceKb = 512;

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Calls back on each event of a type to an object before the object sees it.
class CEventFilter : public QObject {
public:
    CEventFilter(QObject* target, QEvent::Type type, std::function<void()> callback)
        : m_type(type), m_callback(std::move(callback))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_callback();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_callback;
};

} // namespace

class CRelayoutMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program does before anything else.
        ReturnLargeBlocks();
        RegisterResources();
        SetBeepObserver([](UINT) {});
    }

    // Every resize lays out six clocks and builds their fonts anew; nothing may pile up.
    void relayoutsKeepMemoryFlat()
    {
        g_clocks = CClockTable();
        CFakeTime time;
        CMoxDlg dialog(time);
        dialog.Create();
        QWidget* window = WidgetOf(dialog.GetSafeHwnd());
        ChoosePlayers(window, 6);
        QCOMPARE(dialog.m_playerCount, 6);

        // Sizes that give every clock font a different height.
        const QSize sizes[] = {{640, 420}, {720, 480}, {800, 520}, {900, 600}, {760, 450}};
        const auto relayout = [&](int round) {
            const QSize size = sizes[std::size_t(round) % std::size(sizes)];
            window->resize(size);
            dialog.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(size.width()), WORD(size.height())));
        };
        // Painted relayouts first, so that the glyph and backing store caches are full.
        for (int round = 0; round < std::ssize(sizes); ++round) {
            relayout(round);
            QCoreApplication::processEvents();
        }
        const auto* display = window->findChild<QWidget*>(QStringLiteral("id%1").arg(IDC_DISPLAY1));
        const QFont shown = display->font();
        // Hidden, the window lays out and builds its fonts in full but paints nothing, which
        // keeps ten thousand rounds quick under the sanitizer.
        window->hide();
        long warm = 0;
        for (int round = 0; round < g_relayouts; ++round) {
            relayout(round);
            if (round == g_warmUp)
                warm = ResidentKb();
        }
        QCOMPARE(display->font(), shown);
        window->show();
        QCoreApplication::processEvents();
        const long end = ResidentKb();
        QVERIFY(warm > 0);
        const QString fault = GameStateFault(dialog);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        qInfo("resident %ld kB after warm-up, %ld kB at the end", warm, end);
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer holds freed memory in quarantine, so resident memory climbs by
        // design here; LeakSanitizer checks for leaks at exit instead.
#else
        QVERIFY2(end - warm <= g_toleranceKb, qPrintable(QStringLiteral("%1 kB -> %2 kB").arg(warm).arg(end)));
#endif
    }

    // A window resized large and back leaves its large images freed; the memory they took
    // goes back to the system, however the sizes came (the allocator by default keeps the
    // room of blocks below the largest it has freed on its heap, and does not give it back).
    void largeImagesGiveTheirMemoryBack()
    {
        const QSize sizes[] = {{3000, 2000}, {2400, 1800}, {1800, 1200}, {1500, 1000}, {1200, 900}, {2000, 1500}, {900, 700}};
        // What the program allocates meanwhile and keeps: small blocks between the large ones.
        std::vector<std::unique_ptr<char[]>> kept;
        const long before = ResidentKb();
        for (int round = 0; round < 5; ++round) {
            std::unique_ptr<QImage> previous;
            for (const QSize& size : sizes) {
                // A new image while the one before is still there, as a backing store and
                // the drawing into it overlap.
                auto image = std::make_unique<QImage>(size, QImage::Format_RGB32);
                image->fill(Qt::white);
                kept.push_back(std::make_unique<char[]>(256));
                previous = std::move(image);
            }
        }
        const long after = ResidentKb();
        qInfo("resident %ld kB before, %ld kB after", before, after);
#if !defined(__SANITIZE_ADDRESS__)
        QVERIFY2(before > 0 && after - before <= 2048, qPrintable(QStringLiteral("%1 kB -> %2 kB").arg(before).arg(after)));
#endif
    }

    // On X no larger than the desktop, also where no window manager keeps it so: a window
    // bigger than the screen shows nothing more and costs memory for nothing.
    void theWindowKeepsToTheDesktop()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("run under an X server (robustnessRelayoutMemoryTest_x11)");
        g_clocks = CClockTable();
        CFakeTime time;
        CMoxDlg dialog(time);
        dialog.Create();
        QWidget* window = WidgetOf(dialog.GetSafeHwnd());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize desktop = window->screen()->virtualSize();
        window->resize(8000, 8000);
        QCoreApplication::processEvents();
        QVERIFY2(window->width() <= desktop.width() && window->height() <= desktop.height(),
            qPrintable(QStringLiteral("%1x%2 on a %3x%4 desktop").arg(window->width()).arg(window->height()).arg(desktop.width()).arg(desktop.height())));
        const QString fault = GameStateFault(dialog);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Resized from outside faster than it follows (the X server has the next size before
    // the window has taken in the last), the window keeps its least size and to the
    // desktop. Qt, with no window manager, reads the frame as the server's size less its
    // own: a frame smaller than nothing, which once made the least size the window's
    // whole size and more, beyond the desktop (16 MB of copies for every paint).
    void aWindowResizedFasterThanItFollowsKeepsItsLeastSize()
    {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("run under an X server (robustnessRelayoutMemoryTest_x11)");
        g_clocks = CClockTable();
        CFakeTime time;
        CMoxDlg dialog(time);
        dialog.Create();
        QWidget* window = WidgetOf(dialog.GetSafeHwnd());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize least = window->minimumSize();
        const QSize desktop = window->screen()->virtualSize();
        QVERIFY(least.isValid() && least.width() < desktop.width() / 2 && least.height() < desktop.height() / 2);

        xcb_connection_t* const outside = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(outside));
        const auto id = xcb_window_t(window->winId());
        const auto resize = [&](QSize size) {
            const uint32_t values[] = {uint32_t(size.width()), uint32_t(size.height())};
            xcb_configure_window(outside, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
            // A reply comes after the server has done the resize.
            free(xcb_get_input_focus_reply(outside, xcb_get_input_focus(outside), nullptr));
        };
        // Each size the window takes in has the server at the next one already.
        const QSize sizes[] = {{desktop.width() - 10, desktop.height() - 10}, {least.width() + 20, least.height() + 10},
            {desktop.width() - 40, desktop.height() / 2}, {least.width() + 5, desktop.height() - 30}, least + QSize(50, 50)};
        std::size_t next = 1;
        QStringList faults;
        CEventFilter ahead(window->windowHandle(), QEvent::Resize, [&] {
            // The window as it took in the size before.
            if (window->minimumSize() != least || window->width() > desktop.width() || window->height() > desktop.height())
                faults << QStringLiteral("at %1x%2 the least size %3x%4").arg(window->width()).arg(window->height())
                              .arg(window->minimumWidth()).arg(window->minimumHeight());
            if (next < std::size(sizes))
                resize(sizes[next++]);
        });
        resize(sizes[0]);
        QTRY_COMPARE(window->size(), sizes[std::size(sizes) - 1]);
        xcb_disconnect(outside);
        QCOMPARE(next, std::size(sizes));
        QCOMPARE(window->minimumSize(), least);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
        const QString fault = GameStateFault(dialog);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(CRelayoutMemoryTest)
#include "RelayoutMemoryTest.moc"
