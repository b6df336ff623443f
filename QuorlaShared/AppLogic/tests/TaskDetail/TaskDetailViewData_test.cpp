/*
 * Checks the values behind the task detail view: row identities built from identifiers, equality
 * that respects row order, and the rule for showing a task's creator.
 */
#include "AppLogic/TaskDetail/TaskDetailViewData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "AppLogic/TaskDetail/TaskDetailCreatorLogic.h"

namespace quorla::app_logic {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(TaskDetailViewDataTest, RowIdentityIsTheIdentifiersUtf8Bytes) {
    // "a" is 97 and "1" is 49 in UTF-8; the text and the completed flag add nothing to the
    // identity.
    EXPECT_EQ((TaskDetailSubtask{.id = "a1", .text = "x", .completed = true}.identity()),
              (Bytes{97, 49}));
    EXPECT_EQ((TaskDetailComment{.id = ""}.identity()), Bytes{});
    EXPECT_EQ((TaskDetailAttachment{.id = "\u00e9", .byteSize = 1}.identity()),
              (Bytes{0xC3, 0xA9}));
    // A changed display name must keep the identity, so the row stays the same row.
    EXPECT_EQ((TaskDetailAssigneeCandidate{.id = "a1"}.identity()),
              (TaskDetailAssigneeCandidate{.id = "a1", .displayName = "Ann"}.identity()));
}

TEST(TaskDetailViewDataTest, ValuesDifferByTheOrderOfTheirRows) {
    const TaskDetailComment first{.id = "c1", .authorLabel = "Ann", .text = "hi"};
    const TaskDetailComment second{.id = "c2", .authorLabel = "Bo", .text = "yo"};
    const TaskDetailViewData value{.id = "t1", .comments = {first, second}};
    TaskDetailViewData reordered = value;
    reordered.comments = {second, first};

    EXPECT_EQ(value, TaskDetailViewData(value));
    EXPECT_NE(value, reordered);
}

TEST(TaskDetailViewDataTest, ShowsTheCreatorUnlessTheIdentifierBeginsWithTheLocalPrefix) {
    struct Case {
        const char* id;
        bool expected;
    };
    // The whole prefix "lmt_" must stand at the very start in lower case. "lmt" lacks the
    // underscore and "xlmt_" has it too late, so both still show the creator.
    for (const Case& row : std::vector<Case>{
             {"lmt_x", false}, {"lmt_", false}, {"xlmt_", true}, {"LMT_x", true}, {"lmt", true}}) {
        SCOPED_TRACE(row.id);

        EXPECT_EQ(TaskDetailCreatorLogic::showsCreator(domain::TaskId{row.id}), row.expected);
    }
}

}  // namespace
}  // namespace quorla::app_logic
