#include "ui/Readings.h"

#include <algorithm>

namespace {

constexpr auto g_quietTime = std::chrono::seconds(1);
// A running clock's next second comes a second after the last one, give or take the
// timer's own lateness: it is told with its text rather than woken for a moment later.
constexpr auto g_timerSlack = std::chrono::milliseconds(10);

} // namespace

void CReadings::Add(int id, CWnd& control, const std::string& label, ReadingPace pace)
{
    if (m_count == m_readings.size())
        return;
    CReading& reading = m_readings[m_count++];
    reading.id = id;
    reading.control = &control;
    reading.label = label;
    reading.pace = pace;
    control.SetAccessibleName(label);
}

void CReadings::Changed(int id, const std::string& text)
{
    if (CReading* reading = Find(id)) {
        reading->text = text;
        Tell(*reading);
    }
}

void CReadings::Shown(int id, bool shown)
{
    if (CReading* reading = Find(id))
        reading->shown = shown;
}

void CReadings::Flush()
{
    for (std::size_t index = 0; index < m_count; ++index)
        Tell(m_readings[index]);
}

std::optional<std::chrono::milliseconds> CReadings::NextDue() const
{
    std::optional<std::chrono::milliseconds> next;
    const TimePoint now = m_timeSource.Now();
    for (std::size_t index = 0; index < m_count; ++index) {
        const CReading& reading = m_readings[index];
        if (!Waits(reading))
            continue;
        // A control just shown is read once the command that showed it is over.
        const auto due = reading.everTold && reading.pace == ReadingPace::OnceASecond
            ? std::chrono::ceil<std::chrono::milliseconds>(reading.toldAt + g_quietTime - now)
            : std::chrono::milliseconds(0);
        next = std::min(next.value_or(due), std::max(due, std::chrono::milliseconds(1)));
    }
    return next;
}

CReadings::CReading* CReadings::Find(int id)
{
    for (std::size_t index = 0; index < m_count; ++index) {
        if (m_readings[index].id == id)
            return &m_readings[index];
    }
    return nullptr;
}

// Shown, and never told or showing something else since.
bool CReadings::Waits(const CReading& reading)
{
    return reading.shown && (!reading.everTold || reading.text != reading.told);
}

void CReadings::Tell(CReading& reading)
{
    if (!Waits(reading))
        return;
    const TimePoint now = m_timeSource.Now();
    if (reading.pace == ReadingPace::OnceASecond && reading.everTold && now - reading.toldAt < g_quietTime - g_timerSlack)
        return;
    reading.control->SetAccessibleName(reading.label + ", " + reading.text);
    reading.told = reading.text;
    reading.toldAt = now;
    reading.everTold = true;
}
