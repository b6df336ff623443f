// Building a catalog's tables from its generated constant arrays, and assembling them by locale.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "L10n/Runtime/CatalogLookup.h"

namespace quorla::l10n {

struct CatalogEntry {
    std::string_view key;
    std::string_view text;
};

struct PluralForm {
    L10nPluralCategory category;
    std::string_view text;
};

// A counted key and its forms, in category order, with the locale whose rule picks among them.
struct PluralEntry {
    std::string_view key;
    std::span<const PluralForm> forms;
    AppLocale rule;
};

// The table over the entries, sized for them exactly; the texts are referred to, not copied. A key
// given twice aborts (a fault of the generated data). Records the build (CatalogBuildState.h).
SimpleTable buildSimpleTable(std::string_view catalog, AppLocale locale,
                             std::span<const CatalogEntry> entries);

// As buildSimpleTable, for counted keys; a category given twice aborts too.
PluralTable buildPluralTable(std::string_view catalog, AppLocale locale,
                             std::span<const PluralEntry> entries);

// One function per locale, in AppLocale order, each returning its table (built on first use).
template <class Table>
using LocaleTableGetters = std::array<const Table& (*)(), allCases.size()>;

// Requests the seventeen tables in AppLocale order and maps each locale to its table.
template <class Table>
CatalogLocaleMap<Table> assembleLocaleMap(std::string_view catalog,
                                          const LocaleTableGetters<Table>& getters) {
    CatalogLocaleMap<Table> localeMap{catalog, {}};
    localeMap.tables.reserve(getters.size());
    for (std::size_t i = 0; i < getters.size(); ++i) {
        localeMap.tables.emplace(allCases[i], &getters[i]());
    }
    return localeMap;
}

}  // namespace quorla::l10n
