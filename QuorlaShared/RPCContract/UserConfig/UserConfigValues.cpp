/*
 * Translates the completed-task visibility and the task row items between their domain form and
 * their wire form. Each has one constant table that serves both directions, so what is written and
 * what is read cannot drift apart. A lookup that misses never fails: it becomes UNSPECIFIED or the
 * default for the visibility, and leaves the entry out for a row item. A new enumerator therefore
 * needs its row here, or it is lost without an error.
 */
#include "RPCContract/UserConfig/UserConfigValues.h"

#include <array>
#include <string_view>
#include <utility>

#include "RPCContract/Common/PairTable.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// UNSPECIFIED has no row, so a lookup for it misses and the reader has to test for it separately.
constexpr auto kVisibilityWireValues =
    std::to_array<std::pair<domain::CompletedTaskVisibility, v1::CompletedTaskVisibility>>({
        {domain::CompletedTaskVisibility::immediately, v1::COMPLETED_TASK_VISIBILITY_IMMEDIATELY},
        {domain::CompletedTaskVisibility::day1, v1::COMPLETED_TASK_VISIBILITY_DAY1},
        {domain::CompletedTaskVisibility::day3, v1::COMPLETED_TASK_VISIBILITY_DAY3},
        {domain::CompletedTaskVisibility::day7, v1::COMPLETED_TASK_VISIBILITY_DAY7},
        {domain::CompletedTaskVisibility::day14, v1::COMPLETED_TASK_VISIBILITY_DAY14},
        {domain::CompletedTaskVisibility::day30, v1::COMPLETED_TASK_VISIBILITY_DAY30},
        {domain::CompletedTaskVisibility::never, v1::COMPLETED_TASK_VISIBILITY_NEVER},
    });

// The wire value stands first here, the reverse of the table above: firstOf turns a name into a
// number, and secondOf a number into a name.
constexpr auto kRowItemNames = std::to_array<std::pair<v1::TaskRowDisplayItem, std::string_view>>({
    {v1::TASK_ROW_DISPLAY_ITEM_ASSIGNEE, "assignee"},
    {v1::TASK_ROW_DISPLAY_ITEM_DUE_DATE, "dueDate"},
    {v1::TASK_ROW_DISPLAY_ITEM_RECURRENCE, "recurrence"},
    {v1::TASK_ROW_DISPLAY_ITEM_DESCRIPTION, "description"},
    {v1::TASK_ROW_DISPLAY_ITEM_SUBTASK, "subtask"},
    {v1::TASK_ROW_DISPLAY_ITEM_COMMENTS, "comments"},
    {v1::TASK_ROW_DISPLAY_ITEM_ATTACHMENTS, "attachments"},
});

// Adds behind whatever `items` already holds, keeping order and repeats: "dueDate", "other",
// "dueDate" adds DUE_DATE twice.
void appendRowItems(const std::vector<std::string>& names,
                    google::protobuf::RepeatedField<int>& items) {
    for (const auto& name : names) {
        if (const auto item = firstOf(kRowItemNames, std::string_view(name))) {
            items.Add(*item);
        }
    }
}

std::vector<std::string> rowItemNames(const google::protobuf::RepeatedField<int>& items) {
    std::vector<std::string> names;
    for (const int number : items) {
        // The field holds plain ints, so a number without an enumerator can turn up; after the
        // cast it finds no row and is skipped.
        if (const auto name =
                secondOf(kRowItemNames, static_cast<v1::TaskRowDisplayItem>(number))) {
            names.emplace_back(*name);
        }
    }
    return names;
}

}  // namespace

v1::CompletedTaskVisibility rpcValue(domain::CompletedTaskVisibility visibility) {
    return secondOf(kVisibilityWireValues, visibility)
        .value_or(v1::COMPLETED_TASK_VISIBILITY_UNSPECIFIED);
}

std::optional<domain::CompletedTaskVisibility> readCompletedTaskVisibility(
    v1::CompletedTaskVisibility visibility) {
    // Must come before the lookup: the table would miss UNSPECIFIED too, and value_or would then
    // pass off an unset value as the default setting.
    if (visibility == v1::COMPLETED_TASK_VISIBILITY_UNSPECIFIED) {
        return std::nullopt;
    }
    return firstOf(kVisibilityWireValues, visibility)
        .value_or(domain::defaultCompletedTaskVisibility);
}

v1::TaskRowDisplayConfigInput makeTaskRowDisplayConfigInput(const TaskRowDisplayNames& layout) {
    v1::TaskRowDisplayConfigInput input;
    appendRowItems(layout.order, *input.mutable_order());
    appendRowItems(layout.hiddenItems, *input.mutable_hidden_items());
    return input;
}

TaskRowDisplayNames readTaskRowDisplayNames(const v1::TaskRowDisplayConfigInput& input) {
    return {.order = rowItemNames(input.order()),
            .hiddenItems = rowItemNames(input.hidden_items())};
}

}  // namespace quorla::rpc_contract
