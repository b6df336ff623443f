/*
 * Pins down what messagesEqual and hashMessage treat as the same value. Messages are built through
 * setters or parsed from raw bytes, then compared in pairs. Where two messages are expected to be
 * equal though built or encoded differently, their hashes are compared too, because equal values
 * with unequal hashes would break hashed containers.
 */
#include "RPCContract/MessageEquality.h"

#include <gtest/gtest.h>

#include <limits>

#include "WireBytes.h"
#include "taskapp/v1/ai.pb.h"
#include "taskapp/v1/recurrence.pb.h"
#include "taskapp/v1/task_mutations.pb.h"
#include "taskapp/v1/uploads.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::fromHex;
namespace v1 = taskapp::v1;

v1::TaskRecurrenceRule ruleWithDays(double days) {
    v1::TaskRecurrenceRule rule;
    rule.mutable_scheduled_daily()->set_every(2);
    rule.mutable_recurrence_due()->set_days_after_appearance(days);
    return rule;
}

TEST(MessageEqualityTest, NegativeZeroEqualsZeroAndHashesAlikeThoughEncodedDifferently) {
    // The two zeros differ only in the sign bit, which is enough to change the encoding. Comparing
    // serialized bytes would therefore report a difference that numeric comparison does not see.
    const auto negative = ruleWithDays(-0.0);
    const auto positive = ruleWithDays(0.0);

    EXPECT_NE(negative.SerializeAsString(), positive.SerializeAsString());
    EXPECT_TRUE(messagesEqual(negative, positive));
    EXPECT_EQ(hashMessage(negative), hashMessage(positive));
}

TEST(MessageEqualityTest, NaNEqualsNothing) {
    const auto nan = ruleWithDays(std::numeric_limits<double>::quiet_NaN());

    // The same object is on both sides, so a shortcut that returns true for identical addresses
    // would fail here.
    EXPECT_FALSE(messagesEqual(nan, nan));
}

TEST(MessageEqualityTest, PresenceIsPartOfTheValue) {
    v1::CreateTaskCommand withoutNote;
    v1::CreateTaskCommand withEmptyNote;
    // Setting an optional field to its default still marks it as present, so an empty note differs
    // from no note.
    withEmptyNote.set_note("");
    v1::TaskMutation withoutWorkspace;
    v1::TaskMutation withEmptyWorkspace;
    // Calling the mutable accessor is enough to make the submessage present, even though nothing
    // is set in it.
    withEmptyWorkspace.mutable_workspace_id();

    EXPECT_FALSE(messagesEqual(withoutNote, withEmptyNote));
    EXPECT_FALSE(messagesEqual(withoutWorkspace, withEmptyWorkspace));
    EXPECT_TRUE(messagesEqual(withEmptyWorkspace, withEmptyWorkspace));
}

TEST(MessageEqualityTest, OneofsCompareTheirMemberNotOnlyItsValue) {
    v1::TaskCandidateDue date;
    // Both members hold empty messages, so only which member is selected tells the two apart.
    date.mutable_date();
    v1::TaskCandidateDue dateTime;
    dateTime.mutable_date_time();
    v1::TaskCandidateDue none;

    EXPECT_FALSE(messagesEqual(date, dateTime));
    EXPECT_FALSE(messagesEqual(date, none));
    EXPECT_TRUE(messagesEqual(none, v1::TaskCandidateDue{}));
}

TEST(MessageEqualityTest, UnknownFieldsCountAsTheirBytes) {
    v1::TaskMutation first;
    v1::TaskMutation second;
    v1::TaskMutation other;
    // 0A 01 61 is field 1 with "a", and 4A 01 78 is field 9 with "x", which this message type does
    // not know. The third message differs only in that last byte, 79 for "y".
    ASSERT_TRUE(first.ParseFromString(fromHex("0A 01 61 4A 01 78")));
    ASSERT_TRUE(second.ParseFromString(fromHex("0A 01 61 4A 01 78")));
    ASSERT_TRUE(other.ParseFromString(fromHex("0A 01 61 4A 01 79")));
    v1::TaskMutation known;
    known.set_local_operation_id("a");

    EXPECT_TRUE(messagesEqual(first, second));
    EXPECT_EQ(hashMessage(first), hashMessage(second));
    EXPECT_FALSE(messagesEqual(first, other));
    // The known field agrees, so the unknown bytes alone must make these unequal.
    EXPECT_FALSE(messagesEqual(first, known));
}

TEST(MessageEqualityTest, UnrecognisedEnumNumbersCompareByNumber) {
    v1::RejectedMutation eleven;
    eleven.set_reason(static_cast<v1::MutationRejectionReason>(11));
    v1::RejectedMutation alsoEleven;
    // 08 0B is field 1 with the number 11, so the parsed message must match the one built by the
    // cast.
    ASSERT_TRUE(alsoEleven.ParseFromString(fromHex("08 0B")));
    v1::RejectedMutation twentyEight;
    twentyEight.set_reason(static_cast<v1::MutationRejectionReason>(28));

    EXPECT_TRUE(messagesEqual(eleven, alsoEleven));
    EXPECT_EQ(hashMessage(eleven), hashMessage(alsoEleven));
    EXPECT_FALSE(messagesEqual(eleven, twentyEight));
}

TEST(MessageEqualityTest, ListsCompareInOrder) {
    v1::ScheduledWeeklyRecurrence mondayFirst;
    mondayFirst.add_iso_weekdays(1);
    mondayFirst.add_iso_weekdays(3);
    v1::ScheduledWeeklyRecurrence wednesdayFirst;
    wednesdayFirst.add_iso_weekdays(3);
    wednesdayFirst.add_iso_weekdays(1);

    EXPECT_FALSE(messagesEqual(mondayFirst, wednesdayFirst));
}

TEST(MessageEqualityTest, MessagesOfDifferentTypesDifferEvenWithTheSameBytes) {
    v1::AttachmentFileSizeLimitExceeded fileSize;
    fileSize.set_limit_bytes(5);
    v1::AttachmentWorkspaceStorageLimitExceeded storage;
    storage.set_used_bytes(5);

    // Both messages put 5 under the same field number, so their bytes agree and only the type
    // separates them.
    EXPECT_EQ(fileSize.SerializeAsString(), storage.SerializeAsString());
    EXPECT_FALSE(messagesEqual(fileSize, storage));
}

TEST(MessageEqualityTest, NestedDifferencesAreFound) {
    v1::PushTaskMutationsRequest lhs;
    lhs.add_mutations()->mutable_set_task_pinned()->set_pinned(true);
    auto rhs = lhs;

    EXPECT_TRUE(messagesEqual(lhs, rhs));
    EXPECT_EQ(hashMessage(lhs), hashMessage(rhs));

    // The copy is independent of the original, so changing a flag two levels down affects one side
    // only.
    rhs.mutable_mutations(0)->mutable_set_task_pinned()->set_pinned(false);

    EXPECT_FALSE(messagesEqual(lhs, rhs));
}

}  // namespace
}  // namespace quorla::rpc_contract
