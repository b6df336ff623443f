/*
 * Checks profile and notification updates, centred on the operation id that each request carries.
 * A profile change is held as a pending record with its id; saving the same change again reuses
 * that id, and the answer decides whether the record is kept for another try. Notification changes
 * have no such record and get a new id for each request built. Randomness is passed in as a
 * function, so the tests can predict the generated ids exactly.
 */
#include "RPCContract/Sharing/MembershipUpdates.h"

#include <gtest/gtest.h>

#include "Sharing/SharingTestText.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;
using testing::parseHex;
using testing::readText;
using testing::requestText;
using testing::toHex;

// The value is captured by copy, so the returned function stays valid after this call ends.
UuidRandomness constantBytes(std::uint8_t value) {
    return [value] {
        UuidRandomBytes bytes;
        bytes.fill(value);
        return bytes;
    };
}

// The id made from sixteen FF bytes. Two of them are partly overwritten by the UUID version and
// variant bits: the seventh becomes 4F and the ninth BF.
const std::string kOnesId = "ffffffff-ffff-4fff-bfff-ffffffffffff";
// Must stay below kOnesId: objects at namespace scope in one file are initialized in order of
// definition, and this one reads the other.
const std::string kOnesIdHex = toHex(kOnesId);

TEST(MembershipUpdatesTest, ResavingTheSameChangeKeepsItsOperationId) {
    const ProfileChoice kept = KeptAvatarProfileChoice{"Al"};
    const PendingProfileUpdate pending{
        .workspaceId = {"w1"}, .choice = kept, .operationId = "pending-id"};
    // The id is reused when both the workspace and the choice equal the pending ones. The second
    // row builds its own KeptAvatarProfileChoice to show that the comparison is by value.
    // "pending-id" could not come from the generator, so a reused id is easy to tell from a new
    // one.
    const struct {
        const char* name;
        std::optional<PendingProfileUpdate> pending;
        domain::WorkspaceId workspaceId;
        ProfileChoice choice;
        std::string operationId;
    } cases[] = {
        {"nothing pending", std::nullopt, {"w1"}, kept, kOnesId},
        {"same change", pending, {"w1"}, KeptAvatarProfileChoice{"Al"}, "pending-id"},
        {"other workspace", pending, {"w2"}, kept, kOnesId},
        {"other value", pending, {"w1"}, KeptAvatarProfileChoice{"Bo"}, kOnesId},
        {"other source",
         pending,
         {"w1"},
         CopiedProfileChoice{.from = {"w2"}, .displayName = {}},
         kOnesId},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);

        const auto update =
            pendingProfileUpdate(row.pending, row.workspaceId, row.choice, constantBytes(0xFF));

        // The whole record is compared, so a new id must also come with the new workspace and
        // choice, not those of the old record.
        EXPECT_EQ(update, (PendingProfileUpdate{.workspaceId = row.workspaceId,
                                                .choice = row.choice,
                                                .operationId = row.operationId}));
    }
}

TEST(MembershipUpdatesTest, KeepsAPendingChangeOnlyAfterFailuresWorthRetrying) {
    // Kept after an unreadable answer, including a rejection with reason 0, and after reasons 2
    // and 9. Dropped after success and after the other reasons tried, among them 99 (hex 63), so
    // an unfamiliar reason does not keep the change pending.
    const std::pair<const char*, bool> cases[] = {
        {"0A 00", false},       {"", true},
        {"12 00", true},        {"12 02 08 02", true},
        {"12 02 08 09", true},  {"12 02 08 01", false},
        {"12 02 08 03", false}, {"12 02 08 04", false},
        {"12 02 08 0B", false}, {"12 02 08 63", false},
    };
    for (const auto& [answer, keeps] : cases) {
        SCOPED_TRACE(answer);

        EXPECT_EQ(keepsPendingProfileUpdate(readUpdateMembershipProfileResponse(
                      parseHex<v1::UpdateMembershipProfileResponse>(answer))),
                  keeps);
    }
    // With no answer to judge, the change stays pending, and saving it again sends the same
    // operation id.
    EXPECT_TRUE(keepsPendingProfileUpdate(std::nullopt));
}

TEST(MembershipUpdatesTest, ProfileRequestCarriesThePendingChange) {
    const auto request = [](ProfileChoice choice) {
        return requestText(makeUpdateMembershipProfileRequest(
            {.workspaceId = {"w1"}, .choice = std::move(choice), .operationId = kOnesId}));
    };

    // 12 24 is the operation id as 36 characters of text, not 16 raw bytes. 1A 06 is the profile
    // source, which holds the kept avatar form 1A 04 with the name "Al".
    EXPECT_EQ(request(KeptAvatarProfileChoice{"Al"}),
              "0A 04 0A 02 77 31 12 24 " + kOnesIdHex + " 1A 06 1A 04 0A 02 41 6C");
    EXPECT_EQ(request(KeptAvatarProfileChoice{""}), "BLANK_DISPLAY_NAME");
    EXPECT_EQ(request(CopiedProfileChoice{.from = {"w2"}, .displayName = "Bo"}),
              "RENAMED_COPY_NOT_ALLOWED");
}

TEST(MembershipUpdatesTest, ReadsTheProfileAnswer) {
    const std::pair<const char*, const char*> cases[] = {
        {"0A 00", "ok"},
        {"0A 02 08 01", "ok"},
        {"", "INVALID_RESPONSE"},
        {"12 00", "INVALID_RESPONSE"},
        {"12 05 08 09 12 01 6D", "rejected 9: m"},
        {"12 02 08 63", "rejected 99: "},
    };
    for (const auto& [answer, result] : cases) {
        SCOPED_TRACE(answer);

        EXPECT_EQ(readText<v1::UpdateMembershipProfileResponse>(
                      answer, readUpdateMembershipProfileResponse),
                  result);
    }
}

TEST(MembershipUpdatesTest, NotificationChangeWritesOneSettingUnderANewId) {
    const std::string prefix = "0A 04 0A 02 77 31 12 24 " + kOnesIdHex + " ";
    // Muting writes its value even when false, as 18 00, so turning it off differs from not
    // mentioning it. A kind change needs no such byte: 22 02 08 01 names key 1, and the missing
    // field 2 reads as false. Unknown keys are refused, with the same exact matching of case as in
    // the key lookup.
    const std::pair<NotificationSettingChange, std::string> cases[] = {
        {MuteChange{false}, prefix + "18 00"},
        {MuteChange{true}, prefix + "18 01"},
        {NotificationKindChange{"REMINDER_DUE", false}, prefix + "22 02 08 01"},
        {NotificationKindChange{"TASK_CREATED", true}, prefix + "22 04 08 04 10 01"},
        {NotificationKindChange{"WORKSPACE_MEMBER_JOINED", true}, prefix + "22 04 08 05 10 01"},
        {NotificationKindChange{"UNSPECIFIED", true}, "UNKNOWN_NOTIFICATION_KEY"},
        {NotificationKindChange{"task_created", true}, "UNKNOWN_NOTIFICATION_KEY"},
    };
    for (const auto& [change, request] : cases) {
        SCOPED_TRACE(request);

        EXPECT_EQ(requestText(makeUpdateMembershipNotificationSettingsRequest({"w1"}, change,
                                                                              constantBytes(0xFF))),
                  request);
    }
    // Other random bytes must give another id, which shows that the id comes from the function
    // passed in. Even from all zeros, the version digit 4 and the variant digit 8 are set.
    const auto other = makeUpdateMembershipNotificationSettingsRequest({"w1"}, MuteChange{true},
                                                                       constantBytes(0x00));
    // Stops the test here on a refusal, since the next line dereferences the result.
    ASSERT_TRUE(other);
    EXPECT_EQ(other->operation_id(), "00000000-0000-4000-8000-000000000000");
}

TEST(MembershipUpdatesTest, NotificationAnswerKeepsWhateverItHolds) {
    // No reader is involved; the message itself must return the same bytes. Protobuf keeps field
    // numbers it does not know and writes them back, so this holds whether both fields are
    // declared or neither is.
    const std::string bytes = testing::fromHex("08 01 12 01 6D");

    v1::UpdateMembershipNotificationSettingsResponse response;

    ASSERT_TRUE(response.ParseFromString(bytes));
    EXPECT_EQ(response.SerializeAsString(), bytes);
}

}  // namespace
}  // namespace quorla::rpc_contract
