#include "Handles.h"
#include "FakeTime.h"
#include "GameState.h"
#include "Resources.h"
#include "Templates.h"

#include <QtTest>

#include <fstream>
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

} // namespace

class CRelayoutMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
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
};

QTEST_MAIN(CRelayoutMemoryTest)
#include "RelayoutMemoryTest.moc"
