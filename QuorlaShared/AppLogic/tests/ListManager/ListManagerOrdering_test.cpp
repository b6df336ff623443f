/*
 * Checks how lists are sorted, how a dragged row lands in a new place, and how list names and
 * counts are validated. Small helpers build lists and reduce results to their ids, so expected
 * orders read as plain strings. The logic is called through static functions with no shared state,
 * so the tests can run in any order. Table rows carry the input with the expected result, and an
 * empty optional means that no change or no error is expected.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AppLogic/ListManager/ListManagerLogic.h"
#include "AppLogic/ListManager/ListManagerReorderLogic.h"
#include "AppLogic/ListManager/ListManagerValidationLogic.h"

namespace quorla::app_logic {
namespace {

// Uses one text for both id and name and puts each list in the same workspace, so lists in a test
// differ only by that text and their order key.
domain::List orderedList(const std::string& id, const std::string& orderKey) {
    return domain::List{.id = domain::ListId{id},
                        .name = domain::ListName{id},
                        .orderKey = domain::OrderKey{orderKey},
                        .workspaceId = domain::WorkspaceId{"w-1"}};
}

std::vector<std::string> idsOf(const std::vector<domain::List>& lists) {
    std::vector<std::string> ids;
    for (const domain::List& list : lists) {
        ids.push_back(list.id.value);
    }
    return ids;
}

std::optional<std::string> idOf(const std::optional<domain::List>& list) {
    return list ? std::optional(list->id.value) : std::nullopt;
}

TEST(ListManagerLogicTest, OrdersByKeyThenIdentifier) {
    EXPECT_TRUE(ListManagerLogic::orderedLists({}).empty());
    EXPECT_EQ(idsOf(ListManagerLogic::orderedLists({orderedList("a", "P")})),
              std::vector<std::string>{"a"});
    // "A" sorts first, the two lists with key "P" tie and are settled by id (a before c), and "Pa"
    // comes after its own prefix "P".
    EXPECT_EQ(idsOf(ListManagerLogic::orderedLists({orderedList("d", "Pa"), orderedList("c", "P"),
                                                    orderedList("b", "A"), orderedList("a", "P")})),
              (std::vector<std::string>{"b", "a", "c", "d"}));
}

TEST(ListManagerReorderLogicTest, MovesOneRowIntoTheDropGap) {
    const std::vector<domain::List> lists{orderedList("A", "a"), orderedList("B", "b"),
                                          orderedList("C", "c")};
    // `to` is a gap counted before the row is taken out: three rows have gaps 0 to 3. Moving row 0
    // to gap 2 therefore gives B, A, C, with B and C as its neighbours.
    struct Case {
        std::set<std::ptrdiff_t> from;
        std::ptrdiff_t to;
        std::optional<std::vector<std::string>> order;
        std::optional<std::string> previous;
        std::optional<std::string> next;
    };
    // Gaps 0 and 1 both touch row 0, so dropping it there moves nothing. Gap 4 and row 3 lie
    // outside the list, and a selection of two rows or none is refused as well.
    const std::vector<Case> cases{
        {{0}, 2, std::vector<std::string>{"B", "A", "C"}, "B", "C"},
        {{0}, 3, std::vector<std::string>{"B", "C", "A"}, "C", std::nullopt},
        {{2}, 0, std::vector<std::string>{"C", "A", "B"}, std::nullopt, "A"},
        {{0}, 1, std::nullopt, std::nullopt, std::nullopt},
        {{0}, 0, std::nullopt, std::nullopt, std::nullopt},
        {{0}, 4, std::nullopt, std::nullopt, std::nullopt},
        {{3}, 0, std::nullopt, std::nullopt, std::nullopt},
        {{0, 1}, 3, std::nullopt, std::nullopt, std::nullopt},
        {{}, 3, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& row : cases) {
        // An empty set has no first element to dereference, so the trace prints -1 for it.
        SCOPED_TRACE(::testing::Message() << "from " << (row.from.empty() ? -1 : *row.from.begin())
                                          << " of " << row.from.size() << " to " << row.to);

        const auto change = ListManagerReorderLogic::move(lists, row.from, row.to);

        // Must be an ASSERT: with a mere EXPECT, a mismatch would go on to dereference an empty
        // `row.order`.
        ASSERT_EQ(change.has_value(), row.order.has_value());
        if (change) {
            EXPECT_EQ(idsOf(change->orderedLists), *row.order);
            // The moved list must equal the input row in full, so its order key still holds the
            // old value here.
            EXPECT_EQ(change->list, lists[static_cast<std::size_t>(*row.from.begin())]);
            EXPECT_EQ(idOf(change->previousList), row.previous);
            EXPECT_EQ(idOf(change->nextList), row.next);
        }
    }
}

TEST(ListManagerValidationLogicTest, CreateNeedsAScalarOutsideTheBlanks) {
    struct Case {
        const char* name;
        std::string text;
        bool busy;
        bool enabled;
    };
    // One scalar outside the blanks is enough to enable the action, unless it is busy. U+200B
    // counts as content although it shows nothing, while U+FEFF counts as blank.
    const std::vector<Case> cases{
        {"empty", "", false, false},
        {"spaces", "   ", false, false},
        {"ideographic space", "\u3000", false, false},
        {"byte order mark", "\uFEFF", false, false},
        {"lone line break", "\n", false, false},
        {"mixed blanks", "\t\u00A0\u2000\u200A\u2028\u2029\u202F\u205F\u1680", false, false},
        {"zero-width space", "\u200B", false, true},
        {"letter", "a", false, true},
        {"letter while busy", "a", true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ListManagerValidationLogic::createActionEnabled(row.text, row.busy), row.enabled);
    }
}

TEST(ListManagerValidationLogicTest, MapsNameCodesExactlyAndCountsTheLimit) {
    EXPECT_EQ(ListManagerValidationLogic::nameError("LIST_NAME_REQUIRED"),
              ListManagerNameError::required);
    EXPECT_EQ(ListManagerValidationLogic::nameError("LIST_NAME_TOO_LONG"),
              ListManagerNameError::tooLong);
    // Codes are matched with their case, so the lower-case spelling maps to no error.
    EXPECT_EQ(ListManagerValidationLogic::nameError("list_name_too_long"), std::nullopt);
    // The limit counts as reached at 100 itself, and stays reached above it.
    EXPECT_FALSE(ListManagerValidationLogic::hasReachedListLimit(99));
    EXPECT_TRUE(ListManagerValidationLogic::hasReachedListLimit(100));
    EXPECT_TRUE(ListManagerValidationLogic::hasReachedListLimit(101));
}

}  // namespace
}  // namespace quorla::app_logic
