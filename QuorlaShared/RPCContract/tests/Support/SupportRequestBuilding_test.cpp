/*
 * Pins how a draft, an operation ID and a diagnostics snapshot become one submit request, and how
 * the server's response is read back. The helpers supply small valid inputs, and each test changes
 * only the fields it is about before calling makeSubmitSupportRequest. Diagnostics tests go
 * through that same builder and look only at the diagnostics inside the finished request. The last
 * test covers the other direction, from response message to success or failure.
 */
#include "RPCContract/Support/SupportRequestBuilding.h"

#include <gtest/gtest.h>

#include "taskapp/v1/support.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// The hex letters are lower case here, and the first test expects them in upper case in the
// request.
constexpr char kOperationId[] = "0f8fad5b-d9cb-469f-a165-70867728950e";

// The context reference is filled in whatever the source is, so a settings draft shows the builder
// dropping it and a legacy migration draft shows it being kept.
SupportRequestDraft feedbackDraft(v1::SupportRequestSource source) {
    return {.kind = v1::SUPPORT_REQUEST_KIND_FEEDBACK,
            .source = source,
            .message = "Hi",
            .replyToEmail = std::nullopt,
            .contextReference = "migration-7"};
}

// The diagnostics a settings feedback request carries for `snapshot`.
v1::SupportRequestDiagnostics sentDiagnostics(const SupportDiagnosticsSnapshot& snapshot) {
    return makeSubmitSupportRequest(kOperationId,
                                    feedbackDraft(v1::SUPPORT_REQUEST_SOURCE_SETTINGS), snapshot)
        .diagnostics();
}

// Only the time and the permission are set. The nanoseconds are not zero, so tests can see what
// happens to the fraction of a second.
SupportDiagnosticsSnapshot withoutAccount() {
    return {.generatedAt = {1'700'000'000, 987'654'321},
            .notificationPermission = v1::SUPPORT_REQUEST_NOTIFICATION_PERMISSION_AUTHORIZED};
}

TEST(SupportRequestBuildingTest, SendsTheDraftWithOptionalFieldsOnlyWhereTheyBelong) {
    auto draft = feedbackDraft(v1::SUPPORT_REQUEST_SOURCE_SETTINGS);
    // An empty reply address counts as no address: the request must leave the field unset, not
    // send an empty string.
    draft.replyToEmail = "";

    const auto request = makeSubmitSupportRequest(kOperationId, draft, withoutAccount());

    EXPECT_EQ(request.operation_id(), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(request.source(), v1::SUPPORT_REQUEST_SOURCE_SETTINGS);
    EXPECT_EQ(request.kind(), v1::SUPPORT_REQUEST_KIND_FEEDBACK);
    EXPECT_EQ(request.message(), "Hi");
    EXPECT_FALSE(request.has_reply_to_email());
    EXPECT_FALSE(request.has_context_reference());
    EXPECT_TRUE(request.has_diagnostics());
}

TEST(SupportRequestBuildingTest, LegacyMigrationCarriesItsContextReference) {
    auto draft = feedbackDraft(v1::SUPPORT_REQUEST_SOURCE_LEGACY_MIGRATION);
    draft.kind = v1::SUPPORT_REQUEST_KIND_PROBLEM;
    draft.replyToEmail = "me@example.com";

    const auto request = makeSubmitSupportRequest(kOperationId, draft, withoutAccount());

    EXPECT_EQ(request.reply_to_email(), "me@example.com");
    EXPECT_EQ(request.context_reference(), "migration-7");
    // Even for the source that does send a reference, an empty one leaves the field unset.
    draft.contextReference = "";
    EXPECT_FALSE(
        makeSubmitSupportRequest(kOperationId, draft, withoutAccount()).has_context_reference());
}

TEST(SupportRequestBuildingTest, DiagnosticsWithoutAccountHoldOnlyTimeAndPermission) {
    const auto diagnostics = sentDiagnostics(withoutAccount());

    v1::SupportRequestDiagnostics expected;
    // The generation time loses its fraction: 987'654'321 nanoseconds come out as .000. The last
    // sync time in the next test keeps its milliseconds, so the two fields are not formatted
    // alike.
    expected.set_generated_at("2023-11-14T22:13:20.000Z");
    expected.set_notification_permission(v1::SUPPORT_REQUEST_NOTIFICATION_PERMISSION_AUTHORIZED);
    // Comparing the serialized bytes also catches a field that was set without need, which
    // separate checks of the two expected fields would miss.
    EXPECT_EQ(diagnostics.SerializeAsString(), expected.SerializeAsString());
}

TEST(SupportRequestBuildingTest, DiagnosticsFitTheirFields) {
    // 2^32 is one more than an unsigned 32-bit count can hold. Larger counts must stop at
    // 4'294'967'295 instead of wrapping, since a plain cast would turn 2^32 into 0. The value
    // tooLarge - 1 is the largest that passes unchanged.
    const std::uint64_t tooLarge = std::uint64_t{1} << 32;
    auto snapshot = withoutAccount();
    snapshot.workspaces = {{.workspaceId = "ws",
                            .name = "Home",
                            .role = "OWNER",
                            .memberCount = 3,
                            .openTaskCount = tooLarge,
                            .completedTaskCount = tooLarge - 1,
                            .listCount = tooLarge * 5,
                            .reminderCount = 0,
                            .isCurrent = true}};
    snapshot.pushTokenRegistered = true;
    snapshot.lastSyncedAt = domain::Instant{1'700'000'000, 987'654'321};
    snapshot.pendingMutationCount = tooLarge;
    // This is 501 characters in 503 bytes, as each of the last two characters takes two bytes. The
    // expected text keeps 500 characters in 501 bytes, so the limit counts characters; a cut at
    // 500 bytes would split the first two-byte character.
    snapshot.lastSyncError = std::string(499, 'x') + "\xC3\xA9\xC3\xA9";
    snapshot.localDbSizeBytes = tooLarge * 3;

    const auto diagnostics = sentDiagnostics(snapshot);

    ASSERT_EQ(diagnostics.workspaces_size(), 1);
    const auto& summary = diagnostics.workspaces(0);
    EXPECT_EQ(summary.workspace_id(), "ws");
    EXPECT_EQ(summary.name(), "Home");
    EXPECT_EQ(summary.role(), "OWNER");
    EXPECT_EQ(summary.member_count(), 3u);
    EXPECT_EQ(summary.open_task_count(), 4'294'967'295u);
    EXPECT_EQ(summary.completed_task_count(), 4'294'967'295u);
    EXPECT_EQ(summary.list_count(), 4'294'967'295u);
    EXPECT_TRUE(summary.is_current());
    EXPECT_TRUE(diagnostics.push_token_registered());
    EXPECT_EQ(diagnostics.last_synced_at(), "2023-11-14T22:13:20.987Z");
    EXPECT_EQ(diagnostics.pending_mutation_count(), 4'294'967'295u);
    EXPECT_EQ(diagnostics.last_sync_error(), std::string(499, 'x') + "\xC3\xA9");
    // The database size is not clamped like the counts: three times 2^32 arrives whole.
    EXPECT_EQ(diagnostics.local_db_size_bytes(), tooLarge * 3);
}

TEST(SupportRequestBuildingTest, LeavesInstantsOutsideTheFourDigitYearsUnset) {
    auto snapshot = withoutAccount();
    // This is the first second of year 10000, and the sync time below is the last second before
    // year 1. Each lies one second outside the range that can be written with four year digits.
    snapshot.generatedAt = {253'402'300'800, 0};
    snapshot.lastSyncedAt = domain::Instant{-62'135'596'801, 0};
    snapshot.lastSyncError = "";

    const auto diagnostics = sentDiagnostics(snapshot);

    EXPECT_EQ(diagnostics.generated_at(), "");
    EXPECT_FALSE(diagnostics.has_last_synced_at());
    // An empty sync error is still sent as present, unlike an empty reply address or context
    // reference.
    EXPECT_TRUE(diagnostics.has_last_sync_error());
}

TEST(SupportRequestBuildingTest, SendsTheSyncErrorAsWellFormedText) {
    auto snapshot = withoutAccount();
    // The byte FF never occurs in valid UTF-8. It is replaced by U+FFFD, whose encoding is EF BF
    // BD, and the text on both sides of it survives.
    snapshot.lastSyncError = "OFF\xFFLINE";

    const auto diagnostics = sentDiagnostics(snapshot);

    EXPECT_EQ(diagnostics.last_sync_error(), "OFF\xEF\xBF\xBDLINE");
}

TEST(SupportRequestBuildingTest, ReadsTheResponse) {
    v1::SubmitSupportRequestResponse submitted;
    // Calling the mutable accessor is enough to mark this outcome as present, although nothing
    // inside it is set.
    submitted.mutable_submitted();
    v1::SubmitSupportRequestResponse rejected;
    // The reason number does not reach the caller, who sees only the rejected failure.
    rejected.mutable_rejected()->set_reason(static_cast<v1::SupportRequestRejectionReason>(3));

    EXPECT_TRUE(readSubmitSupportRequestResponse(submitted));
    EXPECT_EQ(readSubmitSupportRequestResponse(rejected),
              std::unexpected(SupportRequestFailure::rejected));
    EXPECT_EQ(readSubmitSupportRequestResponse(v1::SubmitSupportRequestResponse{}),
              std::unexpected(SupportRequestFailure::unexpected));
}

}  // namespace
}  // namespace quorla::rpc_contract
