// The tables of a catalog and the lookups every accessor makes through them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "L10n/Runtime/AppLocale.h"
#include "L10n/Runtime/L10nPluralCategory.h"
#include "L10n/Runtime/PlaceholderText.h"

namespace quorla::l10n {

// Key to text of one catalog and locale; keys and texts are constant data, never copied.
using SimpleTable = std::unordered_map<std::string_view, std::string_view>;
using InnerPluralMap = std::unordered_map<L10nPluralCategory, std::string_view>;
// A counted key's forms in one locale and the locale whose plural rule picks among them: the
// table's own, or en where the locale's translation of the key is unfinished and en's forms stand
// in for all of it (never a mix of the two languages).
struct PluralForms {
    AppLocale rule;
    InnerPluralMap texts;
};
// Key to its forms, of one catalog and locale.
using PluralTable = std::unordered_map<std::string_view, PluralForms>;

// One catalog's tables of one kind, by locale. The catalog's name serves the diagnostic of a
// failed lookup.
template <class Table>
struct CatalogLocaleMap {
    std::string_view catalog;
    std::unordered_map<AppLocale, const Table*> tables;
};

using SimpleLocaleMap = CatalogLocaleMap<SimpleTable>;
using PluralLocaleMap = CatalogLocaleMap<PluralTable>;

// The key's text in the locale with its placeholders filled. The generated catalogs hold every key
// in every locale, so a missing locale or key is a broken build: it prints
// "<catalog> <locale> <key>" to standard error and aborts, with no fallback.
std::string lookupCatalogText(const SimpleLocaleMap& localeMap, AppLocale locale,
                              std::string_view key, const ArgumentMap& arguments);

// The key's form for the count's category (under the forms' rule) in the locale, with its
// placeholders filled; the category follows the count, never the count text among the arguments.
// A missing locale, key or category aborts like lookupCatalogText.
std::string lookupPluralCatalogText(const PluralLocaleMap& localeMap, AppLocale locale,
                                    std::string_view key, std::int64_t count,
                                    const ArgumentMap& arguments);

// As the two lookups, for keys that come from outside the generated accessors: none where the
// locale, the key or the count's form is missing.
std::optional<std::string> findCatalogText(const SimpleLocaleMap& localeMap, AppLocale locale,
                                           std::string_view key, const ArgumentMap& arguments);
std::optional<std::string> findPluralCatalogText(const PluralLocaleMap& localeMap, AppLocale locale,
                                                 std::string_view key, std::int64_t count,
                                                 const ArgumentMap& arguments);

// What fills a counted key's count placeholder: the caller's count text when given (an empty one
// too), else the count's number text.
std::string pluralCountText(std::int64_t count, std::optional<std::string_view> countText);

}  // namespace quorla::l10n
