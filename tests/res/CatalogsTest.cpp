#include "res/Catalogs.h"

#include "engine/TimeControl.h"
#include "text/Translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CatalogsTest : public testing::Test {
protected:
    // The chosen language outlives a test; an empty list brings back the untranslated texts for
    // the next one.
    void TearDown() override { ChooseLanguage({}); }
};

TEST_F(CatalogsTest, EveryLanguageOfPoIsBuiltIn)
{
    for (const CEmbeddedCatalog& embedded : EmbeddedCatalogs()) {
        EXPECT_FALSE(embedded.language.empty());
        EXPECT_FALSE(CCatalog(embedded.bytes).Empty()) << embedded.language;
    }
    // An empty list would pass the loop above without a single check.
    EXPECT_FALSE(EmbeddedCatalogs().empty());
}

TEST_F(CatalogsTest, TheFirstLanguageWithACatalogIsChosen)
{
    const struct {
        std::vector<std::string> languages;
        std::string chosen;
        std::string run;
    } cases[] = {
        {{"de_DE", "de"}, "de", "Sta&rt"},
        {{"xx_YY", "xx", "de_AT", "de"}, "de", "Sta&rt"},
        // English is no catalog: the texts as written.
        {{"en_GB", "en", "de"}, "de", "Sta&rt"},
        {{"xx"}, "", "&Run"},
        {{}, "", "&Run"},
    };
    // The second case passes over xx_YY and xx and ends at de; with no match the returned name is
    // empty.
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseLanguage(c.languages), c.chosen);
        EXPECT_EQ(Translate("&Run"), c.run);
        // A text no catalog holds stays as it is.
        EXPECT_EQ(Translate("Zanvik - "), "Zanvik - ");
    }
}

// A territory's own catalog comes first, then the language's, as gettext looks them up; a
// territory without one gets the language's, and a language without one English.
TEST_F(CatalogsTest, TheTerritorysCatalogBeforeTheLanguages)
{
    const struct {
        std::vector<std::string> languages;
        std::string chosen;
        std::string next;
    } cases[] = {
        {{"pt_BR", "pt"}, "pt_BR", "Pró&ximo"},
        {{"pt_PT", "pt"}, "pt", "&Seguinte"},
        {{"pt"}, "pt", "&Seguinte"},
        {{"zh_CN", "zh"}, "zh_CN", "下一位(&N)"},
        {{"zh_TW", "zh"}, "", "&Next"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseLanguage(c.languages), c.chosen) << c.languages.front();
        EXPECT_EQ(Translate("&Next"), c.next) << c.languages.front();
    }
}

// The words of a control are translated as whole phrases, each with its own word order.
TEST_F(CatalogsTest, ControlsAreDescribedInTheLanguage)
{
    TimeControlSettings staged;
    // Times are tenths of a second and increments whole seconds: 54000 is 90 min. A move count of
    // 0 prints no moves.
    staged.stages = {{{40, 54000, 30}, {1, 18000, 30}, {0, 9000, 0}}};
    TimeControlSettings canadian;
    canadian.mode = TimingMode::Canadian;
    canadian.odds = true;
    canadian.playerOdds[0] = {6000, 0};
    canadian.playerOdds[1] = {3000, 0};
    canadian.overtimeCount = 20;
    // 900 tenths are 90 s, shown as 1:30.
    canadian.overtimeTenths = 900;
    ASSERT_EQ(ChooseLanguage({"de"}), "de");
    EXPECT_EQ(DescribeTimeControl(staged, 2),
        "40 Züge in 90 min + 30 s, dann 1 Zug in 30 min + 30 s, dann 15 min + 0 s");
    EXPECT_EQ(DescribeTimeControl(canadian, 2), "Zeitvorgabe 10 min gegen 5 min + Kanadisch 20 Züge in 1:30");
    ChooseLanguage({});
    EXPECT_EQ(DescribeTimeControl(canadian, 2), "odds 10 min against 5 min + Canadian 20 moves in 1:30");
}

} // namespace
