/*
 * Finds the text of a key for the app shell by trying a fixed table of catalogs in order. Each
 * catalog has a prefix that is cut from the key before the lookup, and the first catalog with an
 * answer ends the search. An answer is either a text or the error that a counted key came without
 * a usable number. When no catalog answers, the result is an unknown-key error with the key as the
 * caller gave it.
 */
#include "L10n/Catalogs/AppShell/AppShellTranslate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "L10n/Catalogs/AppShell/AppShellCatalogTables.h"
#include "L10n/Catalogs/AppShellLocalMCP/AppShellLocalMCPCatalogTables.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalogTables.h"
#include "L10n/Catalogs/ProductAnalytics/ProductAnalyticsCatalogTables.h"
#include "L10n/Catalogs/Shared/SharedCatalogTables.h"
#include "L10n/Catalogs/Support/SupportCatalogTables.h"
#include "L10n/Catalogs/WorkspaceNotifications/WorkspaceNotificationsCatalogTables.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalogTables.h"

namespace quorla::l10n::AppShell {

namespace {

using CountPlaceholders = std::span<const std::pair<std::string_view, std::string_view>>;

// A catalog a key may name, with the prefix that names it; the app shell's own keys carry none.
struct RoutedCatalog {
    std::string_view prefix;
    // Functions rather than tables, so a catalog's map is asked for only when a lookup reaches it.
    const SimpleLocaleMap& (*simple)();
    // Null for a catalog without counted keys.
    const PluralLocaleMap& (*plural)();
    // Must be sorted by key, as it is searched by bisection. It must also stay empty where plural
    // is null, because a match here leads to a call of plural without a further check.
    CountPlaceholders countPlaceholders;
};

// Order matters: an empty prefix fits every key, so the first two catalogs see each key whole
// before a prefixed one gets its turn. A key "support.x" is looked up as "support.x" in both, then
// as "x" in the support catalog.
const std::array<RoutedCatalog, 8> kCatalogs = {{
    {"", &app_shell_catalog::simpleLocaleMap, &app_shell_catalog::pluralLocaleMap,
     app_shell_catalog::kCountPlaceholders},
    // Its keys are app-shell keys ("localMCP.listening") kept in tables of their own.
    {"", &app_shell_local_mcp_catalog::simpleLocaleMap, nullptr, {}},
    {"workspaceSharing.", &workspace_sharing_catalog::simpleLocaleMap,
     &workspace_sharing_catalog::pluralLocaleMap, workspace_sharing_catalog::kCountPlaceholders},
    {"workspaceNotifications.", &workspace_notifications_catalog::simpleLocaleMap, nullptr, {}},
    {"support.", &support_catalog::simpleLocaleMap, &support_catalog::pluralLocaleMap,
     support_catalog::kCountPlaceholders},
    {"shared.", &shared_catalog::simpleLocaleMap, &shared_catalog::pluralLocaleMap,
     shared_catalog::kCountPlaceholders},
    {"legacyMigration.", &legacy_migration_catalog::simpleLocaleMap,
     &legacy_migration_catalog::pluralLocaleMap, legacy_migration_catalog::kCountPlaceholders},
    {"productAnalytics.", &product_analytics_catalog::simpleLocaleMap, nullptr, {}},
}};

// The count placeholder of a counted key; none for a simple or unknown one.
std::optional<std::string_view> countPlaceholderOf(CountPlaceholders counted,
                                                   std::string_view key) {
    // lower_bound gives the first entry not less than the key, which may be a different, later
    // key, hence the equality test after it.
    const auto found = std::lower_bound(
        counted.begin(), counted.end(), key,
        [](const auto& entry, std::string_view wanted) { return entry.first < wanted; });
    if (found == counted.end() || found->first != key) {
        return std::nullopt;
    }
    return found->second;
}

// Accepts a whole decimal integer and nothing else: "12" and "-3" pass, while an empty text, "+3",
// " 3", "12a" and a number beyond 64 bits give none.
std::optional<std::int64_t> decimalCount(const std::string* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    std::int64_t count = 0;
    const char* end = text->data() + text->size();
    const auto [parsedTo, error] = std::from_chars(text->data(), end, count);
    // Parsing stops without an error at the first foreign character, so "12a" is caught only by
    // the end position.
    if (error != std::errc{} || parsedTo != end) {
        return std::nullopt;
    }
    return count;
}

// The text of `key` in one catalog: none when the catalog lacks the key.
std::optional<std::expected<std::string, TranslateError>> lookUp(const RoutedCatalog& catalog,
                                                                 AppLocale locale,
                                                                 std::string_view key,
                                                                 std::string_view fullKey,
                                                                 const ArgumentMap& arguments) {
    // Three outcomes are kept apart: a text, an error, and an empty optional that lets the caller
    // go on to the next catalog. A counted key never falls back to the simple table of the same
    // catalog.
    if (const std::optional<std::string_view> countName =
            countPlaceholderOf(catalog.countPlaceholders, key)) {
        const std::optional<std::int64_t> count = decimalCount(arguments.find(*countName));
        if (!count) {
            // The error names the full key, since the shortened one would not tell which catalog
            // was meant.
            return std::unexpected(
                TranslateError{TranslateError::Reason::noDecimalCount, std::string(fullKey)});
        }
        if (std::optional<std::string> text =
                findPluralCatalogText(catalog.plural(), locale, key, *count, arguments)) {
            return std::move(*text);
        }
        return std::nullopt;
    }
    if (std::optional<std::string> text =
            findCatalogText(catalog.simple(), locale, key, arguments)) {
        return std::move(*text);
    }
    return std::nullopt;
}

}  // namespace

std::expected<std::string, TranslateError> translate(
    AppLocale locale, std::string_view key,
    const std::map<std::string, std::string>& placeholders) {
    ArgumentMap arguments(placeholders.size());
    for (const auto& [name, text] : placeholders) {
        arguments.insert(name, text);
    }
    for (const RoutedCatalog& catalog : kCatalogs) {
        if (!key.starts_with(catalog.prefix)) {
            continue;
        }
        // An error also fills the optional, so a missing count ends the search here instead of
        // surfacing later as an unknown key.
        if (auto text =
                lookUp(catalog, locale, key.substr(catalog.prefix.size()), key, arguments)) {
            return std::move(*text);
        }
    }
    return std::unexpected(TranslateError{TranslateError::Reason::unknownKey, std::string(key)});
}

}  // namespace quorla::l10n::AppShell
