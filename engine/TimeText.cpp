#include "TimeText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace {

std::string DecimalText(std::int64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string FormatMagnitude(std::int64_t t)
{
    const std::int64_t hours = t / 36000;
    const std::int64_t minutes = t % 36000 / 600;
    const std::int64_t seconds = t % 600 / 10;
    const std::int64_t tenths = t % 10;

    std::string text;
    if (hours > 0) {
        text = DecimalText(hours) + ":";
        if (minutes < 10)
            text += "0";
    }
    text += DecimalText(minutes) + ":";
    if (seconds < 10)
        text += "0";
    text += DecimalText(seconds);
    if (hours == 0 && minutes == 0 && seconds < 10) {
        text += '.';
        text += DecimalText(tenths);
    }
    return text;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A run of decimal digits, at most `limit`; nothing for an empty run, another
// character or a greater value.
std::optional<std::int64_t> Digits(std::string_view text, std::int64_t limit)
{
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string IntToText(std::int32_t value)
{
    return DecimalText(value);
}

std::string FormatTime(std::int32_t tenths)
{
    // Widened first: the magnitude of the lowest 32-bit value does not fit 32 bits.
    const std::int64_t t = tenths;
    if (t >= 0)
        return FormatMagnitude(t);
    std::string text(1, '-');
    text += FormatMagnitude(-t);
    return text;
}

std::chrono::nanoseconds TimeToTextChange(std::int32_t tenths, std::chrono::nanoseconds carry)
{
    if (tenths <= 0)
        return std::chrono::nanoseconds{0};
    // Whole seconds show until the time falls below the whole second it is in; in the
    // last ten seconds every tenth shows, and the last one ends at zero.
    const std::int64_t steps = tenths < 100 ? 1 : tenths % 10 + 1;
    const std::chrono::nanoseconds left = steps * std::chrono::nanoseconds(std::chrono::milliseconds(100)) - carry;
    return std::max(left, std::chrono::nanoseconds{0});
}

std::int32_t LeadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), limit);
    if (negative)
        return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(std::min(magnitude, limit - 1));
}

std::optional<std::int32_t> ParseTimeText(std::string_view text)
{
    text = Trimmed(text);
    const auto colons = std::count(text.begin(), text.end(), ':');
    if (colons > 2)
        return std::nullopt;
    // The leading number counts hours before two colons, else minutes; each part after a
    // colon is two digits, 0-59, of the next smaller unit.
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    std::int64_t unit = colons == 2 ? 36000 : 600;
    std::size_t colon = text.find(':');
    const std::optional<std::int64_t> leading = Digits(text.substr(0, colon), most / unit);
    if (!leading)
        return std::nullopt;
    std::int64_t tenths = *leading * unit;
    while (colon != std::string_view::npos) {
        text.remove_prefix(colon + 1);
        colon = text.find(':');
        unit /= 60;
        const std::string_view part = text.substr(0, colon);
        const std::optional<std::int64_t> value = part.size() == 2 ? Digits(part, 59) : std::nullopt;
        if (!value)
            return std::nullopt;
        tenths += *value * unit;
    }
    if (tenths > most)
        return std::nullopt;
    return static_cast<std::int32_t>(tenths);
}

std::string FormatTimeField(std::int32_t tenths)
{
    const std::int64_t t = tenths;
    const std::int64_t magnitude = t < 0 ? -t : t;
    const std::int64_t hours = magnitude / 36000;
    const std::int64_t minutes = magnitude % 36000 / 600;
    const std::int64_t seconds = magnitude % 600 / 10;
    std::string text = t < 0 ? "-" : "";
    if (hours > 0)
        text += DecimalText(hours) + (minutes < 10 ? ":0" : ":");
    text += DecimalText(minutes) + (seconds < 10 ? ":0" : ":") + DecimalText(seconds);
    return text;
}
