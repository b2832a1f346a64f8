#include "bench/Scenario.h"

#include "engine/TimeText.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::chrono::milliseconds g_tenth{100};
// A short game's clock runs at most six seconds, after at most 0.3 s before its start.
constexpr int g_shortGameLimitMs = 10000;

} // namespace

void CTrueClocks::Set(int player, std::int32_t tenths)
{
    Of(player) = {tenths, {}, false, {}, {}};
}

void CTrueClocks::Start(int player, TimePoint at)
{
    CTrueClock& clock = Of(player);
    clock.running = true;
    clock.since = at;
    clock.usedBefore = clock.used;
}

void CTrueClocks::Stop(int player, TimePoint at)
{
    CTrueClock& clock = Of(player);
    clock.used += at - clock.since;
    clock.running = false;
}

Clock::duration CTrueClocks::Gone(int player, TimePoint at) const
{
    const CTrueClock& clock = Of(player);
    return clock.used + (clock.running ? at - clock.since : Clock::duration{});
}

double CTrueClocks::Left(int player, TimePoint at) const
{
    return Seconds(Of(player).start * g_tenth - Gone(player, at)).count();
}

std::int32_t CTrueClocks::Tenths(int player, TimePoint at) const
{
    return Of(player).start - std::int32_t(Gone(player, at) / g_tenth);
}

std::string CTrueClocks::Text(int player, TimePoint at) const
{
    return FormatTime(Tenths(player, at));
}

std::optional<TimePoint> CTrueClocks::BecameText(int player, const std::string& text, std::int32_t near) const
{
    const CTrueClock& clock = Of(player);
    const std::optional<CTenthsRange> range = RangeOfText(text, near);
    if (!range)
        return std::nullopt;
    // The text starts with the highest tenth it stands for.
    const Clock::duration goneThen = (clock.start - range->high) * g_tenth;
    if (goneThen <= clock.usedBefore)
        return std::nullopt;
    return clock.since + (goneThen - clock.usedBefore);
}

TimePoint CTrueClocks::ZeroAt(int player) const
{
    const CTrueClock& clock = Of(player);
    return clock.since + (clock.start * g_tenth - clock.used);
}

std::optional<CTenthsRange> RangeOfText(const std::string& text, std::int32_t near)
{
    if (FormatTime(near) != text)
        return std::nullopt;
    CTenthsRange range{near, near};
    while (FormatTime(range.low - 1) == text)
        --range.low;
    while (FormatTime(range.high + 1) == text)
        ++range.high;
    return range;
}

double ShownError(const std::string& text, std::int32_t near, double left)
{
    const std::optional<CTenthsRange> range = RangeOfText(text, near);
    if (!range)
        return INFINITY;
    const auto nearest = std::clamp(std::int32_t(std::lround(left * 10)), range->low, range->high);
    return std::abs(nearest / 10.0 - left);
}

CScenario::CScenario(CObservedDlg& dialog, const CRecordingTimeSource& source, int seconds)
    : m_dialog(dialog), m_source(source), m_seconds(seconds)
{
    m_dialog.m_afterTimer = [this](WPARAM id, int ranBefore) { OnTick(id, ranBefore); };
}

void CScenario::Play()
{
    m_end = Clock::now() + std::chrono::seconds(m_seconds);
    // The run ends at its first flag after the time is up, so that a short run has one
    // too; a short game lasts some seconds, and a game that never starts ends it anyway.
    QTimer::singleShot(m_seconds * 1000 + g_shortGameLimitMs, qApp, &QCoreApplication::quit);
    // Nine hundred and ninety-nine minutes: no flag falls in the long game.
    m_dialog.ResetWithMinutes("999");
    m_source.Take();
    for (int player = 1; player <= 2; ++player)
        m_truth.Set(player, g_clocks[player].time);
    After(150, 6000, [this] { Switch(); });
}

void CScenario::After(int fromMs, int toMs, std::function<void()> action)
{
    QTimer::singleShot(std::uniform_int_distribution<int>(fromMs, toMs)(m_random), qApp, std::move(action));
}

void CScenario::Switch()
{
    if (Clock::now() >= m_end - std::chrono::seconds(m_seconds / 2)) {
        StartEnding();
        return;
    }
    // The clock that runs ends its turn, as its player's key would.
    const int ender = RunningPlayer() == 2 ? 2 : 1;
    m_dialog.Command(ender == 2 ? IDC_SWITCH_RIGHT : IDC_SWITCH_LEFT);
    m_source.Take();
    if (m_truth.Running(ender))
        m_truth.Stop(ender, g_clocks[ender].chargedAt);
    m_truth.Start(3 - ender, g_clocks[3 - ender].chargedAt);
    ++m_switches;
    After(150, 6000, [this] { Switch(); });
}

// A new game of one minute, cut by Moretime to a few seconds each.
void CScenario::StartEnding()
{
    m_dialog.ResetWithMinutes("1");
    const int seconds = std::uniform_int_distribution<int>(3, 6)(m_random);
    m_dialog.m_moretime = MoretimeAnswer{0, seconds - 60};
    m_dialog.Command(IDC_MORETIME);
    m_source.Take();
    for (int player = 1; player <= 2; ++player)
        m_truth.Set(player, g_clocks[player].time);
    m_endings = true;
    After(50, 300, [this] { RunCurrent(); });
}

void CScenario::RunCurrent()
{
    m_dialog.Command(IDC_RUN);
    m_source.Take();
    const int player = RunningPlayer();
    m_unstarted += player == 0;
    if (player)
        m_truth.Start(player, g_clocks[player].chargedAt);
}

void CScenario::OnTick(WPARAM id, int ranBefore)
{
    const std::vector<TimePoint> readings = m_source.Take();
    if (!ranBefore || WPARAM(ranBefore) != id || readings.empty() || !m_truth.Running(ranBefore))
        return;
    const PlayerClock& clock = g_clocks[ranBefore];
    ++m_ticks;
    // The tick's first reading is its charge; a flag then stops the clock with another.
    m_maxChargeError = std::max(m_maxChargeError, std::abs(clock.time / 10.0 - m_truth.Left(ranBefore, readings.front())));
    if (clock.running)
        return;
    m_flagLateness.push_back(Milliseconds(readings.front() - m_truth.ZeroAt(ranBefore)).count());
    m_truth.Stop(ranBefore, clock.chargedAt);
    if (Clock::now() >= m_end) {
        qApp->quit();
        return;
    }
    // The next clock with time runs; when none has any, a new short game.
    if (g_clocks[3 - ranBefore].time > 0)
        After(50, 300, [this] { RunCurrent(); });
    else
        After(50, 300, [this] { StartEnding(); });
}
