/*
 * Tables of worked examples pin down the conversions between tenths of a second, integers and
 * text, including both ends of the int32 range. FormatTime and TimeToTextChange belong together:
 * the second tells how long the text of the first stays the same, and TextChangeRuleTest checks
 * one against the other over a long run of times. ParseTimeText and FormatTimeField are joined in
 * the same way by a round trip at the end. The functions are called with plain values, so the
 * tests share no state and need no order.
 */
#include "engine/TimeText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <limits>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct TimeCase {
    std::int32_t tenths;
    const char* text;
};

// gtest finds this overload through the namespace of its argument and uses it to describe the
// parameter of a failing case.
void PrintTo(const TimeCase& c, std::ostream* os)
{
    *os << c.tenths;
}

class FormatTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTest, ShowsTheTime)
{
    EXPECT_EQ(FormatTime(GetParam().tenths), GetParam().text);
}

// Tenths show only below ten seconds: 99 gives "0:09.9", while 100 and 101 both give "0:10". Above
// that they are cut off, not rounded, so 599 is still "0:59". Hours appear from 36000 on and have
// no upper limit of digits.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, FormatTimeTest,
    ::testing::Values(TimeCase{0, "0:00.0"}, TimeCase{7, "0:00.7"}, TimeCase{99, "0:09.9"}, TimeCase{100, "0:10"},
        TimeCase{101, "0:10"}, TimeCase{599, "0:59"}, TimeCase{600, "1:00"}, TimeCase{3000, "5:00"},
        TimeCase{600 + 599, "1:59"}, TimeCase{6000, "10:00"}, TimeCase{36000 - 1, "59:59"},
        TimeCase{36000, "1:00:00"}, TimeCase{36000 + 600, "1:01:00"}, TimeCase{10 * 36000 - 1, "9:59:59"},
        TimeCase{10 * 36000, "10:00:00"}, TimeCase{100 * 36000, "100:00:00"}, TimeCase{999 * 600, "16:39:00"},
        TimeCase{std::numeric_limits<std::int32_t>::max(), "59652:19:24"}));

// A negative time is the minus sign before the text of its absolute value.
INSTANTIATE_TEST_SUITE_P(NegativeTimes, FormatTimeTest,
    ::testing::Values(TimeCase{-3000, "-5:00"}, TimeCase{-5, "-0:00.5"}, TimeCase{-36000, "-1:00:00"},
        TimeCase{-1, "-0:00.1"}, TimeCase{std::numeric_limits<std::int32_t>::min(), "-59652:19:24"}));

struct TextChangeCase {
    std::int32_t tenths;
    std::chrono::milliseconds carry; // of the next tenth, already used
    // Counted from the moment described by tenths and carry together; zero when the change is
    // already due.
    std::chrono::milliseconds wait;
};

void PrintTo(const TextChangeCase& c, std::ostream* os)
{
    *os << c.tenths << " tenths, " << c.carry.count() << " ms used";
}

class TextChangeTest : public ::testing::TestWithParam<TextChangeCase> {};

TEST_P(TextChangeTest, WaitsUntilTheTextChanges)
{
    EXPECT_EQ(TimeToTextChange(GetParam().tenths, GetParam().carry), GetParam().wait);
}

// The wait is the number of tenths until the text differs, times 100 ms, less the carry. For 101
// with 50 ms used, 100 still shows "0:10" and 99 is the first to differ, so it is 2 * 100 - 50 =
// 150 ms. For 36605 the text holds down to 36600 and changes at 36599: 6 * 100 - 20 = 580 ms. A
// carry greater than the wait gives zero, not a negative time.
INSTANTIATE_TEST_SUITE_P(Times, TextChangeTest,
    ::testing::Values(TextChangeCase{3000, 0ms, 100ms}, // 5:00.0: 4:59 a tenth later
        TextChangeCase{3000, 30ms, 70ms}, TextChangeCase{3009, 0ms, 1000ms}, // 5:00.9
        TextChangeCase{101, 50ms, 150ms},  // 0:10.05: 0:09.9 at 9.9 s
        TextChangeCase{100, 50ms, 50ms},   // 0:09.95
        TextChangeCase{55, 99ms, 1ms},     // every tenth in the last ten seconds
        TextChangeCase{1, 50ms, 50ms},     // 0:00.05: zero, the flag
        TextChangeCase{36000, 0ms, 100ms}, // 1:00:00 to 59:59
        TextChangeCase{36000 + 605, 20ms, 580ms}, // 1:01:00.5
        TextChangeCase{std::numeric_limits<std::int32_t>::max(), 0ms, 800ms},
        // Already due: out of time, negative after Moretime, or owing more than the wait.
        TextChangeCase{0, 0ms, 0ms}, TextChangeCase{-50, 0ms, 0ms}, TextChangeCase{3000, 150ms, 0ms}));

// The wait is exactly the run of tenths that keep the text: every one before it shows
// the same text, the one it ends at another, or zero.
TEST(TextChangeRuleTest, AgreesWithFormatTimeEverywhere)
{
    std::vector<std::int32_t> times;
    // Runs past 36000, so the range covers both the switch to tenths at ten seconds and the switch
    // to hours.
    for (std::int32_t t = 1; t <= 37000; ++t)
        times.push_back(t);
    // Held in 64 bits so that the loop below can step past the largest int32 and end; an int32
    // counter would overflow at its last step.
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t t = highest - 50; t <= highest; ++t)
        times.push_back(static_cast<std::int32_t>(t));
    for (const std::int32_t t : times) {
        // Dividing two durations gives a plain count and drops any remainder, so the next line
        // multiplies back to prove that the wait is a whole number of tenths.
        const std::int64_t steps = TimeToTextChange(t, 0ms) / 100ms;
        ASSERT_EQ(TimeToTextChange(t, 0ms), steps * 100ms) << t;
        ASSERT_GE(steps, 1) << t;
        // For t = 109 there are 10 steps: 108 down to 100 must all show "0:10" as 109 does, and 99
        // is the first that may differ.
        for (std::int64_t k = 1; k < steps; ++k)
            ASSERT_EQ(FormatTime(static_cast<std::int32_t>(t - k)), FormatTime(t)) << t << " - " << k;
        const auto next = static_cast<std::int32_t>(t - steps);
        ASSERT_TRUE(next == 0 || FormatTime(next) != FormatTime(t)) << t;
    }
}

TEST(IntToTextTest, GivesShortestDecimalDigits)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-7), "-7");
    EXPECT_EQ(IntToText(6), "6");
    // The smallest int32 has no positive counterpart in 32 bits, so an implementation that simply
    // negates its argument would fail here.
    EXPECT_EQ(IntToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

struct NumberCase {
    const char* text;
    std::int32_t value;
};

void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class LeadingIntegerTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingIntegerTest, ReadsTheLeadingNumber)
{
    EXPECT_EQ(LeadingInteger(GetParam().text), GetParam().value);
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is no
// digit. Without a digit right after the sign the result is 0, as for "- 5". Numbers out of range
// are held at the nearest int32 limit. The lowest value is written as a subtraction because
// 2147483648 does not fit a 32-bit int literal.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingIntegerTest,
    ::testing::Values(NumberCase{"5", 5}, NumberCase{"", 0}, NumberCase{"abc", 0}, NumberCase{"  12abc", 12},
        NumberCase{"\t-5", -5}, NumberCase{"+7", 7}, NumberCase{"- 5", 0}, NumberCase{"007", 7},
        NumberCase{"2147483647", 2147483647}, NumberCase{"2147483648", 2147483647},
        NumberCase{"99999999999999999999999", 2147483647}, NumberCase{"-2147483648", -2147483647 - 1},
        NumberCase{"-99999999999999999999", -2147483647 - 1}));

struct TypedTimeCase {
    const char* text;
    std::optional<std::int32_t> tenths;
};

void PrintTo(const TypedTimeCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class TypedTimeTextTest : public ::testing::TestWithParam<TypedTimeCase> {};

TEST_P(TypedTimeTextTest, ReadsATypedTime)
{
    EXPECT_EQ(ParseTimeText(GetParam().text), GetParam().tenths);
}

// With one colon the minutes may pass 59: "125:30" is 7530 s, or 75300 tenths. The same limit is
// reached by both "59652:19:24" and "3579139:24", which are 214748364 s. In "214748364:00" the
// minutes fit an int32 by themselves, but the time in tenths does not, so it must be refused.
INSTANTIATE_TEST_SUITE_P(Times, TypedTimeTextTest,
    ::testing::Values(TypedTimeCase{"1:30:00", 54000}, TypedTimeCase{"0:30", 300}, TypedTimeCase{"4:00", 2400},
        TypedTimeCase{"5", 3000}, TypedTimeCase{"90", 54000}, TypedTimeCase{"0", 0}, TypedTimeCase{"0:00", 0},
        TypedTimeCase{"0:00:00", 0}, TypedTimeCase{"007", 4200}, TypedTimeCase{"90:00", 54000},
        TypedTimeCase{"125:30", 75300}, TypedTimeCase{"0:59", 590}, TypedTimeCase{"1:59:59", 71990},
        TypedTimeCase{"10:00:00", 360000}, TypedTimeCase{"  4:00\t", 2400}, TypedTimeCase{" 5 ", 3000},
        TypedTimeCase{"0:00:07", 70}, TypedTimeCase{"\t2\n", 1200}, TypedTimeCase{"007:05", 4250},
        TypedTimeCase{"59652:19:24", 2147483640}, TypedTimeCase{"3579139:24", 2147483640},
        TypedTimeCase{"59652:19:25", std::nullopt}, TypedTimeCase{"99999999999999999999:00", std::nullopt},
        TypedTimeCase{"214748364:00", std::nullopt}, TypedTimeCase{"3579140", std::nullopt},
        TypedTimeCase{"99999999999999999999", std::nullopt}));

// Anything else is no time: the field is to be mended, not read as something near it.
INSTANTIATE_TEST_SUITE_P(NoTimes, TypedTimeTextTest,
    ::testing::Values(TypedTimeCase{"", std::nullopt}, TypedTimeCase{"   ", std::nullopt},
        TypedTimeCase{"abc", std::nullopt}, TypedTimeCase{"4:60", std::nullopt}, TypedTimeCase{"1:60:00", std::nullopt},
        TypedTimeCase{"1:00:60", std::nullopt}, TypedTimeCase{"4:5", std::nullopt}, TypedTimeCase{"4:005", std::nullopt},
        TypedTimeCase{":30", std::nullopt}, TypedTimeCase{"4:", std::nullopt}, TypedTimeCase{"1::00", std::nullopt},
        TypedTimeCase{"1:00:00:00", std::nullopt}, TypedTimeCase{"-5", std::nullopt}, TypedTimeCase{"+5", std::nullopt},
        TypedTimeCase{"-0:30", std::nullopt}, TypedTimeCase{"4 :00", std::nullopt}, TypedTimeCase{"4: 00", std::nullopt},
        TypedTimeCase{"4.5", std::nullopt}, TypedTimeCase{"4:00s", std::nullopt}, TypedTimeCase{"12abc", std::nullopt},
        TypedTimeCase{"5 min", std::nullopt}, TypedTimeCase{"1:2:3:4", std::nullopt}));

class TimeFieldTextTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeFieldTextTest, ShowsTheTimeAsTyped)
{
    EXPECT_EQ(FormatTimeField(GetParam().tenths), GetParam().text);
}

// Unlike FormatTime, the field shows no tenths even below ten seconds. The minus sign goes too
// when nothing but tenths is left: -5 gives "0:00", where FormatTime gives "-0:00.5".
INSTANTIATE_TEST_SUITE_P(Times, TimeFieldTextTest,
    ::testing::Values(TimeCase{0, "0:00"}, TimeCase{9, "0:00"}, TimeCase{300, "0:30"}, TimeCase{305, "0:30"},
        TimeCase{590, "0:59"}, TimeCase{600, "1:00"}, TimeCase{2400, "4:00"}, TimeCase{35990, "59:59"},
        TimeCase{36000, "1:00:00"}, TimeCase{54000, "1:30:00"}, TimeCase{36000 + 610, "1:01:01"},
        TimeCase{360000, "10:00:00"}, TimeCase{999 * 600, "16:39:00"},
        TimeCase{std::numeric_limits<std::int32_t>::max(), "59652:19:24"}, TimeCase{-3000, "-5:00"},
        TimeCase{-5, "0:00"}, TimeCase{std::numeric_limits<std::int32_t>::min(), "-59652:19:24"}));

// What a field shows reads back as the same time, to the second.
TEST(TimeFieldRoundTripTest, ReadsBackWhatItShows)
{
    // Whole seconds only, and none negative, since ParseTimeText refuses a sign. The largest
    // leaves room for the 9 added below without overflow.
    for (const std::int32_t tenths : {0, 10, 590, 600, 35990, 36000, 54000, 359990, 360000, 2147483630}) {
        // An empty optional is unequal to every number, so a refused text fails here without being
        // dereferenced.
        EXPECT_EQ(ParseTimeText(FormatTimeField(tenths)), tenths) << tenths;
        EXPECT_EQ(ParseTimeText(FormatTimeField(tenths + 9)), tenths) << "tenths dropped: " << tenths;
    }
}

} // namespace
