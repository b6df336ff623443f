// Cutting a migration's SQL into its statements.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorla::local_db {

// Separates the statements of a migration's SQL.
inline constexpr std::string_view kLocalMigrationStatementMarker = "--> statement-breakpoint";

// Cuts `sql` at every occurrence of the marker (a plain substring, dropped) and returns the pieces
// in order, untrimmed, leaving out the empty ones and those made only of isTrimmableWhitespace
// scalars (so a piece of U+0085 alone is kept).
std::vector<std::string> splitLocalMigrationStatements(std::string_view sql);

}  // namespace quorla::local_db
