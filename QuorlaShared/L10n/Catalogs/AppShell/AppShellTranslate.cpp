#include "L10n/Catalogs/AppShell/AppShellTranslate.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "L10n/Catalogs/AppShell/AppShellCatalogTables.h"

namespace quorla::l10n::AppShell {

namespace {

// The count placeholder of a counted key; none for a simple one.
std::optional<std::string_view> countPlaceholderOf(std::string_view key) {
    const auto& counted = app_shell_catalog::kCountPlaceholders;
    const auto found = std::lower_bound(
        counted.begin(), counted.end(), key,
        [](const auto& entry, std::string_view wanted) { return entry.first < wanted; });
    if (found == counted.end() || found->first != key) {
        return std::nullopt;
    }
    return found->second;
}

[[noreturn]] void abortWithoutCount(AppLocale locale, std::string_view key) {
    const std::string_view localeName = domain::toRawValue(locale);
    std::fprintf(stderr, "%.*s %.*s %.*s: no decimal count\n",
                 static_cast<int>(app_shell_catalog::kCatalogName.size()),
                 app_shell_catalog::kCatalogName.data(), static_cast<int>(localeName.size()),
                 localeName.data(), static_cast<int>(key.size()), key.data());
    std::abort();
}

}  // namespace

std::string translate(AppLocale locale, std::string_view key,
                      const std::map<std::string, std::string>& placeholders) {
    ArgumentMap arguments(placeholders.size());
    for (const auto& [name, text] : placeholders) {
        arguments.insert(name, text);
    }
    const std::optional<std::string_view> countName = countPlaceholderOf(key);
    if (!countName) {
        return lookupCatalogText(app_shell_catalog::simpleLocaleMap(), locale, key, arguments);
    }
    const std::string* countText = arguments.find(*countName);
    std::int64_t count = 0;
    if (countText == nullptr) {
        abortWithoutCount(locale, key);
    }
    const char* end = countText->data() + countText->size();
    const auto [parsedTo, error] = std::from_chars(countText->data(), end, count);
    if (error != std::errc{} || parsedTo != end) {
        abortWithoutCount(locale, key);
    }
    return lookupPluralCatalogText(app_shell_catalog::pluralLocaleMap(), locale, key, count,
                                   arguments);
}

}  // namespace quorla::l10n::AppShell
