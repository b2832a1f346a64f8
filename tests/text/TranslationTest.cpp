#include "text/Translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// A catalog as msgfmt writes it, in either byte order: the header entry, then the pairs.
std::vector<unsigned char> MoBytes(const std::vector<std::pair<std::string, std::string>>& pairs, bool bigEndian)
{
    std::vector<unsigned char> bytes;
    const auto word = [&bytes, bigEndian](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            bytes.push_back(static_cast<unsigned char>(value >> shift));
        }
    };
    const auto count = static_cast<std::uint32_t>(pairs.size());
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t text = translations + 8 * count;
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    word(0);
    word(text);
    std::string strings;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries[2];
    for (int side = 0; side < 2; ++side) {
        for (const auto& pair : pairs) {
            const std::string& s = side == 0 ? pair.first : pair.second;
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

const std::vector<std::pair<std::string, std::string>> g_german{
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"&Run", "Sta&rt"},
    {"move %d", "Zug %d"},
    {"untranslated", ""},
    {"%d clock", std::string("%d Uhr\0%d Uhren", 15)},
};

class TranslationTest : public testing::Test {
protected:
    void TearDown() override { SetCatalog(nullptr); }
};

TEST_F(TranslationTest, ReadsCatalogsOfEitherByteOrder)
{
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

TEST_F(TranslationTest, DamagedBytesGiveAnEmptyCatalog)
{
    const std::vector<unsigned char> whole = MoBytes(g_german, false);
    std::vector<unsigned char> badMagic = whole;
    badMagic[0] ^= 0xff;
    std::vector<unsigned char> newRevision = whole;
    newRevision[6] = 2;
    // An entry reaching past the end.
    const std::vector<unsigned char> cut(whole.begin(), whole.end() - 3);
    const std::vector<unsigned char> header(whole.begin(), whole.begin() + 10);
    for (const std::vector<unsigned char>& bytes : {badMagic, newRevision, cut, header, std::vector<unsigned char>{}}) {
        const CCatalog catalog(bytes);
        EXPECT_TRUE(catalog.Empty());
        EXPECT_EQ(catalog.Find("&Run"), "");
    }
}

TEST_F(TranslationTest, TranslatesFromTheChosenCatalogOnly)
{
    EXPECT_EQ(Translate("&Run"), "&Run");
    const std::vector<unsigned char> bytes = MoBytes(g_german, false);
    const CCatalog catalog(bytes);
    SetCatalog(&catalog);
    EXPECT_EQ(Translate("&Run"), "Sta&rt");
    EXPECT_EQ(Translate("Reset"), "Reset");
    EXPECT_EQ(Translate("untranslated"), "untranslated");
    SetCatalog(nullptr);
    EXPECT_EQ(Translate("&Run"), "&Run");
}

TEST_F(TranslationTest, FillsInTheOnePlaceholder)
{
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
    EXPECT_EQ(FillIn("%d moves in %s", {"40", "90 min"}), "40 moves in 90 min");
    EXPECT_EQ(FillIn("%s + byo-yomi %d x %s", {"5 min", "3", "30 s"}), "5 min + byo-yomi 3 x 30 s");
    EXPECT_EQ(FillIn("100% %s, %d", {"a", "1"}), "100% a, 1");
    // Values holding placeholders stay as they are; placeholders beyond the values too.
    EXPECT_EQ(FillIn("%s, then %s", {"%d moves in %s", "30 min"}), "%d moves in %s, then 30 min");
    EXPECT_EQ(FillIn("%s against %s", {"5 min"}), "5 min against %s");
    EXPECT_EQ(FillIn("odds", {"5 min", "4 min"}), "odds");
}

} // namespace
