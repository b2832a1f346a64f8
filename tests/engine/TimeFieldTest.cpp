/*
 * Two tables check the text of a time field in both directions: ParseTimeText turns typed text
 * into tenths of a second or refuses it, and FormatTimeField turns tenths into text. gtest hands
 * each table row to the TEST_P body of its suite. A last test feeds the output of FormatTimeField
 * back to ParseTimeText, so the two have to agree on one format.
 */
#include "engine/TimeText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

struct TypedCase {
    const char* text;
    // Empty means the text must be refused, which is not the same as 0, the result for "0".
    std::optional<std::int32_t> tenths;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ParseTimeTextTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(ParseTimeTextTest, ReadsATypedTime)
{
    EXPECT_EQ(ParseTimeText(GetParam().text), GetParam().tenths);
}

// A lone number counts minutes, so "5" is 5 * 600 = 3000 tenths. The last row is the largest whole
// second that fits an int32: 214748364 s, or 2147483640 tenths.
INSTANTIATE_TEST_SUITE_P(Accepted, ParseTimeTextTest,
    ::testing::Values(TypedCase{"5", 3000}, TypedCase{"0", 0}, TypedCase{"90", 54000}, TypedCase{"0:30", 300},
        TypedCase{"4:00", 2400}, TypedCase{"90:00", 54000}, TypedCase{"1:30:00", 54000}, TypedCase{"0:00:07", 70},
        TypedCase{"12:59:59", 467990}, TypedCase{"  3:07 ", 1870}, TypedCase{"\t2\n", 1200},
        TypedCase{"007:05", 4250}, TypedCase{"59652:19:24", 2147483640}));

INSTANTIATE_TEST_SUITE_P(Refused, ParseTimeTextTest,
    ::testing::Values(TypedCase{"", std::nullopt}, TypedCase{"   ", std::nullopt}, TypedCase{"-5", std::nullopt},
        TypedCase{"+5", std::nullopt}, TypedCase{"5:60", std::nullopt}, TypedCase{"1:60:00", std::nullopt},
        TypedCase{"1:00:60", std::nullopt}, TypedCase{"1:5", std::nullopt}, TypedCase{"1:050", std::nullopt},
        TypedCase{":30", std::nullopt}, TypedCase{"5:", std::nullopt}, TypedCase{"1:2:3:4", std::nullopt},
        TypedCase{"1 :30", std::nullopt}, TypedCase{"1: 30", std::nullopt}, TypedCase{"3.5", std::nullopt},
        TypedCase{"5 min", std::nullopt}, TypedCase{"3579140", std::nullopt},
        TypedCase{"59652:19:25", std::nullopt}, TypedCase{"99999999999999999999:00", std::nullopt}));

struct FieldCase {
    std::int32_t tenths;
    const char* text;
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.tenths << " tenths";
}

class FormatTimeFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FormatTimeFieldTest, ShowsWholeSeconds)
{
    EXPECT_EQ(FormatTimeField(GetParam().tenths), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, FormatTimeFieldTest,
    ::testing::Values(FieldCase{0, "0:00"}, FieldCase{9, "0:00"}, FieldCase{95, "0:09"}, FieldCase{1874, "3:07"},
        FieldCase{35999, "59:59"}, FieldCase{36000, "1:00:00"}, FieldCase{54000, "1:30:00"},
        FieldCase{360600, "10:01:00"}, FieldCase{2147483647, "59652:19:24"}, FieldCase{-1874, "-3:07"}));

TEST(FormatTimeFieldTest, ReadsBackAsTheWholeSecondsItShows)
{
    for (const std::int32_t tenths : {0, 7, 600, 1874, 35999, 36000, 467999, 2147483647}) {
        const std::optional<std::int32_t> back = ParseTimeText(FormatTimeField(tenths));
        // Fatal on purpose: the next line dereferences back, which must not be empty there.
        ASSERT_TRUE(back) << tenths;
        // The integer division drops the tenths that the field does not show, so 1874 must come
        // back as 1870.
        EXPECT_EQ(*back, tenths / 10 * 10) << tenths;
    }
}

} // namespace
