#include "platform/Languages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(LanguagesTest, FollowTheEnvironmentAsGettextDoes)
{
    const struct {
        std::map<std::string, std::string> environment;
        Names languages;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
        {{{"LANG", "de"}}, {"de"}},
        {{{"LANG", "ca_ES.UTF-8@valencia"}}, {"ca_ES@valencia", "ca@valencia", "ca_ES", "ca"}},
        // LC_ALL, then LC_MESSAGES, then LANG; an empty one counts as unset.
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}}, {"fr_FR", "fr"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_AT"}, {"LANG", "es_ES"}}, {"de_AT", "de"}},
        // LANGUAGE's list goes before the locale, but not with the C locale.
        {{{"LANGUAGE", "nl:de_CH"}, {"LANG", "en_GB.UTF-8"}}, {"nl", "de_CH", "de"}},
        {{{"LANGUAGE", ":pl::"}, {"LANG", "en_US"}}, {"pl"}},
        {{{"LANGUAGE", "de"}}, {}},
        {{{"LANGUAGE", "de"}, {"LANG", "C"}}, {}},
        {{{"LANGUAGE", "de"}, {"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, {}},
        // C.UTF-8 is no C locale to gettext: LANGUAGE counts, and no catalog is named after it.
        {{{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, {"de"}},
        {{{"LANGUAGE", "ru:de_AT"}, {"LC_ALL", "C.utf8"}}, {"ru", "de_AT", "de"}},
        {{{"LANGUAGE", "C.UTF-8:fr"}, {"LANG", "C.UTF-8"}}, {"fr"}},
        {{{"LANG", "C.UTF-8"}}, {}},
        {{{"LANGUAGE", ""}, {"LC_MESSAGES", "C.UTF-8"}, {"LANG", "de_DE"}}, {}},
        {{{"LANGUAGE", ""}, {"LANG", "it_IT"}}, {"it_IT", "it"}},
        // C in the list ends it: the texts as written.
        {{{"LANGUAGE", "ru:C:de"}, {"LANG", "de_DE"}}, {"ru"}},
        {{{"LANG", "C"}}, {}},
    };
    for (const auto& c : cases) {
        const Names languages = LanguagesOfEnvironment([&c](const char* name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::string() : found->second;
        });
        std::string environment;
        for (const auto& [name, value] : c.environment)
            environment += name + "=" + value + " ";
        EXPECT_EQ(languages, c.languages) << environment;
    }
}

// Dashes become underscores and the bare language follows, but nothing is listed twice: pt-BR and
// pt-PT give pt_BR, pt, pt_PT.
TEST(LanguagesTest, LookUpWindowsNamesByLanguageAndTerritory)
{
    const struct {
        Names names;
        Names lookup;
    } cases[] = {
        {{"de-DE"}, {"de_DE", "de"}},
        {{"de-CH", "fr-CH", "en-US"}, {"de_CH", "de", "fr_CH", "fr", "en_US", "en"}},
        {{"pt-BR", "pt-PT"}, {"pt_BR", "pt", "pt_PT"}},
        {{"sr-Latn-RS"}, {"sr_Latn_RS", "sr"}},
        {{"ru"}, {"ru"}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupNames(c.names), c.lookup) << (c.names.empty() ? "" : c.names.front());
}

TEST(LanguagesTest, TheChosenCatalogsVariantsInTheUsersOrder)
{
    const struct {
        Names languages;
        std::string chosen;
        Names variants;
    } cases[] = {
        {{"pt_BR", "pt"}, "pt", {"pt_BR", "pt"}},
        {{"de_CH", "de", "fr"}, "de", {"de_CH", "de"}},
        // A language the program has no catalog for does not lend its own.
        {{"ja", "de_AT", "de"}, "de", {"de_AT", "de"}},
        {{"sv", "fr_CA", "fr"}, "fr", {"fr_CA", "fr"}},
        {{"ru"}, "ru", {"ru"}},
        {{"de"}, "", {}},
        {{}, "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VariantsOfChosen(c.languages, c.chosen), c.variants) << c.chosen;
}

// The real desktop's answer: names only. With ZANVIK_TEST_USER_LANGUAGE the test has set
// the desktop's language, and it comes first.
TEST(LanguagesTest, UserLanguagesAreLookupNames)
{
    const Names languages = UserLanguages();
    if (const char* expected = std::getenv("ZANVIK_TEST_USER_LANGUAGE"); expected && *expected) {
        ASSERT_FALSE(languages.empty());
        EXPECT_EQ(languages.front(), expected);
    }
    for (const std::string& language : languages) {
        EXPECT_FALSE(language.empty());
        // A dot would mean a codeset was left in, a dash a Windows name not converted.
        EXPECT_EQ(language.find_first_of(".-"), std::string::npos) << language;
    }
}

} // namespace
