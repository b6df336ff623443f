// Every member of the identifier catalogues with the text it must hold, one table per catalogue,
// for the catalogues' own tests and for the QML singleton's maps.
#pragma once

#include <span>
#include <string_view>

namespace quorla::ui::testing {

struct CatalogueEntry {
    std::string_view member;
    std::string_view constant;
    std::string_view expected;
};

std::span<const CatalogueEntry> aiExtractionCatalogueEntries();
std::span<const CatalogueEntry> appShellCatalogueEntries();
std::span<const CatalogueEntry> stateViewCatalogueEntries();
std::span<const CatalogueEntry> taskListCatalogueEntries();
std::span<const CatalogueEntry> iosOnlyCatalogueEntries();
std::span<const CatalogueEntry> legacyMigrationCatalogueEntries();
std::span<const CatalogueEntry> shareTaskCatalogueEntries();

}  // namespace quorla::ui::testing
