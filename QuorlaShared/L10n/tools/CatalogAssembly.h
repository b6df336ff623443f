// A catalog checked across its locales and completed: every key in all seventeen locales, en-XA
// derived from en, provisional locales filled from en.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "L10n/Runtime/AppLocale.h"
#include "L10n/Runtime/L10nPluralCategory.h"
#include "L10n/tools/CatalogNames.h"
#include "L10n/tools/CatalogSource.h"

namespace quorla::l10n::catalog_compiler {

// One key and its accessor, from the en source.
struct CatalogKey {
    std::string key;
    KeyNames names;
    // The count placeholder of a counted key; empty for a simple one.
    std::string count;
    // The placeholder names of the en text (forms), the count included, in byte order.
    std::vector<std::string> parameters;

    [[nodiscard]] bool plural() const { return !count.empty(); }
};

// A counted key's forms in category order and the locale whose plural rule picks among them: the
// key's own locale, or en when the locale gave only some of its forms and all of en's stand in.
struct CompiledForms {
    AppLocale rule;
    std::vector<std::pair<L10nPluralCategory, std::string>> forms;

    bool operator==(const CompiledForms&) const = default;
};

struct CompiledLocale {
    std::map<std::string, std::string> simple;
    std::map<std::string, CompiledForms> plural;
};

struct CompiledCatalog {
    std::string name;
    // The namespace below quorla::l10n that holds the accessors: the name, unless the catalog's
    // keys are a group of another catalog's namespace (AppShellLocalMCP's are AppShell's).
    std::string accessorNamespace;
    // In byte order of the keys.
    std::vector<CatalogKey> keys;
    // In AppLocale order.
    std::array<CompiledLocale, allCases.size()> locales;
};

struct CatalogInput {
    std::string name;
    // Empty for the catalog's own name.
    std::string accessorNamespace;
    // One source per real locale (every AppLocale but enXA).
    std::vector<LocaleSource> sources;
    // Locales that may still lack keys: their missing texts are en's.
    std::set<AppLocale> provisional;
    // Build settings: each "@TOKEN@" in a text becomes its value.
    std::map<std::string, std::string> settings;
};

// The completed catalog, or none when `diagnostics` holds an error (those met while reading the
// sources included): a key missing (outside a
// provisional locale), extra or of the other kind in a locale; a counted key without exactly its
// locale's categories; a placeholder that is no parameter of the accessor or, but for the count,
// missing from a form; a simple text whose placeholders differ from en's; an unmatched "{"; a key
// that gives no accessor name or the accessor of another key; a provisional locale that lacks
// nothing. A counted key counts as translated only with every form of its locale; otherwise the
// whole key is en's, picked by en's rule. Notes say how many texts each provisional locale took
// from en, and how many of them were counted keys given only in part.
std::optional<CompiledCatalog> assembleCatalog(CatalogInput input, Diagnostics& diagnostics);

}  // namespace quorla::l10n::catalog_compiler
