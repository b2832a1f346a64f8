/*
 * Checks catalog lookup, counted lookup and placeholder filling against .mo files assembled in
 * memory. MoBytes turns pairs of texts into catalog bytes, a CCatalog is made over them, and the
 * tests either ask it directly or choose it with SetCatalog and go through Translate and
 * TranslateCount. The chosen catalog is state shared by the whole process, so the fixture clears
 * it after each test. The damage tests overwrite single words of a good catalog, and so depend on
 * the exact layout MoBytes produces.
 */
#include "text/Translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A catalog as msgfmt writes it, in either byte order: the header entry, then the pairs.
std::vector<unsigned char> MoBytes(const std::vector<std::pair<std::string, std::string>>& pairs, bool bigEndian)
{
    std::vector<unsigned char> bytes;
    // Writes the lowest byte first, or the highest first when bigEndian: 28 becomes 1c 00 00 00 or
    // 00 00 00 1c.
    const auto word = [&bytes, bigEndian](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            bytes.push_back(static_cast<unsigned char>(value >> shift));
        }
    };
    const auto count = static_cast<std::uint32_t>(pairs.size());
    // The header is seven words of four bytes, so the first table starts at 28. Each table has
    // eight bytes an entry: with five pairs the translations' table starts at 68 and the texts at
    // 108.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t text = translations + 8 * count;
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    // A hash table of size 0, which means there is none; its offset then points at where the texts
    // begin.
    word(0);
    word(text);
    std::string strings;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries[2];
    // All originals are laid out first, then all translations, both in the order of pairs. text
    // runs on across the two, so it is always the offset of the next string in the file.
    for (int side = 0; side < 2; ++side) {
        for (const auto& pair : pairs) {
            const std::string& s = side == 0 ? pair.first : pair.second;
            // The length leaves out the closing NUL, as the format wants, while the offset moves
            // on past it.
            entries[side].push_back({static_cast<std::uint32_t>(s.size()), text});
            strings += s + '\0';
            text += static_cast<std::uint32_t>(s.size() + 1);
        }
    }
    for (const auto& side : entries) {
        for (const auto& [length, offset] : side) {
            word(length);
            word(offset);
        }
    }
    bytes.insert(bytes.end(), strings.begin(), strings.end());
    return bytes;
}

// The explicit 15 counts both forms and the NUL between them (6 + 1 + 8); without it the string
// would end at that NUL and lose the plural. The order of the entries matters to the damage test,
// which addresses some by their place.
const std::vector<std::pair<std::string, std::string>> g_german{
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"&Run", "Sta&rt"},
    {"move %d", "Zug %d"},
    {"untranslated", ""},
    {"%d clock", std::string("%d Uhr\0%d Uhren", 15)},
};

class TranslationTest : public testing::Test {
protected:
    // Tests choose catalogs that are local to their bodies, so the pointer must not outlast the
    // test.
    void TearDown() override { SetCatalog(nullptr); }
};

TEST_F(TranslationTest, ReadsCatalogsOfEitherByteOrder)
{
    // The same pairs are written both ways and must read alike: the reader has to take the byte
    // order from the magic number.
    for (const bool bigEndian : {false, true}) {
        const std::vector<unsigned char> bytes = MoBytes(g_german, bigEndian);
        const CCatalog catalog(bytes);
        EXPECT_EQ(catalog.Find("&Run"), "Sta&rt") << bigEndian;
        EXPECT_EQ(catalog.Find("move %d"), "Zug %d");
        // The singular of a plural entry; the header and an empty translation are none.
        EXPECT_EQ(catalog.Find("%d clock"), "%d Uhr");
        EXPECT_EQ(catalog.Find(""), "");
        EXPECT_EQ(catalog.Find("untranslated"), "");
        EXPECT_EQ(catalog.Find("Reset"), "");
    }
}

// The 32-bit word at a byte offset, little-endian as MoBytes writes it.
void SetWord(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Read from a block of exactly their size, so that AddressSanitizer sees any read past the end.
TEST_F(TranslationTest, DamagedBytesGiveAnEmptyCatalog)
{
    const std::vector<unsigned char> whole = MoBytes(g_german, false);
    // Works on a fresh copy each time, so that a case carries one damaged word and nothing else.
    const auto damaged = [&whole](std::size_t at, std::uint32_t value) {
        std::vector<unsigned char> bytes = whole;
        SetWord(bytes, at, value);
        return bytes;
    };
    // The header's words: magic, revision, count, originals' table, translations' table;
    // then the tables' entries, a length and an offset each.
    const std::uint32_t size = static_cast<std::uint32_t>(whole.size());
    const std::size_t firstOriginal = 28;
    // In both tables an entry's length is at its start and its offset four bytes on. So
    // firstOriginal + 8 is the length of "&Run" and firstOriginal + 12 its offset.
    const std::size_t firstTranslation = firstOriginal + 8 * g_german.size();
    // The count one too high is worked out from the size: g_german makes 216 bytes, so (216 - 68)
    // / 8 + 1 = 19 entries, whose table would end at 220. Values near the top of 32 bits catch
    // sums that wrap: a table at 0xfffffff8 with 40 bytes of entries would seem to end at 32.
    const struct {
        const char* damage;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"no bytes", {}},
        {"part of the header", {whole.begin(), whole.begin() + 10}},
        {"the last text cut short", {whole.begin(), whole.end() - 3}},
        {"the tables cut off", {whole.begin(), whole.begin() + 40}},
        {"another magic number", damaged(0, 0x12345678)},
        {"a revision not read", damaged(4, 0x20000)},
        {"more entries than the bytes hold", damaged(8, 0xffffffff)},
        {"one entry more than the tables hold", damaged(8, static_cast<std::uint32_t>((size - firstTranslation) / 8 + 1))},
        {"the originals' table past the end", damaged(12, size)},
        {"the translations' table at the top of the offsets", damaged(16, 0xfffffff8)},
        {"a text's offset past the end", damaged(firstTranslation + 4, size)},
        {"a text's offset at the top", damaged(firstOriginal + 12, 0xffffffff)},
        {"a text's length past the end", damaged(firstOriginal + 8, 0xfffffff0)},
        {"a text's length one past the end", damaged(firstTranslation + 8 * (g_german.size() - 1), size)},
    };
    for (const auto& c : cases) {
        // The empty case still gets one byte to point at, but the span's length stays 0, so
        // reading that byte would be wrong too.
        const std::unique_ptr<unsigned char[]> block(new unsigned char[c.bytes.size() + (c.bytes.empty() ? 1 : 0)]);
        std::copy(c.bytes.begin(), c.bytes.end(), block.get());
        const CCatalog catalog(std::span<const unsigned char>(block.get(), c.bytes.size()));
        // One bad entry empties the whole catalog: "&Run" must not be found even where the damage
        // is to another text.
        EXPECT_TRUE(catalog.Empty()) << c.damage;
        EXPECT_EQ(catalog.Find("&Run"), "") << c.damage;
        EXPECT_EQ(catalog.FindCount("%d clock", 2), "") << c.damage;
    }
}

// A plural entry's forms, each ended by a NUL but the last.
std::string Forms(std::initializer_list<std::string> forms)
{
    std::string joined;
    for (const std::string& form : forms) {
        // Compares addresses, not contents, so only the first element goes without a NUL before
        // it. An empty form in the middle leaves two NULs in a row and keeps the later forms at
        // their index.
        if (&form != forms.begin())
            joined += '\0';
        joined += form;
    }
    return joined;
}

const std::string g_russianRule = "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && "
                                  "n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n";
// Built from g_russianRule, which must stay above it: globals of one source file are initialized
// in the order they are written.
const std::vector<std::pair<std::string, std::string>> g_russian{
    {"", "Content-Type: text/plain; charset=UTF-8\n" + g_russianRule},
    {Forms({"%d move left", "%d moves left"}), Forms({"остался %d ход", "осталось %d хода", "осталось %d ходов"})},
    // A form left empty.
    {Forms({"%d period", "%d periods"}), Forms({"%d период", "", "%d периодов"})},
    {"Reset", "Сброс"},
};

TEST_F(TranslationTest, CountsTakeTheFormsOfTheCatalogsRule)
{
    // Traced by the rule: 21 ends in 1 and is not 11, so form 0; 1024 ends in 4 with 1024%100 =
    // 24, so form 1; 11 falls through to form 2. A negative count takes the form of its size, so
    // -22 reads as 22 does, form 1.
    const struct {
        const std::vector<std::pair<std::string, std::string>>* catalog;
        const char* one;
        const char* many;
        std::int64_t count;
        const char* text;
    } cases[] = {
        {&g_russian, "%d move left", "%d moves left", 1, "остался %d ход"},
        {&g_russian, "%d move left", "%d moves left", 2, "осталось %d хода"},
        {&g_russian, "%d move left", "%d moves left", 5, "осталось %d ходов"},
        {&g_russian, "%d move left", "%d moves left", 0, "осталось %d ходов"},
        {&g_russian, "%d move left", "%d moves left", 11, "осталось %d ходов"},
        {&g_russian, "%d move left", "%d moves left", 21, "остался %d ход"},
        {&g_russian, "%d move left", "%d moves left", 1024, "осталось %d хода"},
        {&g_russian, "%d move left", "%d moves left", -22, "осталось %d хода"},
        // An empty form, and a text the catalog lacks, are English's.
        {&g_russian, "%d period", "%d periods", 21, "%d период"},
        {&g_russian, "%d period", "%d periods", 2, "%d periods"},
        {&g_russian, "%d clock", "%d clocks", 1, "%d clock"},
        {&g_russian, "%d clock", "%d clocks", 0, "%d clocks"},
        // A text with one form has it for every count.
        {&g_russian, "Reset", "Resets", 5, "Сброс"},
        // A catalog without Plural-Forms in its header counts as English does.
        {&g_german, "%d clock", "%d clocks", 1, "%d Uhr"},
        {&g_german, "%d clock", "%d clocks", 0, "%d Uhren"},
        {&g_german, "%d clock", "%d clocks", 21, "%d Uhren"},
        {nullptr, "%d clock", "%d clocks", 1, "%d clock"},
        {nullptr, "%d clock", "%d clocks", 2, "%d clocks"},
    };
    for (const auto& c : cases) {
        // Declared before the catalog made over it, so it is destroyed after it. A row without a
        // catalog gets no bytes and chooses nullptr, which leaves the English texts.
        const std::vector<unsigned char> bytes = c.catalog ? MoBytes(*c.catalog, false) : std::vector<unsigned char>{};
        const CCatalog catalog(bytes);
        // Chosen anew on each pass, as the catalog of the pass before is already gone.
        SetCatalog(c.catalog ? &catalog : nullptr);
        EXPECT_EQ(TranslateCount(c.one, c.many, c.count), c.text) << c.one << " " << c.count;
    }
}

// A rule gettext cannot read leaves English's; the translations are still found.
TEST_F(TranslationTest, ABadRuleCountsAsEnglishDoes)
{
    std::vector<std::pair<std::string, std::string>> broken = g_russian;
    // The parenthesis is never closed, so the header has no readable rule although its nplurals is
    // intact.
    broken[0].second = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=(n%10==1 ? 0 : 1;\n";
    const std::vector<unsigned char> bytes = MoBytes(broken, false);
    const CCatalog catalog(bytes);
    EXPECT_EQ(catalog.FindCount("%d move left", 1), "остался %d ход");
    // 21 tells the two rules apart: the Russian rule would give form 0, English gives form 1
    // because 21 is not 1.
    EXPECT_EQ(catalog.FindCount("%d move left", 21), "осталось %d хода");
    EXPECT_EQ(catalog.Find("Reset"), "Сброс");
}

TEST_F(TranslationTest, TranslatesFromTheChosenCatalogOnly)
{
    // Holds only while no catalog is chosen, which the TearDown of the tests before ensures.
    EXPECT_EQ(Translate("&Run"), "&Run");
    const std::vector<unsigned char> bytes = MoBytes(g_german, false);
    const CCatalog catalog(bytes);
    SetCatalog(&catalog);
    EXPECT_EQ(Translate("&Run"), "Sta&rt");
    EXPECT_EQ(Translate("Reset"), "Reset");
    // An entry whose translation is empty counts as missing, so the original text comes back
    // rather than nothing.
    EXPECT_EQ(Translate("untranslated"), "untranslated");
    SetCatalog(nullptr);
    EXPECT_EQ(Translate("&Run"), "&Run");
}

TEST_F(TranslationTest, FillsInTheOnePlaceholder)
{
    // One value fills the first %s or %d and no more, so the %d later in the third text stays. A
    // percent sign followed by a space or by the end of the text is ordinary text.
    const struct {
        const char* text;
        const char* value;
        const char* filled;
    } cases[] = {
        {"move %d", "12", "move 12"},
        {"%s is flagged!", "ANNA", "ANNA is flagged!"},
        {"%s: a whole number, %d or more.", "B", "B: a whole number, %d or more."},
        {"100% sure %d", "7", "100% sure 7"},
        {"no placeholder", "7", "no placeholder"},
        {"ends in %", "7", "ends in %"},
        // A value holding a placeholder stays as it is.
        {"%s!", "%d", "%d!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillIn(c.text, c.value), c.filled) << c.text;
}

TEST_F(TranslationTest, FillsInThePlaceholdersInTheirOrder)
{
    // Either kind of placeholder takes the next value as it is: the values are strings, and %d
    // does not ask for digits.
    EXPECT_EQ(FillIn("%d moves in %s", {"40", "90 min"}), "40 moves in 90 min");
    EXPECT_EQ(FillIn("%s + byo-yomi %d x %s", {"5 min", "3", "30 s"}), "5 min + byo-yomi 3 x 30 s");
    EXPECT_EQ(FillIn("100% %s, %d", {"a", "1"}), "100% a, 1");
    // Values holding placeholders stay as they are; placeholders beyond the values too.
    EXPECT_EQ(FillIn("%s, then %s", {"%d moves in %s", "30 min"}), "%d moves in %s, then 30 min");
    EXPECT_EQ(FillIn("%s against %s", {"5 min"}), "5 min against %s");
    EXPECT_EQ(FillIn("odds", {"5 min", "4 min"}), "odds");
    // Numbered, for a language that puts them in another order; the plain ones count on.
    EXPECT_EQ(FillIn("%2$s: %1$d", {"40", "90 min"}), "90 min: 40");
    // A numbered placeholder names its value counting from 1, and the same value may be used
    // twice.
    EXPECT_EQ(FillIn("%1$s, %1$s", {"a", "b"}), "a, a");
    // Value 3 does not exist, so its placeholder is left as written while %2$s is still filled.
    EXPECT_EQ(FillIn("%3$s %2$s", {"a", "b"}), "%3$s b");
    // None of these is a placeholder: the number 0, a $ with no number before it, and widths
    // without a $. They stay in the text and use up no value.
    EXPECT_EQ(FillIn("%0$s %$s %1s %12d", {"a"}), "%0$s %$s %1s %12d");
}

} // namespace
