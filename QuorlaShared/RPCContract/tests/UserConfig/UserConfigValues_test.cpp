/*
 * Checks the mapping between the app's names for configuration values and the numbers sent for
 * them, in both directions, including numbers and names that have no counterpart.
 */
#include "RPCContract/UserConfig/UserConfigValues.h"

#include <gtest/gtest.h>

#include "WireBytes.h"
#include "taskapp/v1/user_config.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// 28 is field 5 as a varint and 07 its value. Comparing two booleans catches both a wrong number
// for immediately and another visibility that is also sent as 7.
TEST(UserConfigValuesTest, OnlyImmediatelyIsSentAsSeven) {
    for (const auto visibility : domain::kAllCompletedTaskVisibilities) {
        SCOPED_TRACE(std::string(domain::toRawValue(visibility)));
        v1::UserConfigInput config;
        config.set_completed_task_visibility(rpcValue(visibility));
        const bool isImmediately = visibility == domain::CompletedTaskVisibility::immediately;

        EXPECT_EQ(testing::toHex(config.SerializeAsString()) == "28 07", isImmediately);
        EXPECT_EQ(readCompletedTaskVisibility(rpcValue(visibility)), visibility);
    }
    // Two values swapped in both directions would survive the round trip above, so these are
    // pinned to their constants.
    EXPECT_EQ(rpcValue(domain::CompletedTaskVisibility::day1), v1::COMPLETED_TASK_VISIBILITY_DAY1);
    EXPECT_EQ(rpcValue(domain::CompletedTaskVisibility::never),
              v1::COMPLETED_TASK_VISIBILITY_NEVER);
}

TEST(UserConfigValuesTest, ReadsAnUnlistedVisibilityAsThreeDaysAndUnspecifiedAsNone) {
    EXPECT_EQ(readCompletedTaskVisibility(static_cast<v1::CompletedTaskVisibility>(9)),
              domain::CompletedTaskVisibility::day3);
    EXPECT_EQ(readCompletedTaskVisibility(static_cast<v1::CompletedTaskVisibility>(-3)),
              domain::CompletedTaskVisibility::day3);
    EXPECT_EQ(readCompletedTaskVisibility(v1::COMPLETED_TASK_VISIBILITY_UNSPECIFIED), std::nullopt);
}

// Names become numbers in the order given, not sorted: recurrence is 08 and comes third, before
// description, 03. The hidden items follow as field 2, comments before dueDate.
TEST(UserConfigValuesTest, MapsRowItemsByName) {
    const TaskRowDisplayNames layout{.order = {"assignee", "dueDate", "recurrence", "description",
                                               "subtask", "comments", "attachments"},
                                     .hiddenItems = {"comments", "dueDate"}};

    const auto input = makeTaskRowDisplayConfigInput(layout);

    EXPECT_EQ(testing::toHex(input.SerializeAsString()), "0A 07 01 02 08 03 07 05 06 12 02 05 02");
    EXPECT_EQ(readTaskRowDisplayNames(input), layout);
}

// Of 0, 3, 4, 1 and 9, just 3 and 1 have names, and they keep their order. Writing drops names it
// does not know, and the match is case-sensitive: Assignee with a capital is not assignee.
TEST(UserConfigValuesTest, ReadingDropsUnspecifiedAndUnlistedItems) {
    v1::TaskRowDisplayConfigInput input;
    for (const int number : {0, 3, 4, 1, 9}) {
        input.add_order(static_cast<v1::TaskRowDisplayItem>(number));
    }
    input.add_hidden_items(static_cast<v1::TaskRowDisplayItem>(4));

    EXPECT_EQ(readTaskRowDisplayNames(input),
              (TaskRowDisplayNames{.order = {"description", "assignee"}, .hiddenItems = {}}));
    EXPECT_EQ(makeTaskRowDisplayConfigInput({.order = {"Assignee", "note"}, .hiddenItems = {}})
                  .order_size(),
              0);
}

}  // namespace
}  // namespace quorla::rpc_contract
