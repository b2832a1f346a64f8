#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A language's catalog as msgfmt compiled it from po/, built into the program.
struct CEmbeddedCatalog {
    std::string_view language;
    std::span<const unsigned char> bytes;
};
std::span<const CEmbeddedCatalog> EmbeddedCatalogs();

// Shows the program's texts from the catalog of the first of the languages that has one
// (names as gettext looks them up: "de_DE", then "de"); with none they stay in English.
// Returns the language chosen, empty for English. Call it before the first dialog is made.
std::string ChooseLanguage(const std::vector<std::string>& languages);
