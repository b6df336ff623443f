#include "L10n/Runtime/CatalogBuildState.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace quorla::l10n {

namespace {

using TableId = std::tuple<std::string, CatalogTableKind, AppLocale>;

// Written a few times per catalog, at its tables' first use, so a lock costs nothing that counts.
struct BuildCounts {
    std::mutex mutex;
    std::map<TableId, int, std::less<>> counts;
};

BuildCounts& buildCounts() {
    static BuildCounts counts;
    return counts;
}

}  // namespace

void recordCatalogTableBuilt(std::string_view catalog, CatalogTableKind kind, AppLocale locale) {
    BuildCounts& state = buildCounts();
    const std::scoped_lock lock(state.mutex);
    ++state.counts[TableId(catalog, kind, locale)];
}

int catalogTableBuildCount(std::string_view catalog, CatalogTableKind kind, AppLocale locale) {
    BuildCounts& state = buildCounts();
    const std::scoped_lock lock(state.mutex);
    const auto found = state.counts.find(TableId(catalog, kind, locale));
    return found == state.counts.end() ? 0 : found->second;
}

}  // namespace quorla::l10n
