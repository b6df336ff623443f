#include "Persistence/Rows/ProjectionRowDecoders.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RowDecoderChecks.h"
#include "RowFixtures.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;
using testing::FixtureColumn;
using testing::integerValue;
using testing::kCommentRow;
using testing::kListRow;
using testing::kMembershipRow;
using testing::kSubtaskRow;
using testing::kTaskAssigneeRow;
using testing::kTaskReminderRow;
using testing::kTaskRow;
using testing::kUserRow;
using testing::kWorkspaceRow;
using testing::textValue;
using testing::withColumn;

using RowDecodersTest = testing::RowDecoderTest;

TEST_F(RowDecodersTest, DecodeEveryColumnIntoItsField) {
    EXPECT_EQ(decodeTaskRow(plant("tasks", kTaskRow)), (local_db::TaskProjectionRecord{
                                                           .appearedAtNanoseconds = 1,
                                                           .appearedAtSeconds = 2,
                                                           .attachmentsJson = "[]",
                                                           .completedAtNanoseconds = 3,
                                                           .completedAtSeconds = 4,
                                                           .pinnedAtNanoseconds = 5,
                                                           .pinnedAtSeconds = 6,
                                                           .createdByUserId = "u-1",
                                                           .dueAtNanoseconds = 7,
                                                           .dueAtSeconds = 8,
                                                           .dueTimeZone = "Asia/Tokyo",
                                                           .id = "t-1",
                                                           .listId = "l-1",
                                                           .note = "Note",
                                                           .noteNormalized = "note",
                                                           .onboardingGuideKey = "welcome",
                                                           .onboardingGuideVersion = 9,
                                                           .orderKey = "a0",
                                                           .projectionVersion = 10,
                                                           .recurrenceDueJson = "{\"d\":1}",
                                                           .recurrenceJson = "{\"r\":1}",
                                                           .recurrenceEditedAtNanoseconds = 11,
                                                           .recurrenceEditedAtSeconds = 12,
                                                           .scheduleGeneration = 13,
                                                           .status = "OPEN",
                                                           .title = "Title",
                                                           .titleNormalized = "title",
                                                           .titleReadingJa = "たいとる",
                                                           .titleReadingJaNormalized = "たいとる",
                                                           .workspaceId = "w-1",
                                                       }));
    EXPECT_EQ(decodeSubtaskRow(plant("subtasks", kSubtaskRow)),
              (local_db::SubtaskProjectionRecord{.completed = true,
                                                 .id = "s-1",
                                                 .orderKey = "a0",
                                                 .projectionVersion = 1,
                                                 .taskId = "t-1",
                                                 .text = "Step",
                                                 .textNormalized = "step",
                                                 .textReadingJa = "すてっぷ",
                                                 .textReadingJaNormalized = "すてっぷ",
                                                 .workspaceId = "w-1"}));
    EXPECT_EQ(decodeMembershipRow(plant("memberships", kMembershipRow)),
              (local_db::MembershipProjectionRecord{.avatarByteSize = 100,
                                                    .avatarEmoji = "🙂",
                                                    .avatarHeight = 64,
                                                    .avatarKind = "IMAGE",
                                                    .avatarMimeType = "image/png",
                                                    .avatarObjectKey = "avatars/u-1",
                                                    .avatarVersion = 2,
                                                    .avatarWidth = 64,
                                                    .displayName = "Ann",
                                                    .joinedAtNanoseconds = 5,
                                                    .joinedAtSeconds = 1700000000,
                                                    .notificationMuted = false,
                                                    .notificationOverridesJson = "{}",
                                                    .projectionVersion = 1,
                                                    .role = "OWNER",
                                                    .userId = "u-1",
                                                    .workspaceId = "w-1"}));
    EXPECT_EQ(decodeWorkspaceRow(plant("workspaces", kWorkspaceRow)),
              (local_db::WorkspaceProjectionRecord{.id = "w-1",
                                                   .kind = "PERSONAL",
                                                   .name = "Home",
                                                   .compressAttachmentImages = true,
                                                   .projectionVersion = 1,
                                                   .attachmentBytesUsed = 4096,
                                                   .limitsJson = R"({"k":1})",
                                                   .aiExtractionUsageJson = domain::CanonicalText{
                                                       R"({"month":"2026-01","textMonthlyCount":3,)"
                                                       R"("imageMonthlyCount":0})"}}));
    EXPECT_EQ(decodeCommentRow(plant("comments", kCommentRow)),
              (local_db::CommentProjectionRecord{.authorUserId = "u-1",
                                                 .createdAtNanoseconds = 1,
                                                 .createdAtSeconds = 2,
                                                 .id = "c-1",
                                                 .projectionVersion = 1,
                                                 .taskId = "t-1",
                                                 .text = "Hello",
                                                 .updatedAtNanoseconds = 3,
                                                 .updatedAtSeconds = 4,
                                                 .workspaceId = "w-1"}));
    EXPECT_EQ(decodeTaskAssigneeRow(plant("task_assignees", kTaskAssigneeRow)),
              (local_db::TaskAssigneeProjectionRecord{
                  .projectionVersion = 1, .taskId = "t-1", .userId = "u-2", .workspaceId = "w-1"}));
    EXPECT_EQ(decodeTaskReminderRow(plant("task_reminders", kTaskReminderRow)),
              (local_db::TaskReminderProjectionRecord{.id = "r-1",
                                                      .offsetSecondsBeforeDue = 600,
                                                      .projectionVersion = 1,
                                                      .taskId = "t-1",
                                                      .workspaceId = "w-1"}));
    EXPECT_EQ(decodeListRow(plant("lists", kListRow)),
              (local_db::ListProjectionRecord{.id = "l-1",
                                              .name = "Inbox",
                                              .orderKey = "a0",
                                              .projectionVersion = 1,
                                              .workspaceId = "w-1"}));
    EXPECT_EQ(decodeUserRow(plant("users", kUserRow)),
              (local_db::UserProjectionRecord{
                  .id = "u-1", .personalWorkspaceId = "w-1", .projectionVersion = 1}));
}

TEST_F(RowDecodersTest, CheckEveryColumnInTableOrder) {
    const std::pair<const char*, std::function<void()>> tables[] = {
        {"tasks", [this] { expectEveryColumnCheckedInOrder("tasks", kTaskRow, decodeTaskRow); }},
        {"subtasks",
         [this] { expectEveryColumnCheckedInOrder("subtasks", kSubtaskRow, decodeSubtaskRow); }},
        {"memberships",
         [this] {
             expectEveryColumnCheckedInOrder("memberships", kMembershipRow, decodeMembershipRow);
         }},
        {"workspaces",
         [this] {
             expectEveryColumnCheckedInOrder("workspaces", kWorkspaceRow, decodeWorkspaceRow);
         }},
        {"comments",
         [this] { expectEveryColumnCheckedInOrder("comments", kCommentRow, decodeCommentRow); }},
        {"task_assignees",
         [this] {
             expectEveryColumnCheckedInOrder("task_assignees", kTaskAssigneeRow,
                                             decodeTaskAssigneeRow);
         }},
        {"task_reminders",
         [this] {
             expectEveryColumnCheckedInOrder("task_reminders", kTaskReminderRow,
                                             decodeTaskReminderRow);
         }},
        {"lists", [this] { expectEveryColumnCheckedInOrder("lists", kListRow, decodeListRow); }},
        {"users", [this] { expectEveryColumnCheckedInOrder("users", kUserRow, decodeUserRow); }},
    };
    for (const auto& [table, check] : tables) {
        SCOPED_TRACE(table);
        check();
    }
}

TEST_F(RowDecodersTest, RefuseAWholeRealWhereAnIntegerBelongs) {
    expectRefused(
        decodeTaskRow,
        plant("tasks", withColumn(kTaskRow, "projection_version", SQLiteValue::real(1.0))),
        "projection_version");
    expectRefused(decodeTaskRow,
                  plant("tasks", withColumn(kTaskRow, "due_at_seconds", SQLiteValue::real(8.0))),
                  "due_at_seconds");
    expectRefused(decodeTaskRow,
                  plant("tasks", withColumn(kTaskRow, "projection_version", textValue("10"))),
                  "projection_version");
    expectRefused(decodeListRow, plant("lists", withColumn(kListRow, "name", integerValue(5))),
                  "name");
}

TEST_F(RowDecodersTest, ReadFlagsOnlyFromZeroOrOne) {
    for (const std::int64_t stored : {0, 1}) {
        SCOPED_TRACE(stored);
        const auto row =
            plant("subtasks", withColumn(kSubtaskRow, "completed", integerValue(stored)));
        EXPECT_EQ(decodeSubtaskRow(row).completed, stored == 1);
    }
    expectRefused(decodeSubtaskRow,
                  plant("subtasks", withColumn(kSubtaskRow, "completed", integerValue(2))),
                  "completed");
    expectRefused(decodeMembershipRow,
                  plant("memberships",
                        withColumn(kMembershipRow, "notification_muted", SQLiteValue::real(1.0))),
                  "notification_muted");
}

TEST_F(RowDecodersTest, ReadNullOptionalsAsAbsent) {
    const auto row =
        plant("memberships", withColumn(kMembershipRow, "display_name", SQLiteValue::null()));

    EXPECT_EQ(decodeMembershipRow(row).displayName, std::nullopt);
}

}  // namespace
}  // namespace quorla::persistence
