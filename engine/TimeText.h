#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decimal text of an integer, with a leading minus when negative.
std::string IntToText(std::int32_t value);

// A clock's time as its display shows it: M:SS, H:MM:SS with hours, and tenths
// in the last ten seconds (0:0S.D). A negative time is a minus sign before the
// text of its absolute value.
std::string FormatTime(std::int32_t tenths);

// Real time until a running clock that holds `tenths` and has used `carry` of its next
// tenth shows another FormatTime text, or reaches zero; zero when that is already due.
std::chrono::nanoseconds TimeToTextChange(std::int32_t tenths, std::chrono::nanoseconds carry);

// The leading integer of a text as a typed number is read: leading blanks skipped,
// an optional sign and the digits that follow; no digits give 0, and a number beyond
// the 32-bit range stops at the limit.
std::int32_t LeadingInteger(std::string_view text);

// What a time typed as a bare number counts: minutes, or seconds where periods are short.
enum class BareNumber { Minutes, Seconds };

// A time typed as H:MM:SS, M:SS or a bare number, in whole seconds, however large (past
// any a clock holds, it only stays too large); nothing for any other text (minutes and
// seconds after a colon 0-59, blanks around allowed).
std::optional<std::int64_t> ParseTimeSeconds(std::string_view text, BareNumber bare = BareNumber::Minutes);

// A time typed as H:MM:SS, M:SS or a whole number of minutes, in tenths; nothing for any
// other text or a time beyond the 32-bit tenths.
std::optional<std::int32_t> ParseTimeText(std::string_view text);

// A count as typed: digits alone, blanks around allowed, however large (past any count,
// it only stays too large); nothing for any other text.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// Tenths as such a field shows them: H:MM:SS with hours, else M:SS; tenths dropped.
std::string FormatTimeField(std::int32_t tenths);
