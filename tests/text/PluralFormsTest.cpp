/*
 * Checks how a Plural-Forms header is parsed and which form its rule gives for a count.
 * Well-formed headers are read with FromHeader and run over one shared list of counts, so that
 * each table row is a full column of expected form indexes. Other tests cover the default rule,
 * division by zero within an expression, and headers that must yield no rule at all. The tests
 * share no state and can run in any order.
 */
#include "text/PluralForms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Maps each count to its form in the same order, so that a whole row is compared at once.
std::vector<std::size_t> FormsOf(const CPluralForms& rule, const std::vector<std::uint64_t>& counts)
{
    std::vector<std::size_t> forms;
    for (const std::uint64_t n : counts)
        forms.push_back(rule.FormOf(n));
    return forms;
}

// A default-constructed rule has two forms: form 0 for exactly 1 and form 1 for the rest, so 21
// takes form 1 here though it ends in 1.
TEST(PluralFormsTest, EnglishsRuleWithoutAHeader)
{
    const CPluralForms rule;
    EXPECT_EQ(rule.Forms(), 2u);
    EXPECT_EQ(FormsOf(rule, {0, 1, 2, 11, 21}), (std::vector<std::size_t>{1, 0, 1, 1, 1}));
}

TEST(PluralFormsTest, HeadersAreReadAsGettextReadsThem)
{
    // Chosen to tell rules apart: 11, 12, 14, 111 and 112 catch the exceptions for the teens, 21,
    // 22 and 101 the rules on last digits. With the first three-form rule below, 22 gives form 1,
    // but 112 gives 2, since 112%100 is 12, neither below 10 nor from 20 up.
    const std::vector<std::uint64_t> counts{0, 1, 2, 4, 5, 11, 12, 14, 21, 22, 25, 101, 111, 112, 1000};
    const struct {
        const char* header;
        std::size_t forms;
        // One entry for each of the fifteen counts, in their order; a count added above needs a
        // new entry in every row.
        std::vector<std::size_t> of;
    } cases[] = {
        {"Plural-Forms: nplurals=2; plural=(n != 1);\n", 2, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"Plural-Forms: nplurals=2; plural=(n > 1);\n", 2, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"Plural-Forms: nplurals=1; plural=0;\n", 1, std::vector<std::size_t>(15, 0)},
        {"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
         "n%100>=20) ? 1 : 2);\n",
            3, {2, 0, 1, 1, 2, 2, 2, 2, 0, 1, 2, 0, 2, 2, 2}},
        {"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n", 3,
            {2, 0, 1, 1, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2}},
        // Czech and Slovak: by ranges.
        {"Plural-Forms: nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;\n", 3,
            {2, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        // Slovenian, by the hundreds, with the header's other fields around it.
        {"Language: sl\nPlural-Forms: nplurals=4; plural=(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : "
         "3);\nX-Generator: hand\n",
            4, {3, 0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 0, 3, 3, 3}},
        // Precedence: * before +, + before <, < before ==, == before &&, && before ||; ! binds
        // tightest; ?: to the right; no spaces, tabs.
        {"nplurals=3; plural=n+1*2==3 ? 1 : 0;", 3, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"nplurals=3;plural=!n*2;", 3, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"nplurals=3; plural=\tn<2==1||0&&0;", 3, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"nplurals=3; plural=n==0 ? 0 : n==1 ? 1 : 2;", 3, {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"nplurals=3; plural=n>0 ? n>1 ? 2 : 1 : 0;", 3, {0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        // Unsigned, as in C: 0 - 1 is the largest count, and no form.
        {"nplurals=2; plural=n-1;", 2, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"nplurals=2; plural=n/10%2;", 2, {0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0}},
        // An expression naming a form past the forms gives the first.
        {"nplurals=2; plural=n;", 2, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const std::optional<CPluralForms> rule = CPluralForms::FromHeader(c.header);
        ASSERT_TRUE(rule) << c.header;
        // The number of forms comes from nplurals, not from the values the expression takes: some
        // rows declare three forms and use only two.
        EXPECT_EQ(rule->Forms(), c.forms) << c.header;
        EXPECT_EQ(FormsOf(*rule, counts), c.of) << c.header;
    }
}

// msgfmt refuses a rule that can divide by zero; one in a damaged catalog gives 0 there.
TEST(PluralFormsTest, ADivisionByZeroIsZero)
{
    for (const char* header : {"nplurals=3; plural=1 + 2/(n-1);", "nplurals=3; plural=1 + 3%(n-1);"}) {
        const std::optional<CPluralForms> rule = CPluralForms::FromHeader(header);
        ASSERT_TRUE(rule) << header;
        // At n = 1 the divisor is 0, so the quotient or remainder counts as 0 and the form is 1 +
        // 0 = 1. At n = 3 the divisor is 2, and 2/2 and 3%2 are both 1, giving form 2.
        EXPECT_EQ(FormsOf(*rule, {1, 3}), (std::vector<std::size_t>{1, 2})) << header;
    }
}

TEST(PluralFormsTest, ExpressionsGettextCannotReadAreNone)
{
    // Well-formed but 500 levels deep. This expression, the long chain of additions and the run of
    // negations must all be refused, not followed to the end.
    const std::string deep = "nplurals=2; plural=" + std::string(500, '(') + "n" + std::string(500, ')') + ";";
    std::string chain = "nplurals=2; plural=n";
    for (int i = 0; i < 500; ++i)
        chain += "+n";
    const std::string negations = "nplurals=2; plural=" + std::string(500, '!') + "n;";
    // Fields missing or empty, unbalanced parentheses, operators outside the rule grammar (a
    // single =, & or |, a unary minus), half a conditional, a variable other than n, trailing
    // text, and an nplurals too large for 64 bits. Each must give no rule rather than a partial
    // one.
    for (const std::string& header : {
             std::string("Content-Type: text/plain; charset=UTF-8\n"),
             std::string("nplurals=2;"),
             std::string("plural=(n != 1);"),
             std::string("nplurals=; plural=(n != 1);"),
             std::string("nplurals=x; plural=(n != 1);"),
             std::string("nplurals=2; plural=;"),
             std::string("nplurals=2; plural=(n != 1;"),
             std::string("nplurals=2; plural=n != 1);"),
             std::string("nplurals=2; plural=n = 1;"),
             std::string("nplurals=2; plural=n & 1;"),
             std::string("nplurals=2; plural=n | 1;"),
             std::string("nplurals=2; plural=n ? 1;"),
             std::string("nplurals=2; plural=n ? 1 : ;"),
             std::string("nplurals=2; plural=m != 1;"),
             std::string("nplurals=2; plural=n != -1;"),
             std::string("nplurals=2; plural=n != 1 n;"),
             std::string("nplurals=99999999999999999999; plural=0;"),
             deep,
             chain,
             negations,
         })
        EXPECT_FALSE(CPluralForms::FromHeader(header)) << header;
}

} // namespace
