/*
 * Matches the wanted languages, in order, against the embedded catalogs and owns the catalog in
 * use, passing over empty ones.
 */
#include "res/Catalogs.h"

#include "text/Translation.h"

#include <memory>

std::string ChooseLanguage(const std::vector<std::string>& languages)
{
    static std::unique_ptr<const CCatalog> chosen;
    for (const std::string& language : languages) {
        for (const CEmbeddedCatalog& embedded : EmbeddedCatalogs()) {
            if (embedded.language != language)
                continue;
            auto catalog = std::make_unique<const CCatalog>(embedded.bytes);
            if (catalog->Empty())
                continue;
            chosen = std::move(catalog);
            SetCatalog(chosen.get());
            return language;
        }
    }
    // Unset before the reset, which would otherwise leave a pointer to a freed catalog.
    SetCatalog(nullptr);
    chosen.reset();
    return {};
}
