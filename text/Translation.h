#pragma once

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
    bool Empty() const { return m_texts.empty(); }

private:
    std::map<std::string, std::string, std::less<>> m_texts;
};

// The catalog the program's texts are shown from, kept by the caller; null shows them as
// written, in English.
void SetCatalog(const CCatalog* catalog);
// The text in the chosen language, or the text itself where the catalog lacks it.
std::string_view Translate(std::string_view text);
// The text with its placeholders, %s or %d, replaced by the values in their order; a
// translation keeps the order of the English text's placeholders.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values);
std::string FillIn(std::string_view text, std::string_view value);

// The letter that a caption's single "&" underlines, in upper case (UTF-8); empty without
// one. "&&" is a plain ampersand.
std::string MnemonicLetter(std::string_view caption);
