/*
 * Builds the hash tables of a catalog from constant arrays. Both builders insert entry by entry,
 * treat a refused insertion as a repeated key and abort, and record the finished table through
 * recordCatalogTableBuilt as their last step. The tables keep views of keys and texts, so the
 * character data must outlive them.
 */
#include "L10n/Runtime/CatalogTables.h"

#include <cstdio>
#include <cstdlib>

#include "L10n/Runtime/CatalogBuildState.h"

namespace quorla::l10n {

namespace {

// The last argument names what was repeated: the word "key", or the name of a plural category such
// as "few".
[[noreturn]] void abortRepeated(std::string_view catalog, AppLocale locale, std::string_view key,
                                std::string_view what) {
    const std::string_view localeName = domain::toRawValue(locale);
    std::fprintf(stderr, "%.*s %.*s %.*s: %.*s given twice\n", static_cast<int>(catalog.size()),
                 catalog.data(), static_cast<int>(localeName.size()), localeName.data(),
                 static_cast<int>(key.size()), key.data(), static_cast<int>(what.size()),
                 what.data());
    std::abort();
}

}  // namespace

SimpleTable buildSimpleTable(std::string_view catalog, AppLocale locale,
                             std::span<const CatalogEntry> entries) {
    SimpleTable table;
    table.reserve(entries.size());
    for (const CatalogEntry& entry : entries) {
        // emplace leaves an existing entry alone and returns false, so without this check the
        // second text would be dropped silently.
        if (!table.emplace(entry.key, entry.text).second) {
            abortRepeated(catalog, locale, entry.key, "key");
        }
    }
    recordCatalogTableBuilt(catalog, CatalogTableKind::simple, locale);
    return table;
}

PluralTable buildPluralTable(std::string_view catalog, AppLocale locale,
                             std::span<const PluralEntry> entries) {
    PluralTable table;
    table.reserve(entries.size());
    for (const PluralEntry& entry : entries) {
        // The entry's forms are copied into a map per key; the span is not kept, only the views of
        // the texts.
        InnerPluralMap forms;
        forms.reserve(entry.forms.size());
        for (const PluralForm& form : entry.forms) {
            if (!forms.emplace(form.category, form.text).second) {
                abortRepeated(catalog, locale, entry.key, pluralCategoryName(form.category));
            }
        }
        if (!table.emplace(entry.key, PluralForms{entry.rule, std::move(forms)}).second) {
            abortRepeated(catalog, locale, entry.key, "key");
        }
    }
    // Reached only when every key and category went in, so an aborted build is never counted.
    recordCatalogTableBuilt(catalog, CatalogTableKind::plural, locale);
    return table;
}

}  // namespace quorla::l10n
