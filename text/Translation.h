#pragma once

#include "text/PluralForms.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

// Marks a text kept as data so that xgettext puts it in the catalogs (po/); it is
// translated where it is shown.
constexpr const char* Translatable(const char* text)
{
    return text;
}

// A catalog as gettext's msgfmt compiles it (a .mo file): the translation of each text.
class CCatalog {
public:
    // Bytes that are not a whole catalog give an empty one.
    explicit CCatalog(std::span<const unsigned char> bytes);

    // The translation of the text; empty where the catalog has none.
    std::string_view Find(std::string_view text) const;
    // The translation of a count's text (the English singular) in the form the count takes
    // by the catalog's Plural-Forms; empty where the catalog has none.
    std::string_view FindCount(std::string_view text, std::uint64_t count) const;
    bool Empty() const { return m_texts.empty(); }

private:
    std::string_view Form(std::string_view text, std::size_t form) const;

    // Each translation with its forms one after another, each ended by a NUL but the last.
    std::map<std::string, std::string, std::less<>> m_texts;
    CPluralForms m_plural;
};

// The catalog the program's texts are shown from, kept by the caller; null shows them as
// written, in English.
void SetCatalog(const CCatalog* catalog);
// The text in the chosen language, or the text itself where the catalog lacks it.
std::string_view Translate(std::string_view text);
// A count's text in the chosen language in the form the count takes there; where the
// catalog lacks it, the English one for 1 and many for any other count. A count below
// zero takes the form of its size.
std::string_view TranslateCount(std::string_view one, std::string_view many, std::int64_t count);
// The text with its placeholders, %s or %d, replaced by the values in their order, or %1$s,
// %2$d... by the value of that number, for a language that puts them in another order.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values);
std::string FillIn(std::string_view text, std::string_view value);

// The letter that a caption's single "&" underlines, in upper case (UTF-8); empty without
// one. "&&" is a plain ampersand.
std::string MnemonicLetter(std::string_view caption);
