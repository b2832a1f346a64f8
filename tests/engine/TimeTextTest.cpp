#include "TimeText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>

namespace {

struct TimeCase {
    std::int32_t tenths;
    const char* text;
};

void PrintTo(const TimeCase& c, std::ostream* os)
{
    *os << c.tenths;
}

class FormatTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTest, ShowsTheTime)
{
    EXPECT_EQ(FormatTime(GetParam().tenths), GetParam().text);
}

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

TEST(IntToTextTest, GivesShortestDecimalDigits)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-7), "-7");
    EXPECT_EQ(IntToText(6), "6");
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

INSTANTIATE_TEST_SUITE_P(Texts, LeadingIntegerTest,
    ::testing::Values(NumberCase{"5", 5}, NumberCase{"", 0}, NumberCase{"abc", 0}, NumberCase{"  12abc", 12},
        NumberCase{"\t-5", -5}, NumberCase{"+7", 7}, NumberCase{"- 5", 0}, NumberCase{"007", 7},
        NumberCase{"2147483647", 2147483647}, NumberCase{"2147483648", 2147483647},
        NumberCase{"99999999999999999999999", 2147483647}, NumberCase{"-2147483648", -2147483647 - 1},
        NumberCase{"-99999999999999999999", -2147483647 - 1}));

} // namespace
