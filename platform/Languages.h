#pragma once

#include <functional>
#include <string>
#include <vector>

// The languages the user's desktop asks for the program's texts in, most wanted first, each
// under the names a catalog is looked up by ("de_DE", then "de"); empty for English.
std::vector<std::string> UserLanguages();

// The rule of gettext on Linux, the variable's value given by the function (empty where
// unset): the locale of messages is the first set of LC_ALL, LC_MESSAGES and LANG; the C
// locale (C or POSIX) gives English; any other, C.UTF-8 too, takes the list of LANGUAGE if
// it is set, else the locale.
std::vector<std::string> LanguagesOfEnvironment(const std::function<std::string(const char* name)>& variable);

// Language names as locales or Windows write them ("de_DE.UTF-8", "de-DE"), most wanted first,
// as the names their catalogs are looked up by.
std::vector<std::string> LookupNames(const std::vector<std::string>& languages);

// Of the user's languages (lookup names, most wanted first), those of the chosen catalog's
// language in the user's order, then the chosen one: "pt_BR", "pt" for a Brazilian shown
// the "pt" catalog. None for English (an empty choice).
std::vector<std::string> VariantsOfChosen(const std::vector<std::string>& languages, const std::string& chosen);
