/*
 * Loads a compiled gettext catalog from memory and serves the program's texts from it. The
 * constructor checks the tables and copies the entries into a map keyed by the singular text;
 * SetCatalog then makes a catalog the one that Translate and TranslateCount ask, and both fall
 * back to the source text when it has no answer. They return views into the catalog or into their
 * own arguments, so these must outlive the result. FillIn puts values into such a text, and
 * MnemonicLetter finds a caption's shortcut letter; neither consults the catalog.
 */
#include "text/Translation.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace {

constexpr std::uint32_t g_moMagic = 0x950412de;

// Reads the catalog's 32-bit words in the byte order its magic number shows.
class CMoReader {
public:
    explicit CMoReader(std::span<const unsigned char> bytes)
        : m_bytes(bytes)
    {
    }

    // Must come before other reads, since it settles the byte order. The bytes DE 12 04 95 match
    // at once; 95 04 12 DE match only on the second try, with m_swapped set.
    bool Start()
    {
        const std::optional<std::uint32_t> magic = Word(0);
        if (!magic)
            return false;
        if (*magic != g_moMagic) {
            m_swapped = true;
            if (Word(0) != g_moMagic)
                return false;
        }
        // Revisions 0 and 1 share the tables read here.
        const std::optional<std::uint32_t> revision = Word(4);
        // The major revision is the upper half of the word, so a minor one is ignored: 0x00010001
        // passes, 0x00020000 does not.
        return revision && (*revision >> 16) <= 1;
    }

    std::optional<std::uint32_t> Word(std::size_t at) const
    {
        // Compared by subtraction, since at + 4 could wrap around for a huge offset and seem to
        // fit.
        if (at > m_bytes.size() || m_bytes.size() - at < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // Takes the most significant byte first: the last of the four in a low-byte-first
            // file, the first in a swapped one. The host's own byte order plays no part.
            const std::size_t byte = m_swapped ? at + i : at + 3 - i;
            value = value << 8 | m_bytes[byte];
        }
        return value;
    }

    // The string the table's entry describes, with the NULs between a plural entry's forms.
    std::optional<std::string_view> String(std::size_t table, std::uint32_t index) const
    {
        // An entry is two words, the length and then the offset. In a table at 28, entry 2 starts
        // at 44 and its offset is at 48.
        const std::size_t entry = table + 8 * std::size_t{index};
        const std::optional<std::uint32_t> length = Word(entry);
        const std::optional<std::uint32_t> offset = Word(entry + 4);
        if (!length || !offset || *offset > m_bytes.size() || m_bytes.size() - *offset < *length)
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(m_bytes.data()) + *offset, *length);
    }

    // Whether a table of that many entries lies within the bytes.
    bool Holds(std::uint32_t table, std::uint32_t count) const
    {
        // Dividing the room left avoids a product that could overflow: 100 bytes with a table at
        // 28 leave 72, enough for 9 entries.
        return table <= m_bytes.size() && (m_bytes.size() - table) / 8 >= count;
    }

private:
    std::span<const unsigned char> m_bytes;
    bool m_swapped = false;
};

// The one place the chosen catalog is kept. Returning the pointer by reference lets SetCatalog
// assign through it; null means texts stay untranslated.
const CCatalog*& ChosenCatalog()
{
    static const CCatalog* catalog = nullptr;
    return catalog;
}

} // namespace

CCatalog::CCatalog(std::span<const unsigned char> bytes)
{
    CMoReader reader(bytes);
    if (!reader.Start())
        return;
    const std::optional<std::uint32_t> count = reader.Word(8);
    const std::optional<std::uint32_t> originals = reader.Word(12);
    const std::optional<std::uint32_t> translations = reader.Word(16);
    if (!count || !originals || !translations || !reader.Holds(*originals, *count) || !reader.Holds(*translations, *count))
        return;
    // Entries are gathered in locals and moved to the members at the end, so a damaged entry
    // halfway leaves no partly filled catalog behind.
    std::map<std::string, std::string, std::less<>> texts;
    CPluralForms plural;
    for (std::uint32_t index = 0; index < *count; ++index) {
        const std::optional<std::string_view> original = reader.String(*originals, index);
        const std::optional<std::string_view> translation = reader.String(*translations, index);
        if (!original || !translation)
            return;
        // A plural entry is found by its singular. The empty text carries the catalog's
        // header; without a rule there, or with one gettext cannot read, English's is kept.
        const std::string_view text = original->substr(0, original->find('\0'));
        if (text.empty()) {
            if (const std::optional<CPluralForms> rule = CPluralForms::FromHeader(*translation))
                plural = *rule;
        } else if (!translation->empty()) {
            // Copies both texts, so the map does not depend on the input bytes. If an original
            // occurs twice, emplace keeps the first. Empty translations are left out, which makes
            // the lookup fall back to the source text.
            texts.emplace(text, *translation);
        }
    }
    m_texts = std::move(texts);
    m_plural = std::move(plural);
}

std::string_view CCatalog::Find(std::string_view text) const
{
    return Form(text, 0);
}

std::string_view CCatalog::FindCount(std::string_view text, std::uint64_t count) const
{
    return Form(text, m_plural.FormOf(count));
}

// Steps over one NUL per form. In "Datei\0Dateien", form 1 finds the NUL at 5, starts at 6 and
// yields "Dateien". An unknown text gives an empty view.
std::string_view CCatalog::Form(std::string_view text, std::size_t form) const
{
    const auto found = m_texts.find(text);
    if (found == m_texts.end())
        return {};
    const std::string_view forms = found->second;
    std::size_t start = 0;
    for (; form > 0; --form) {
        const std::size_t end = forms.find('\0', start);
        // An entry without the form asked for gives its first, as gettext does.
        if (end == std::string_view::npos)
            return forms.substr(0, forms.find('\0'));
        start = end + 1;
    }
    // Without another NUL the length comes out larger than the rest, and substr cuts it to the
    // end.
    return forms.substr(start, forms.find('\0', start) - start);
}

void SetCatalog(const CCatalog* catalog)
{
    // Only the pointer is stored, so the catalog must stay alive until another, or null, is set.
    ChosenCatalog() = catalog;
}

std::string_view Translate(std::string_view text)
{
    const CCatalog* catalog = ChosenCatalog();
    if (!catalog)
        return text;
    const std::string_view translation = catalog->Find(text);
    // The header's empty key is not in the map, so translating an empty text returns it unchanged
    // rather than the header.
    return translation.empty() ? text : translation;
}

std::string_view TranslateCount(std::string_view one, std::string_view many, std::int64_t count)
{
    // The form follows the magnitude, so -1 takes the same one as 1. Negating after the conversion
    // to unsigned also covers the lowest int64_t, whose positive value does not fit the signed
    // type.
    const std::uint64_t size = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const CCatalog* catalog = ChosenCatalog();
    const std::string_view translation = catalog ? catalog->FindCount(one, size) : std::string_view();
    if (!translation.empty())
        return translation;
    return size == 1 ? one : many;
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string filled;
    // Advanced only by placeholders without a number: "%2$s of %s" with "a" and "b" gives "b of
    // a".
    std::size_t next = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t percent = text.find('%', at);
        filled += text.substr(at, percent - at);
        if (percent == std::string_view::npos)
            break;
        // "%s", "%d", or with the number of its value "%2$s"; any other % is a character.
        std::size_t end = percent + 1;
        std::size_t number = 0;
        // Takes at most two digits, so numbers run from 1 to 99; "%0$s" does not count as numbered
        // and is copied as text.
        while (end < text.size() && end - percent <= 2 && text[end] >= '0' && text[end] <= '9')
            number = number * 10 + static_cast<std::size_t>(text[end++] - '0');
        const bool numbered = number > 0 && end < text.size() && text[end] == '$';
        if (numbered)
            ++end;
        if ((end == percent + 1 || numbered) && end < text.size() && (text[end] == 's' || text[end] == 'd')) {
            const std::size_t index = numbered ? number - 1 : next++;
            // A value is not searched for placeholders; one without a value stays as it is.
            if (index < values.size())
                filled += values.begin()[index];
            else
                filled += text.substr(percent, end + 1 - percent);
            at = end + 1;
        } else {
            // Only the percent sign is consumed, and the scan resumes right behind it. Thus "%5d"
            // and a final "100%" come out unchanged.
            filled += '%';
            at = percent + 1;
        }
    }
    return filled;
}

std::string FillIn(std::string_view text, std::string_view value)
{
    // The braces select the overload taking a list, which is preferred for them; a plain value
    // would call this function again without end.
    return FillIn(text, {value});
}

namespace {

// The upper case of the letters the catalogs' scripts use: Latin-1, Latin Extended-A and
// the Russian alphabet.
char32_t UpperCase(char32_t c)
{
    // 0xF7 is the division sign, which sits among the letters but has no upper case.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    // In these blocks upper and lower case alternate. The first ranges have the capital on the
    // even code, as in 0x160 and 0x161, the second on the odd one, as in 0x17D and 0x17E.
    const bool pairedEvenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool pairedOddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((pairedEvenUpper && c % 2 == 1) || (pairedOddUpper && c % 2 == 0))
        return c - 1;
    return c;
}

// The code point that starts at `at`, and its length in bytes; a broken sequence reads as its first byte.
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits tell the length; 0 marks a continuation byte or one that cannot
    // start a sequence.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return {lead, 1};
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. For D1
    // 8F that is 0x11, and with 0x0F from the second byte it makes 0x44F.
    char32_t c = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {lead, 1};
        c = c << 6 | (next & 0x3F);
    }
    return {c, length};
}

std::string Encode(char32_t c)
{
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

} // namespace

std::string MnemonicLetter(std::string_view caption)
{
    // Stopping one short guarantees a byte after the '&', which DecodeAt needs; a trailing '&' is
    // ignored.
    for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
        if (caption[at] != '&')
            continue;
        // A doubled '&' is a literal one, and both are skipped so that the second does not mark a
        // letter: "Save && E&xit" gives "X".
        if (caption[at + 1] == '&') {
            ++at;
            continue;
        }
        return Encode(UpperCase(DecodeAt(caption, at + 1).first));
    }
    return {};
}
