#include "res/Catalogs.h"

#include "engine/Translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CatalogsTest : public testing::Test {
protected:
    void TearDown() override { ChooseLanguage({}); }
};

TEST_F(CatalogsTest, EveryLanguageOfPoIsBuiltIn)
{
    for (const CEmbeddedCatalog& embedded : EmbeddedCatalogs()) {
        EXPECT_FALSE(embedded.language.empty());
        EXPECT_FALSE(CCatalog(embedded.bytes).Empty()) << embedded.language;
    }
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
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseLanguage(c.languages), c.chosen);
        EXPECT_EQ(Translate("&Run"), c.run);
        // A text no catalog holds stays as it is.
        EXPECT_EQ(Translate("Zanvik - "), "Zanvik - ");
    }
}

} // namespace
