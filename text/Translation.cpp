#include "text/Translation.h"

#include <cstdint>
#include <optional>

namespace {

constexpr std::uint32_t g_moMagic = 0x950412de;

// Reads the catalog's 32-bit words in the byte order its magic number shows.
class CMoReader {
public:
    explicit CMoReader(std::span<const unsigned char> bytes)
        : m_bytes(bytes)
    {
    }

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
        return revision && (*revision >> 16) <= 1;
    }

    std::optional<std::uint32_t> Word(std::size_t at) const
    {
        if (at > m_bytes.size() || m_bytes.size() - at < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::size_t byte = m_swapped ? at + i : at + 3 - i;
            value = value << 8 | m_bytes[byte];
        }
        return value;
    }

    // The string the table's entry describes, up to its first NUL: the singular form.
    std::optional<std::string_view> String(std::size_t table, std::uint32_t index) const
    {
        const std::size_t entry = table + 8 * std::size_t{index};
        const std::optional<std::uint32_t> length = Word(entry);
        const std::optional<std::uint32_t> offset = Word(entry + 4);
        if (!length || !offset || *offset > m_bytes.size() || m_bytes.size() - *offset < *length)
            return std::nullopt;
        std::string_view text(reinterpret_cast<const char*>(m_bytes.data()) + *offset, *length);
        return text.substr(0, text.find('\0'));
    }

private:
    std::span<const unsigned char> m_bytes;
    bool m_swapped = false;
};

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
    if (!count || !originals || !translations)
        return;
    std::map<std::string, std::string, std::less<>> texts;
    for (std::uint32_t index = 0; index < *count; ++index) {
        const std::optional<std::string_view> original = reader.String(*originals, index);
        const std::optional<std::string_view> translation = reader.String(*translations, index);
        if (!original || !translation)
            return;
        // The empty text carries the catalog's header, not a translation.
        if (!original->empty() && !translation->empty())
            texts.emplace(*original, *translation);
    }
    m_texts = std::move(texts);
}

std::string_view CCatalog::Find(std::string_view text) const
{
    const auto found = m_texts.find(text);
    return found == m_texts.end() ? std::string_view() : std::string_view(found->second);
}

void SetCatalog(const CCatalog* catalog)
{
    ChosenCatalog() = catalog;
}

std::string_view Translate(std::string_view text)
{
    const CCatalog* catalog = ChosenCatalog();
    if (!catalog)
        return text;
    const std::string_view translation = catalog->Find(text);
    return translation.empty() ? text : translation;
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string filled(text);
    std::size_t at = 0;
    for (const std::string_view value : values) {
        at = filled.find('%', at);
        while (at != std::string::npos && at + 1 < filled.size() && filled[at + 1] != 's' && filled[at + 1] != 'd')
            at = filled.find('%', at + 1);
        if (at == std::string::npos || at + 1 >= filled.size())
            break;
        filled.replace(at, 2, value);
        // A value holding a placeholder stays as it is.
        at += value.size();
    }
    return filled;
}

std::string FillIn(std::string_view text, std::string_view value)
{
    return FillIn(text, {value});
}
