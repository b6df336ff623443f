/*
 * Finds a key's text in a catalog's tables and fills its placeholders. The two find functions do
 * the work and report a missing locale, key or plural form as an empty optional; the two lookup
 * functions call them and turn that empty result into an abort. Both kinds go through localeTable
 * first and end in interpolatePlaceholders, so the tables are only read and the caller gets a
 * string of its own.
 */
#include "L10n/Runtime/CatalogLookup.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "L10n/Runtime/L10nNumber.h"

namespace quorla::l10n {

namespace {

// The views need not end in a null character, so each is printed with its length as the precision.
[[noreturn]] void abortMissingText(std::string_view catalog, AppLocale locale,
                                   std::string_view key) {
    const std::string_view localeName = domain::toRawValue(locale);
    std::fprintf(stderr, "%.*s %.*s %.*s\n", static_cast<int>(catalog.size()), catalog.data(),
                 static_cast<int>(localeName.size()), localeName.data(),
                 static_cast<int>(key.size()), key.data());
    std::abort();
}

// The pointer is borrowed from the map, which does not own its tables; null means the locale has
// no entry.
template <class Table>
const Table* localeTable(const CatalogLocaleMap<Table>& localeMap, AppLocale locale) {
    const auto found = localeMap.tables.find(locale);
    return found == localeMap.tables.end() ? nullptr : found->second;
}

}  // namespace

std::optional<std::string> findCatalogText(const SimpleLocaleMap& localeMap, AppLocale locale,
                                           std::string_view key, const ArgumentMap& arguments) {
    const SimpleTable* table = localeTable(localeMap, locale);
    if (table == nullptr) {
        return std::nullopt;
    }
    const auto text = table->find(key);
    if (text == table->end()) {
        return std::nullopt;
    }
    return interpolatePlaceholders(text->second, arguments);
}

std::optional<std::string> findPluralCatalogText(const PluralLocaleMap& localeMap, AppLocale locale,
                                                 std::string_view key, std::int64_t count,
                                                 const ArgumentMap& arguments) {
    const PluralTable* table = localeTable(localeMap, locale);
    if (table == nullptr) {
        return std::nullopt;
    }
    const auto forms = table->find(key);
    if (forms == table->end()) {
        return std::nullopt;
    }
    // The category comes from the forms' own rule, not from the requested locale. If the ja table
    // holds en's forms for a key, a count of 1 must select "one"; ja's rule would ask for "other"
    // throughout and never reach that form.
    const auto text = forms->second.texts.find(l10nPluralCategory(forms->second.rule, count));
    if (text == forms->second.texts.end()) {
        return std::nullopt;
    }
    return interpolatePlaceholders(text->second, arguments);
}

std::string lookupCatalogText(const SimpleLocaleMap& localeMap, AppLocale locale,
                              std::string_view key, const ArgumentMap& arguments) {
    std::optional<std::string> text = findCatalogText(localeMap, locale, key, arguments);
    if (!text) {
        abortMissingText(localeMap.catalog, locale, key);
    }
    // Dereferencing the optional does not name a local variable, so without the move the string
    // would be copied.
    return std::move(*text);
}

std::string lookupPluralCatalogText(const PluralLocaleMap& localeMap, AppLocale locale,
                                    std::string_view key, std::int64_t count,
                                    const ArgumentMap& arguments) {
    // An empty result covers a missing category as well, but the message below names only the
    // catalog, locale and key, not the count.
    std::optional<std::string> text =
        findPluralCatalogText(localeMap, locale, key, count, arguments);
    if (!text) {
        abortMissingText(localeMap.catalog, locale, key);
    }
    return std::move(*text);
}

// The test is for presence, not for content. The number path goes through double, so beyond 2^53
// the text can differ from the count: 9007199254740993 gives "9007199254740992".
std::string pluralCountText(std::int64_t count, std::optional<std::string_view> countText) {
    return countText ? std::string(*countText) : formatL10nNumber(static_cast<double>(count));
}

}  // namespace quorla::l10n
