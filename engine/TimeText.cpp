#include "engine/TimeText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <vector>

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

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits of a part of a typed time; nothing for an empty part or any other character.
std::optional<std::int64_t> Digits(std::string_view part)
{
    if (part.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : part) {
        if (!IsDigit(c))
            return std::nullopt;
        // Past any time a clock can hold, the value only has to stay too large.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
    }
    return value;
}

// Minutes or seconds after a colon: two digits, 00 to 59.
std::optional<std::int64_t> Sexagesimal(std::string_view part)
{
    const std::optional<std::int64_t> value = part.size() == 2 ? Digits(part) : std::nullopt;
    if (!value || *value > 59)
        return std::nullopt;
    return value;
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

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::int64_t> ParseTimeSeconds(std::string_view text, BareNumber bare)
{
    text = Trimmed(text);
    std::vector<std::string_view> parts;
    for (std::size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':')) {
        parts.push_back(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    parts.push_back(text);
    if (parts.size() > 3)
        return std::nullopt;
    // The leading part counts hours before two colons, minutes before one; alone it counts
    // as `bare` says. Each part after a colon counts sixty times less than the one before it.
    const std::optional<std::int64_t> leading = Digits(parts[0]);
    if (!leading)
        return std::nullopt;
    const std::int64_t alone = bare == BareNumber::Minutes ? 60 : 1;
    std::int64_t seconds = *leading * (parts.size() == 3 ? 3600 : parts.size() == 2 ? 60 : alone);
    for (std::size_t index = 1; index < parts.size(); ++index) {
        const std::optional<std::int64_t> part = Sexagesimal(parts[index]);
        if (!part)
            return std::nullopt;
        seconds += *part * (index + 1 < parts.size() ? 60 : 1);
    }
    return seconds;
}

std::optional<std::int32_t> ParseTimeText(std::string_view text)
{
    const std::optional<std::int64_t> seconds = ParseTimeSeconds(text);
    if (!seconds || *seconds > std::numeric_limits<std::int32_t>::max() / 10)
        return std::nullopt;
    return static_cast<std::int32_t>(*seconds * 10);
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text)
{
    return Digits(Trimmed(text));
}

std::string FormatTimeField(std::int32_t tenths)
{
    // Widened first, as for FormatTime; whole seconds only, so the tenths go first.
    const std::int64_t t = tenths;
    const std::int64_t seconds = (t < 0 ? -t : t) / 10;
    std::string text = t <= -10 ? "-" : "";
    if (seconds >= 3600)
        text += DecimalText(seconds / 3600) + ":" + (seconds % 3600 / 60 < 10 ? "0" : "");
    text += DecimalText(seconds % 3600 / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + DecimalText(seconds % 60);
    return text;
}
