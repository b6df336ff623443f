// The C++ files of a compiled catalog: its accessor header, the accessors and locale maps, and the
// constant arrays and table of each locale.
#pragma once

#include <string>
#include <vector>

#include "L10n/tools/CatalogAssembly.h"

namespace quorla::l10n::catalog_compiler {

struct GeneratedFile {
    // Relative to the generated include root: "L10n/Catalogs/<Catalog>/<file>".
    std::string path;
    std::string content;
};

// <Catalog>Catalog.h (the accessors, included by callers), <Catalog>CatalogTables.h (the tables,
// for the catalog's sources and tests), <Catalog>Catalog.cpp and one <Catalog>Catalog_<locale>.cpp
// per locale.
std::vector<GeneratedFile> writeCatalogCode(const CompiledCatalog& catalog);

}  // namespace quorla::l10n::catalog_compiler
