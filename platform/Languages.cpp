#include "platform/Languages.h"

#include <algorithm>
#include <string_view>

namespace {

// The names of the C locale that mean the texts as written. Under C.UTF-8 gettext takes
// LANGUAGE's list all the same, as glibc does, and no catalog is named after it.
bool IsCLocale(std::string_view locale)
{
    return locale == "C" || locale == "POSIX";
}

bool NamesNoLanguage(std::string_view locale)
{
    return locale.starts_with("C.") || locale.starts_with("POSIX.");
}

void AddOnce(std::vector<std::string>& names, std::string name)
{
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

// "ll_CC.codeset@modifier": with its modifier first, then without; the codeset never
// names a catalog.
void AddLookupNames(std::vector<std::string>& names, std::string language)
{
    std::replace(language.begin(), language.end(), '-', '_');
    std::string modifier;
    // The modifier is cut off before the codeset, as erasing from the dot would take it along.
    // "sr_RS.UTF-8@latin" gives sr_RS@latin, sr@latin, sr_RS and sr.
    if (const std::size_t at = language.find('@'); at != std::string::npos) {
        modifier = language.substr(at);
        language.erase(at);
    }
    if (const std::size_t dot = language.find('.'); dot != std::string::npos)
        language.erase(dot);
    const std::string base = language.substr(0, language.find('_'));
    if (!modifier.empty()) {
        AddOnce(names, language + modifier);
        AddOnce(names, base + modifier);
    }
    AddOnce(names, language);
    AddOnce(names, base);
}

} // namespace

std::vector<std::string> LookupNames(const std::vector<std::string>& languages)
{
    std::vector<std::string> names;
    for (const std::string& language : languages) {
        // As in gettext, the C locale in the list ends it: the texts as written.
        if (IsCLocale(language))
            break;
        if (!NamesNoLanguage(language))
            AddLookupNames(names, language);
    }
    return names;
}

std::vector<std::string> LanguagesOfEnvironment(const std::function<std::string(const char* name)>& variable)
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.empty())
            break;
    }
    if (locale.empty() || IsCLocale(locale))
        return {};
    const std::string list = variable("LANGUAGE");
    if (list.empty())
        return LookupNames({locale});
    std::vector<std::string> languages;
    for (std::size_t start = 0; start <= list.size();) {
        // Without a further colon, find returns npos and min makes it the list's end, so the next
        // start lies past the size and ends the loop. Empty pieces, as in "de::en", are skipped.
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            languages.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return LookupNames(languages);
}

std::vector<std::string> VariantsOfChosen(const std::vector<std::string>& languages, const std::string& chosen)
{
    if (chosen.empty())
        return {};
    const std::string base = chosen.substr(0, chosen.find('_'));
    std::vector<std::string> variants;
    for (const std::string& language : languages) {
        if (language.substr(0, language.find('_')) == base)
            AddOnce(variants, language);
    }
    AddOnce(variants, chosen);
    return variants;
}
