/*
 * Pins down how search text is normalized and how a query is made literal for SQL LIKE. The first
 * tests compare folded output with fixed expectations, then hold ASCII input to the result the
 * same characters give beside a non-ASCII letter. The later tests check the escaped pattern as a
 * string, then run it through a real in-memory SQLite database, so the escaping and the ESCAPE
 * clause are shown to agree.
 */
#include "LocalDBModel/Search/LocalTaskSearchText.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace quorla::local_db {
namespace {

struct FoldingCase {
    const char* name;
    std::string text;
    std::string folded;
};

TEST(LocalTaskSearchText, FoldsCaseWidthCompatibilityWhitespaceAndKatakana) {
    // Sigma depends on its neighbours: it becomes the final form after a letter when no letter
    // follows, so "ΑΣ." ends in "ς.", while a lone "Σ" or one before a letter gives "σ". Folding
    // can also lengthen text, as U+0130 turns into two code points.
    const FoldingCase cases[] = {
        {"full-width Latin with spaces", "  ＴＡＳＫ  ", "task"},
        {"half-width katakana", "ﾀｽｸ", "たすく"},
        {"full-width katakana", "タスク", "たすく"},
        {"vu moves, small wa-with-dakuten stays", "ヴヷ", "ゔヷ"},
        {"iteration marks move, prolonged sound mark stays", "ヽヾー", "ゝゞー"},
        {"final sigma at a word's end", "ΟΔΟΣ", "οδος"},
        {"lone sigma", "Σ", "σ"},
        {"sigma before a case-ignorable full stop", "ΑΣ.", "ας."},
        {"sigma before a letter", "ΣΑ", "σα"},
        {"dotted capital I keeps its dot", "\u0130", "i\u0307"},
        {"ligature", "ﬁle", "file"},
        // Compatibility decomposition turns an inner no-break space into a space.
        {"no-break space trimmed at the ends, kept inside", "\u00A0a\u00A0b\u00A0", "a b"},
        {"U+0085 is not trimmed", "\u0085a", "\u0085a"},
        {"white space only", " \t\u3000", ""},
        {"empty", "", ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(normalizeLocalTaskSearchText(testCase.text), testCase.folded);
    }
}

// A text of ASCII characters alone folds as it does beside a character that only the general
// folding reads ("\u00E9" folds to itself and is no white space): every ASCII character, white
// space and controls included, at both ends and inside.
TEST(LocalTaskSearchText, FoldsAsciiTextAsTheGeneralFoldingDoes) {
    std::string ascii;
    for (int byte = 0; byte < 0x80; ++byte) {
        ascii.push_back(static_cast<char>(byte));
    }
    const std::string accent = "\u00E9";
    // The explicit length 3 keeps the NUL and the B; built from the literal alone, the string
    // would stop after "A".
    const std::string texts[] = {ascii, " \tMiXeD Case\r\n", std::string("A\0B", 3), " \x0B\x0C "};
    for (const std::string& text : texts) {
        const std::string general = normalizeLocalTaskSearchText(accent + text + accent);
        // Both sizes are unsigned, so a result shorter than the two accents would wrap the
        // subtraction below to a huge count.
        ASSERT_GE(general.size(), 2 * accent.size());
        const std::string inner = general.substr(accent.size(), general.size() - 2 * accent.size());
        // The "x" at both ends shields leading and trailing white space from trimming, as the
        // accents do above, so only the folding of the inner text is compared.
        EXPECT_EQ(normalizeLocalTaskSearchText("x" + text + "x"), "x" + inner + "x");
    }
}

TEST(LocalTaskSearchText, EscapesLikeWildcards) {
    EXPECT_EQ(escapeLocalTaskSearchPattern("100%_off\\"), "100\\%\\_off\\\\");
    EXPECT_EQ(escapeLocalTaskSearchPattern("plain text"), "plain text");
    // Both characters get their own backslash: one backslash and a percent sign become three
    // backslashes and a percent sign.
    EXPECT_EQ(escapeLocalTaskSearchPattern("\\%"), "\\\\\\%");
}

// The escaped query matches itself literally under LIKE ... ESCAPE '\', and nothing that its
// wildcards would have matched.
TEST(LocalTaskSearchText, EscapedPatternMatchesLiterallyInSqlite) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(raw, sqlite3_close);
    const auto matches = [&](const std::string& text, const std::string& query) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(database.get(), "SELECT ? LIKE ? ESCAPE '\\'", -1, &statement,
                                     nullptr),
                  SQLITE_OK);
        // The outer percent signs stay unescaped, which makes this a "contains" search around the
        // literal query.
        const std::string pattern = "%" + escapeLocalTaskSearchPattern(query) + "%";
        sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, pattern.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
        const bool matched = sqlite3_column_int(statement, 0) == 1;
        // The column is read first because finalizing destroys the row, and sqlite3_close refuses
        // to close a connection that still has open statements.
        sqlite3_finalize(statement);
        return matched;
    };
    EXPECT_TRUE(matches("save 100%_off\\ today", "100%_off\\"));
    // Unescaped, the percent sign would take " and" and the underscore the next space, so this
    // text would match.
    EXPECT_FALSE(matches("save 100 and off", "100%_off"));
    EXPECT_FALSE(matches("a1b", "a_b"));
    EXPECT_TRUE(matches("a_b", "a_b"));
    EXPECT_FALSE(matches("a\\b", "a\\\\b"));
    EXPECT_TRUE(matches("a\\\\b", "a\\\\b"));
}

}  // namespace
}  // namespace quorla::local_db
