// Which catalog tables this process has built, and how often: tests read it to see that tables
// are built lazily, all seventeen of a kind at once, and once each.
#pragma once

#include <string_view>

#include "L10n/Runtime/AppLocale.h"

namespace quorla::l10n {

enum class CatalogTableKind { simple, plural };

// Called by the table builders; any thread.
void recordCatalogTableBuilt(std::string_view catalog, CatalogTableKind kind, AppLocale locale);

// How many times the catalog's table of that kind and locale has been built: 0 before its first
// use, 1 after.
int catalogTableBuildCount(std::string_view catalog, CatalogTableKind kind, AppLocale locale);

}  // namespace quorla::l10n
