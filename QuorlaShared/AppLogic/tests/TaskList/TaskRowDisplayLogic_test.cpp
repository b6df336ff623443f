/*
 * Checks which items a task row shows and in what order. Stored names or typed items are first
 * turned into complete settings, an order plus a set of hidden items, and visibleItems then walks
 * that order and leaves out what is hidden or has no content. The tests follow the same two steps,
 * first the repair of the settings and then the filtering.
 */
#include "AppLogic/TaskList/TaskRowDisplayLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorla::app_logic {
namespace task_row_display_test {

using firestore::TaskRowDisplayItem;
using Item = TaskRowDisplayItem;

const std::vector<Item> kDefaultOrder{Item::assignee,    Item::dueDate, Item::recurrence,
                                      Item::description, Item::subtask, Item::comments,
                                      Item::attachments};

// The arguments stand for assignee, due, description, subtasks, comments, attachments and
// recurrence. Recurrence comes last here although it is third in the default order, so the
// positions must not be read off that order.
std::vector<Item> visibleWhenEverythingHasContent(const firestore::TaskRowDisplayConfig& settings) {
    return TaskRowDisplayLogic::visibleItems(settings, true, true, true, 1, 1, 1, true);
}

// Stored names may be unknown, repeated or missing, and the result must still hold each item
// exactly once.
TEST(TaskRowDisplayLogicTest, NormalisesStoredNamesIntoACompleteOrder) {
    const std::vector<std::string> damaged{"attachments", "unknown", "assignee"};
    const std::vector<std::string> commentsOnly{"comments"};
    const std::vector<std::string> hidden{"comments", "nothing", "assignee", "comments"};

    const auto repaired = TaskRowDisplayLogic::normalize(damaged, {});
    const auto fromOne = TaskRowDisplayLogic::normalize(commentsOnly, {});
    const auto withHidden = TaskRowDisplayLogic::normalize({}, hidden);

    // The two known names keep their stored order and end up at the first and last places. The
    // missing items stand at their default indexes, from dueDate at 1 to comments at 5.
    EXPECT_EQ(repaired.order(), (std::vector<Item>{Item::attachments, Item::dueDate,
                                                   Item::recurrence, Item::description,
                                                   Item::subtask, Item::comments, Item::assignee}));
    EXPECT_TRUE(repaired.hiddenItems().empty());
    // A single stored name does not move to the front: comments stays at index 5.
    EXPECT_EQ(fromOne.order(), kDefaultOrder);
    EXPECT_EQ(withHidden.order(), kDefaultOrder);
    // Hidden items come out in default order, not as given, with the unknown name dropped and the
    // repeated one kept once.
    EXPECT_EQ(withHidden.hiddenItems(), (std::vector<Item>{Item::assignee, Item::comments}));
    EXPECT_EQ(TaskRowDisplayLogic::defaultSettings().order(), kDefaultOrder);
    EXPECT_TRUE(TaskRowDisplayLogic::defaultSettings().hiddenItems().empty());
    EXPECT_EQ(TaskRowDisplayLogic::settings(std::vector{Item::comments}, {}).order(),
              kDefaultOrder);
}

TEST(TaskRowDisplayLogicTest, VisibleItemsFollowTheOrderAndSkipHiddenOnes) {
    const std::vector order{Item::attachments, Item::comments, Item::assignee};
    const std::vector hidden{Item::comments, Item::dueDate};
    const auto settings = TaskRowDisplayLogic::settings(order, hidden);

    // The completed order is attachments, dueDate, recurrence, description, subtask, comments,
    // assignee. Taking out the hidden dueDate and comments leaves these five.
    EXPECT_EQ(visibleWhenEverythingHasContent(settings),
              (std::vector<Item>{Item::attachments, Item::recurrence, Item::description,
                                 Item::subtask, Item::assignee}));
    EXPECT_EQ(visibleWhenEverythingHasContent(TaskRowDisplayLogic::defaultSettings()),
              kDefaultOrder);
}

TEST(TaskRowDisplayLogicTest, AnItemWithoutContentIsNotShown) {
    // The defaults mean "no content", so a row names only what it turns on. Designated
    // initializers must follow the order of declaration, which is why expected comes before the
    // flags.
    struct Case {
        const char* name;
        std::vector<Item> expected;
        bool assignee = false;
        bool due = false;
        bool description = false;
        std::int64_t subtasks = 0;
        std::int64_t comments = 0;
        std::int64_t attachments = 0;
        bool recurrence = false;
    };
    // A count shows its item from 1 upwards, and a negative count is treated like 0.
    const std::vector<Case> cases{
        {.name = "nothing", .expected = {}},
        {.name = "assignee", .expected = {Item::assignee}, .assignee = true},
        {.name = "due", .expected = {Item::dueDate}, .due = true},
        {.name = "description", .expected = {Item::description}, .description = true},
        {.name = "one subtask", .expected = {Item::subtask}, .subtasks = 1},
        {.name = "one comment", .expected = {Item::comments}, .comments = 1},
        {.name = "one attachment", .expected = {Item::attachments}, .attachments = 1},
        {.name = "recurrence", .expected = {Item::recurrence}, .recurrence = true},
        {.name = "negative counts",
         .expected = {},
         .subtasks = -1,
         .comments = -1,
         .attachments = -1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskRowDisplayLogic::visibleItems(
                      TaskRowDisplayLogic::defaultSettings(), row.assignee, row.due,
                      row.description, row.subtasks, row.comments, row.attachments, row.recurrence),
                  row.expected);
    }
}

}  // namespace task_row_display_test
}  // namespace quorla::app_logic
