#include "L10n/Runtime/CatalogLookup.h"

#include <cstdio>
#include <cstdlib>

#include "L10n/Runtime/L10nNumber.h"

namespace quorla::l10n {

namespace {

[[noreturn]] void abortMissingText(std::string_view catalog, AppLocale locale,
                                   std::string_view key) {
    const std::string_view localeName = domain::toRawValue(locale);
    std::fprintf(stderr, "%.*s %.*s %.*s\n", static_cast<int>(catalog.size()), catalog.data(),
                 static_cast<int>(localeName.size()), localeName.data(),
                 static_cast<int>(key.size()), key.data());
    std::abort();
}

template <class Table>
const Table& localeTable(const CatalogLocaleMap<Table>& localeMap, AppLocale locale,
                         std::string_view key) {
    const auto found = localeMap.tables.find(locale);
    if (found == localeMap.tables.end()) {
        abortMissingText(localeMap.catalog, locale, key);
    }
    return *found->second;
}

}  // namespace

std::string lookupCatalogText(const SimpleLocaleMap& localeMap, AppLocale locale,
                              std::string_view key, const ArgumentMap& arguments) {
    const SimpleTable& table = localeTable(localeMap, locale, key);
    const auto text = table.find(key);
    if (text == table.end()) {
        abortMissingText(localeMap.catalog, locale, key);
    }
    return interpolatePlaceholders(text->second, arguments);
}

std::string lookupPluralCatalogText(const PluralLocaleMap& localeMap, AppLocale locale,
                                    std::string_view key, std::int64_t count,
                                    const ArgumentMap& arguments) {
    const L10nPluralCategory category = l10nPluralCategory(locale, count);
    const PluralTable& table = localeTable(localeMap, locale, key);
    const auto forms = table.find(key);
    if (forms == table.end()) {
        abortMissingText(localeMap.catalog, locale, key);
    }
    const auto text = forms->second.find(category);
    if (text == forms->second.end()) {
        abortMissingText(localeMap.catalog, locale, key);
    }
    return interpolatePlaceholders(text->second, arguments);
}

std::string pluralCountText(std::int64_t count, std::optional<std::string_view> countText) {
    return countText ? std::string(*countText) : formatL10nNumber(static_cast<double>(count));
}

}  // namespace quorla::l10n
