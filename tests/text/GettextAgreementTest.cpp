// The forms a count takes in every catalog of po/LINGUAS, beside glibc's own ngettext reading
// the same catalog: msgfmt compiles each into a locale folder of the test's own.
#include "text/PluralForms.h"
#include "text/Translation.h"

#include <gtest/gtest.h>

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The last count compared, itself included: 0 to 1000 runs through ten full rounds of n%100, on
// which many plural rules turn.
constexpr unsigned long g_lastCount = 1000;

// A file that cannot be opened reads as an empty string, so callers see no lines rather than an
// error.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One language code a line; blank lines and those starting with # are skipped.
std::vector<std::string> Languages()
{
    std::vector<std::string> languages;
    std::istringstream lines(ReadFile(fs::path(ZANVIK_PO_DIR) / "LINGUAS"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#')
            languages.push_back(line);
    }
    return languages;
}

// A quoted line of a catalog, as written without wrapping: "text".
std::string Unquote(const std::string& line, std::size_t from)
{
    std::string text;
    // Starts just after the first quote at or past from, and stops at the next unescaped one. The
    // callers pass only lines known to hold a quote.
    for (std::size_t at = line.find('"', from) + 1; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
            // An escaped n becomes a real newline; any other escaped character, such as a quote or
            // a backslash, stands for itself.
            text += line[at] == 'n' ? '\n' : line[at];
        } else {
            text += line[at];
        }
    }
    return text;
}

struct CountText {
    std::string one;
    std::string many;
};

// The template's texts with a plural.
std::vector<CountText> CountTexts()
{
    std::vector<CountText> texts;
    std::istringstream lines(ReadFile(fs::path(ZANVIK_PO_DIR) / "zanvik.pot"));
    std::string one;
    // A msgid is remembered until the next one, so a msgid_plural pairs with the singular just
    // above it. The singular's test cannot match a msgid_plural line, as it wants a space after
    // msgid.
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("msgid \""))
            one = Unquote(line, 0);
        else if (line.starts_with("msgid_plural \""))
            texts.push_back({one, Unquote(line, 0)});
    }
    return texts;
}

// The header field with its name and its closing newline, the shape CPluralForms::FromHeader is
// given; empty when the catalog has no such line.
std::string PluralFormsOf(const std::string& language)
{
    std::istringstream lines(ReadFile(fs::path(ZANVIK_PO_DIR) / (language + ".po")));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("\"Plural-Forms:"))
            return Unquote(line, 0);
    }
    return {};
}

bool Compile(const fs::path& po, const fs::path& mo)
{
    fs::create_directories(mo.parent_path());
    // The paths are in single quotes for the shell, so a space in them does no harm, but a single
    // quote would end them early.
    const std::string command = std::string(ZANVIK_MSGFMT) + " --output-file='" + mo.string() + "' '" + po.string() + "'";
    return std::system(command.c_str()) == 0;
}

class GettextAgreementTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folders.
        m_language = GetParam();
        m_folder = fs::temp_directory_path() / ("zanvik-gettext-" + std::to_string(::getpid()));
        const fs::path messages = m_folder / m_language / "LC_MESSAGES";
        // Domains of the language's own, which glibc has not read for another in this process.
        m_domain = "zanvik-" + m_language;
        m_formsDomain = "zanvik-forms-" + m_language;
        ASSERT_TRUE(Compile(fs::path(ZANVIK_PO_DIR) / (m_language + ".po"), messages / (m_domain + ".mo")));
        // One text with a form a count, each form its index, under the catalog's rule.
        const fs::path forms = m_folder / "forms.po";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before msgfmt reads it.
        std::ofstream(forms) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\"" << Quoted(PluralFormsOf(m_language))
                             << "\"\n\nmsgid \"form\"\nmsgid_plural \"forms\"\n" << FormLines() << "\n";
        ASSERT_TRUE(Compile(forms, messages / (m_formsDomain + ".mo")));
        // gettext heeds LANGUAGE under any locale but C.
        ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8"));
        setenv("LANGUAGE", m_language.c_str(), 1);
        // gettext looks for folder/language/LC_MESSAGES/domain.mo, the layout both catalogs were
        // compiled into. The codeset makes it return UTF-8, so that strings compare byte for byte.
        for (const std::string& domain : {m_domain, m_formsDomain}) {
            bindtextdomain(domain.c_str(), m_folder.c_str());
            bind_textdomain_codeset(domain.c_str(), "UTF-8");
        }
    }
    void TearDown() override
    {
        // A test may have chosen a catalog local to its body, which is gone by now; the choice is
        // dropped so that no later lookup goes through it.
        SetCatalog(nullptr);
        fs::remove_all(m_folder);
    }

    // For a rule of three forms, gives msgstr[0] "0", msgstr[1] "1" and msgstr[2] "2", so that the
    // text gettext returns is the index it chose. With no readable rule two lines are written, and
    // the test of the rule then fails on its own check.
    std::string FormLines() const
    {
        const std::optional<CPluralForms> rule = CPluralForms::FromHeader(PluralFormsOf(m_language));
        std::string lines;
        for (std::size_t form = 0; form < (rule ? rule->Forms() : 2); ++form)
            lines += "msgstr[" + std::to_string(form) + "] \"" + std::to_string(form) + "\"\n";
        return lines;
    }
    // The reverse of Unquote: newlines, quotes and backslashes are escaped again for a catalog
    // line.
    static std::string Quoted(const std::string& text)
    {
        std::string quoted;
        for (const char c : text)
            quoted += c == '\n' ? std::string("\\n") : c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        return quoted;
    }

    std::string m_language;
    std::string m_domain;
    std::string m_formsDomain;
    fs::path m_folder;
};

TEST_P(GettextAgreementTest, TheRuleGivesGettextsForm)
{
    const std::optional<CPluralForms> rule = CPluralForms::FromHeader(PluralFormsOf(m_language));
    ASSERT_TRUE(rule) << m_language << ": no Plural-Forms we read";
    for (unsigned long n = 0; n <= g_lastCount; ++n) {
        const std::string gettext = dngettext(m_formsDomain.c_str(), "form", "forms", n);
        // Without a catalog dngettext returns one of its own arguments, here never a digit, so a
        // missing catalog is told apart from a wrong form.
        ASSERT_NE(gettext, n == 1 ? "form" : "forms") << "gettext found no catalog for " << m_language;
        ASSERT_EQ(std::to_string(rule->FormOf(n)), gettext) << m_language << ", n = " << n;
    }
}

TEST_P(GettextAgreementTest, CountsReadAsGettextReadsThem)
{
    const std::string bytes = ReadFile(m_folder / m_language / "LC_MESSAGES" / (m_domain + ".mo"));
    // The catalog is given a span over bytes, not the string itself, so the string is declared
    // first and outlives it.
    const CCatalog catalog(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    ASSERT_FALSE(catalog.Empty());
    SetCatalog(&catalog);
    const std::vector<CountText> texts = CountTexts();
    ASSERT_FALSE(texts.empty());
    for (const CountText& text : texts) {
        for (unsigned long n = 0; n <= g_lastCount; ++n) {
            // Looks up the template's own texts, so an untranslated one falls back to English on
            // both sides and must still agree.
            const std::string gettext = dngettext(m_domain.c_str(), text.one.c_str(), text.many.c_str(), n);
            ASSERT_EQ(std::string(TranslateCount(text.one, text.many, static_cast<std::int64_t>(n))), gettext)
                << m_language << ": \"" << text.one << "\", n = " << n;
        }
    }
}

// The language code becomes part of the test's name, where GoogleTest takes only letters, digits
// and underscores: pt_BR would do, a code with an @ would not.
INSTANTIATE_TEST_SUITE_P(Catalogs, GettextAgreementTest, testing::ValuesIn(Languages()),
    [](const testing::TestParamInfo<std::string>& language) { return language.param; });

} // namespace
