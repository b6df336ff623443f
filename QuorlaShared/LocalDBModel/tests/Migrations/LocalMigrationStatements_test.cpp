/*
 * Checks that splitLocalMigrationStatements cuts SQL at a literal marker, drops pieces that are
 * only white space and leaves the others byte for byte as they were.
 */
#include "LocalDBModel/Migrations/LocalMigrationStatements.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::local_db {
namespace {

TEST(LocalMigrationStatements, CutsAtTheMarkerKeepingStatementsUntrimmed) {
    struct Case {
        const char* name;
        std::string sql;
        std::vector<std::string> statements;
    };
    // White space decides only whether a piece is kept, and is not trimmed from it. Thus the
    // newline after a marker starts the next statement, while a lone newline at the end vanishes.
    // U+3000, U+00A0 and tab count as white space, but U+0085 does not. A dot in place of the
    // hyphen is no marker.
    const Case cases[] = {
        {"no marker", "CREATE TABLE a (x);", {"CREATE TABLE a (x);"}},
        {"newlines stay with the next statement",
         "CREATE TABLE a (x);--> statement-breakpoint\n\nCREATE TABLE b (y);",
         {"CREATE TABLE a (x);", "\n\nCREATE TABLE b (y);"}},
        {"no empty last statement", "A;\n--> statement-breakpoint\n", {"A;\n"}},
        {"only spaces", "   ", {}},
        {"empty", "", {}},
        {"pieces of white space between markers",
         "--> statement-breakpoint\u3000\u00A0\t--> statement-breakpointB",
         {"B"}},
        {"U+0085 is a statement", "\u0085--> statement-breakpoint", {"\u0085"}},
        {"the marker is no pattern",
         "A --> statement.breakpoint B",
         {"A --> statement.breakpoint B"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(splitLocalMigrationStatements(testCase.sql), testCase.statements);
    }
}

}  // namespace
}  // namespace quorla::local_db
