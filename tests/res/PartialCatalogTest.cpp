// A catalog that translates only some texts, compiled as the build compiles catalogs: each
// text it translates is shown from it, each other one in English. Run by partial-catalog.sh
// with ZANVIK_TEST_PO (the catalog's source) and ZANVIK_TEST_CATALOG (its .mo).
#include "text/Translation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the text between the first quote and the next unescaped one, so a closing quote ends it
// and anything after is ignored. A backslash is dropped and the character behind it kept as it is:
// `msgid "Say \"hi\""` gives `Say "hi"`.
std::string Unquote(const std::string& line)
{
    std::string text;
    for (std::size_t at = line.find('"') + 1; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size())
            ++at;
        text += line[at];
    }
    return text;
}

// An empty `many` marks an entry without a plural, and an empty `translation` one that must show
// in English.
struct Entry {
    std::string one;
    std::string many;
    std::string translation;
};

// The catalog's entries but its header, as written without wrapping; fuzzy ones are none.
std::vector<Entry> Entries(const std::string& source)
{
    std::vector<Entry> entries;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find("\n\n", start);
        if (end == std::string::npos)
            end = source.size();
        Entry entry;
        bool fuzzy = false;
        std::size_t lineStart = start;
        while (lineStart < end) {
            // The last line of a block has its newline at `end`, or none at the end of the source;
            // the cap keeps the line inside the block in both cases.
            const std::size_t lineEnd = std::min(source.find('\n', lineStart), end);
            const std::string line = source.substr(lineStart, lineEnd - lineStart);
            // The flag line stands before the msgstr, so `fuzzy` is already set when the
            // translation is read and leaves it empty.
            if (line.starts_with("#,") && line.find("fuzzy") != std::string::npos)
                fuzzy = true;
            else if (line.starts_with("msgid \""))
                entry.one = Unquote(line);
            else if (line.starts_with("msgid_plural \""))
                entry.many = Unquote(line);
            else if (line.starts_with("msgstr \"") || line.starts_with("msgstr[0] \""))
                entry.translation = fuzzy ? std::string() : Unquote(line);
            lineStart = lineEnd + 1;
        }
        // The header has an empty msgid, so it is dropped here, as is a block of comments alone.
        if (!entry.one.empty())
            entries.push_back(entry);
        start = end + 2;
    }
    return entries;
}

TEST(PartialCatalogTest, EachTextFallsBackToEnglishOnItsOwn)
{
    const char* po = std::getenv("ZANVIK_TEST_PO");
    const char* mo = std::getenv("ZANVIK_TEST_CATALOG");
    ASSERT_TRUE(po && mo) << "run by tests/res/partial-catalog.sh";
    const std::string bytes = ReadFile(mo);
    const CCatalog catalog(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    ASSERT_FALSE(catalog.Empty());
    SetCatalog(&catalog);
    std::size_t translated = 0;
    std::size_t english = 0;
    for (const Entry& entry : Entries(ReadFile(po))) {
        const bool shown = !entry.translation.empty();
        (shown ? translated : english) += 1;
        const std::string expected = shown ? entry.translation : entry.one;
        if (entry.many.empty()) {
            EXPECT_EQ(Translate(entry.one), expected);
        } else {
            // Only msgstr[0] was kept, so a translated plural is compared at count 1 alone.
            EXPECT_EQ(TranslateCount(entry.one, entry.many, 1), expected);
            if (!shown) {
                EXPECT_EQ(TranslateCount(entry.one, entry.many, 5), entry.many);
            }
        }
    }
    // Both halves are there.
    EXPECT_GT(translated, 50u);
    // Without these minimums, a source that yields no entries would skip the loop and pass.
    EXPECT_GT(english, 50u);
    // `catalog` is local, so its pointer is withdrawn before it is destroyed; failed EXPECTs do
    // not return early, so this still runs.
    SetCatalog(nullptr);
}

} // namespace
