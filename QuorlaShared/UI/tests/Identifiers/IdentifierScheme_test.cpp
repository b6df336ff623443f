/*
 * Checks the rules by which identifiers are put together: percent-encoding of a component, and the
 * fixed suffixes that small identifier sets append to a base. The sets are also compared and
 * hashed, so that two built from the same base count as equal. The last test joins the rules to
 * the catalogue: it recovers a base from an expected text, builds the set again and compares its
 * values with the catalogue's constants.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UI/Identifiers/AppInputIdentifiers.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Identifiers/AppStateViewIdentifiers.h"
#include "UI/Identifiers/IdentifierEncoding.h"
#include "UI/Identifiers/TaskAvatarIdentifiers.h"
#include "UI/Identifiers/TaskRowIdentifiers.h"
#include "UI/testing/CatalogueChecks.h"
#include "UI/testing/IdentifierCatalogues.h"

namespace quorla::ui {
namespace {

// Encoding goes byte by byte and does not need valid UTF-8. "é" is the two bytes C3 A9 and gives
// two escapes, while "\xe3\x81", the start of an unfinished three-byte sequence, is still escaped.
// The hexadecimal digits are upper case.
TEST(IdentifierEncodingTest, KeepsTheUnreservedSetAndEscapesEveryOtherByte) {
    struct EncodingRow {
        std::string component;
        std::string expected;
    };
    // The percent sign is itself escaped, so "a%b" becomes "a%25b" and cannot be mistaken for text
    // that was already encoded. The last row passes its length of 3, since a string built from the
    // literal alone would end at the zero byte and hold just "a".
    const std::vector<EncodingRow> rows = {
        {" ", "%20"},
        {"é", "%C3%A9"},
        {"/", "%2F"},
        {"-_.!~*'()aZ9", "-_.!~*'()aZ9"},
        {"", ""},
        {"a%b", "a%25b"},
        {"\xff\xfe", "%FF%FE"},
        {"\xe3\x81", "%E3%81"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const EncodingRow& row : rows) {
        // The expected text labels the row, because some components hold bytes that do not print
        // well.
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(encodeIdentifierComponent(row.component), row.expected);
    }
}

TEST(DerivedIdentifiersTest, EachSetAppendsItsSuffixesToTheBase) {
    const AppInputIdentifiers input("app-shell-support-email");
    EXPECT_EQ(input.input(), "app-shell-support-email");
    EXPECT_EQ(input.field(), "app-shell-support-email-field");
    EXPECT_EQ(input.counter(), "app-shell-support-email-counter");
    EXPECT_EQ(input.error(), "app-shell-support-email-error");
    EXPECT_EQ(input.helper(), "app-shell-support-email-helper");
    // An empty base is not rejected; what remains is the suffix with its leading hyphen.
    EXPECT_EQ(AppInputIdentifiers("").error(), "-error");

    const TaskRowIdentifiers row("r");
    // The assignee part takes an argument and appends it unencoded, so "u 1" keeps its space in
    // "r-assignee-u 1".
    const std::vector<std::string> parts = {
        row.pin(),        row.completion(), row.meta(),          row.due(),
        row.recurrence(), row.memo(),       row.comments(),      row.attachments(),
        row.subtask(),    row.assignees(),  row.assignee("u 1"),
    };
    EXPECT_EQ(parts,
              (std::vector<std::string>{"r-pin", "r-completion", "r-meta", "r-due", "r-recurrence",
                                        "r-memo", "r-comments", "r-attachments", "r-subtask",
                                        "r-assignees", "r-assignee-u 1"}));

    const TaskAvatarIdentifiers avatar("a");
    EXPECT_EQ(avatar.image(), "a-image");
    EXPECT_EQ(avatar.icon(), "a-icon");
    EXPECT_EQ(avatar.text(), "a-text");
}

TEST(DerivedIdentifiersTest, AStateViewSetHoldsAllEightValuesAndComparesByThem) {
    const AppStateViewIdentifiers empty("app-shell-search-empty");
    // The root is the base unchanged; the other seven values add a suffix to it.
    EXPECT_EQ(empty.root, "app-shell-search-empty");
    EXPECT_EQ(empty.indicator, "app-shell-search-empty-indicator");
    EXPECT_EQ(empty.icon, "app-shell-search-empty-icon");
    EXPECT_EQ(empty.title, "app-shell-search-empty-title");
    EXPECT_EQ(empty.message, "app-shell-search-empty-message");
    EXPECT_EQ(empty.actions, "app-shell-search-empty-actions");
    EXPECT_EQ(empty.primaryAction, "app-shell-search-empty-primary-action");
    EXPECT_EQ(empty.secondaryAction, "app-shell-search-empty-secondary-action");
    // Ties the derived value to the separately declared constant, so that neither can drift from
    // the other.
    EXPECT_EQ(empty.secondaryAction, AppShellIdentifiers::StateView::searchEmptySecondaryAction);

    const AppStateViewIdentifiers same("app-shell-search-empty");
    const AppStateViewIdentifiers other("app-shell-search-state");
    EXPECT_EQ(empty, same);
    // Equal sets must have equal hashes, or an unordered container would miss a key that compares
    // equal.
    EXPECT_EQ(std::hash<AppStateViewIdentifiers>{}(empty),
              std::hash<AppStateViewIdentifiers>{}(same));
    EXPECT_NE(empty, other);
    // Unequal hashes are not promised for unequal values in general; this pins them for these two
    // bases.
    EXPECT_NE(std::hash<AppStateViewIdentifiers>{}(empty),
              std::hash<AppStateViewIdentifiers>{}(other));
    EXPECT_EQ(TaskRowIdentifiers("x"), TaskRowIdentifiers("x"));
    EXPECT_NE(TaskAvatarIdentifiers("x"), TaskAvatarIdentifiers("y"));
    EXPECT_EQ(std::hash<AppInputIdentifiers>{}(AppInputIdentifiers("x")),
              std::hash<AppInputIdentifiers>{}(AppInputIdentifiers("x")));
}

TEST(DerivedIdentifiersTest, EveryStateViewConstantIsTheSetOfItsBase) {
    const auto entries = testing::stateViewCatalogueEntries();
    // 63 entries are nine bases with seven derived values apiece. The assertion is fatal because
    // the loop below reads seven entries from each start, and a count that is no multiple of seven
    // would take it past the end.
    ASSERT_EQ(entries.size(), 63U);
    testing::expectCatalogueHoldsItsTexts(entries);
    // Seven consecutive entries per base, in the set's member order.
    for (std::size_t first = 0; first < entries.size(); first += 7) {
        const std::string indicator(entries[first].expected);
        // "-indicator" has ten characters, so cutting ten from the end leaves the base:
        // "app-shell-search-empty-indicator" gives "app-shell-search-empty". This relies on the
        // indicator being the first entry of its group.
        const AppStateViewIdentifiers set(indicator.substr(0, indicator.size() - 10));
        // This order must match the catalogue's, since the values are compared by position. The
        // root is absent because the catalogue groups do not include it.
        const std::vector<std::string> fromSet = {
            set.indicator, set.icon,          set.title,          set.message,
            set.actions,   set.primaryAction, set.secondaryAction};
        for (std::size_t part = 0; part < 7; ++part) {
            EXPECT_EQ(entries[first + part].constant, fromSet[part]);
        }
    }
}

}  // namespace
}  // namespace quorla::ui
