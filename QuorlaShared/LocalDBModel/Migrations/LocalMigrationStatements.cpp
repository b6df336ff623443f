/*
 * Cuts the SQL by searching for the marker from left to right, passing each piece through one
 * filter.
 */
#include "LocalDBModel/Migrations/LocalMigrationStatements.h"

#include <cstddef>

#include "Domain/Text/NameText.h"
#include "Domain/Text/UnicodeText.h"

namespace quorla::local_db {

namespace {

bool isOnlyTrimmableWhitespace(std::string_view piece) {
    // nextScalar moves `offset` past the scalar it reads, which is what ends the loop.
    std::size_t offset = 0;
    while (offset < piece.size()) {
        if (!domain::isTrimmableWhitespace(domain::nextScalar(piece, offset))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> splitLocalMigrationStatements(std::string_view sql) {
    std::vector<std::string> statements;
    const auto keep = [&](std::string_view piece) {
        if (!isOnlyTrimmableWhitespace(piece)) {
            statements.emplace_back(piece);
        }
    };
    std::size_t start = 0;
    for (std::size_t marker = sql.find(kLocalMigrationStatementMarker);
         marker != std::string_view::npos;
         marker = sql.find(kLocalMigrationStatementMarker, start)) {
        // Two markers in a row give an empty piece here, which `keep` drops.
        keep(sql.substr(start, marker - start));
        start = marker + kLocalMigrationStatementMarker.size();
    }
    // No marker follows the last statement, so it is kept here; without any marker this is the
    // whole text.
    keep(sql.substr(start));
    return statements;
}

}  // namespace quorla::local_db
