/*
 * Pins the task list's identifiers: the constants through the shared catalogue check, the builders
 * through tables of built and expected strings. The builders fall into two groups, and each has
 * its own test: those that percent-encode their argument and those that append it as it is. Moving
 * a builder from one group to the other changes its output as soon as an argument holds a space or
 * a slash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Identifiers/TaskListIdentifiers.h"
#include "UI/testing/CatalogueChecks.h"
#include "UI/testing/IdentifierCatalogues.h"

namespace quorla::ui {
namespace {

namespace task_list = TaskListIdentifiers;

TEST(TaskListIdentifiersTest, EveryConstantHoldsItsText) {
    testing::expectCatalogueHoldsItsTexts(testing::taskListCatalogueEntries());
}

TEST(TaskListIdentifiersTest, RowAndChoiceBuildersEncodeTheIdentifierButNeverTheSuffix) {
    struct BuilderRow {
        std::string built;
        std::string expected;
    };
    // The swipeable and delete identifiers extend the row's own text: "x y" is encoded to "x%20y"
    // and the suffix follows unencoded. An empty list identifier is accepted and leaves the prefix
    // with its trailing hyphen.
    const std::vector<BuilderRow> rows = {
        {task_list::taskRow("a-1"), "app-shell-task-row-a-1"},
        {task_list::taskRow("a/b c"), "app-shell-task-row-a%2Fb%20c"},
        {task_list::listRow("l 1"), "app-shell-list-row-l%201"},
        {task_list::workspaceChoice("w/1"), "app-shell-workspace-choice-w%2F1"},
        {task_list::swipeable("x y"), "app-shell-task-row-x%20y-swipeable"},
        {task_list::deleteAction("x y"), "app-shell-task-row-x%20y-delete"},
        {task_list::composerListChoice(""), "app-shell-task-list-create-title-list-"},
        {task_list::composerListChoice("é"), "app-shell-task-list-create-title-list-%C3%A9"},
        {task_list::composerAssignee("u 1"), "app-shell-task-list-create-title-assignees-u%201"},
    };
    for (const BuilderRow& row : rows) {
        EXPECT_EQ(row.built, row.expected);
    }
}

TEST(TaskListIdentifiersTest, SectionMenuErrorAndDueBuildersAppendUnencoded) {
    struct BuilderRow {
        std::string built;
        std::string expected;
    };
    // A menu key may carry its own structure, so "list:L 2" keeps both colon and space. The error
    // builder takes a complete identifier as its base and adds "-error"; encoding would turn the
    // slash in "base/x" into "%2F" and break the link to the field's identifier.
    const std::vector<BuilderRow> rows = {
        {task_list::section("a b"), "app-shell-task-list-tasks-a b"},
        {task_list::menuItem("a b"), "app-shell-task-list-tasks-menu-a b"},
        {task_list::menuItem("list:L 2"), "app-shell-task-list-tasks-menu-list:L 2"},
        {task_list::composerError("base/x"), "base/x-error"},
        {task_list::composerDueOption("next week"),
         "app-shell-task-list-create-title-due-next week"},
    };
    for (const BuilderRow& row : rows) {
        EXPECT_EQ(row.built, row.expected);
    }
}

}  // namespace
}  // namespace quorla::ui
