/*
 * Checks how a support request and its diagnostics become a protobuf message, and how a server
 * answer or a thrown error becomes a client result. Two constant fixtures supply a filled
 * submission and filled diagnostics; tests that need another value change a copy, so the fixtures
 * stay the same between tests. Encoding is checked field by field, then case by case for the
 * enums, then at the numeric edges of the unsigned wire fields. The later tests feed ready-made
 * responses and exception pointers to the decoding side and compare the resulting error, down to
 * the feedback key shown for it. No network call takes part: the messages and failures are built
 * in memory.
 */
#include "AppLogic/Support/SupportRequestRPCLogic.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Config/ClientMetadataField.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "AppLogic/Support/SupportRequestControllerState.h"
#include "taskapp/v1/support.pb.h"

namespace quorla::app_logic {
namespace {

namespace v1 = taskapp::v1;
using ClientError = SupportRequestClientError;

// The counts run from 2 to 7 without repeats, so two counts swapped during encoding would show up
// as a mismatch. The database size is above 4294967295 on purpose: cut to 32 bits it would arrive
// as 705032704.
const SupportRequestDiagnostics kDiagnostics{
    .generatedAt = "2023-11-14T22:13:20.123Z",
    .workspaces = {{.workspaceId = "w1",
                    .name = "Home",
                    .role = domain::MembershipRole::member,
                    .memberCount = 2,
                    .openTaskCount = 3,
                    .completedTaskCount = 4,
                    .listCount = 5,
                    .reminderCount = 6,
                    .isCurrent = true}},
    .notificationPermission = SupportRequestNotificationPermission::denied,
    .pushTokenRegistered = true,
    .lastSyncedAt = "2023-11-14T22:00:00.000Z",
    .pendingMutationCount = 7,
    .lastSyncError = "offline",
    .localDBSizeBytes = 5000000000,
};

// The kind differs from the one an untouched draft has, which is feedback, so an encoder that
// skipped it would be noticed. The mixed-case operation id shows that the id is passed on without
// any change of case.
const SupportRequestSubmission kSubmission{
    .draft = {.kind = SupportRequestKind::problem,
              .message = "It broke",
              .replyToEmail = "a@b.c",
              .source = SupportRequestSource::legacyMigration,
              .contextReference = "migration-1"},
    .operationId = "op-Id-1",
};

TEST(SupportRequestRPCLogicTest, RequestCarriesTheSubmissionAndItsDiagnostics) {
    const auto request = SupportRequestRPCLogic::request(kSubmission, kDiagnostics);

    EXPECT_EQ(request.operation_id(), "op-Id-1");
    EXPECT_EQ(request.kind(), v1::SUPPORT_REQUEST_KIND_PROBLEM);
    EXPECT_EQ(request.source(), v1::SUPPORT_REQUEST_SOURCE_LEGACY_MIGRATION);
    EXPECT_EQ(request.message(), "It broke");
    EXPECT_EQ(request.reply_to_email(), "a@b.c");
    EXPECT_EQ(request.context_reference(), "migration-1");
    const auto& diagnostics = request.diagnostics();
    EXPECT_EQ(diagnostics.generated_at(), "2023-11-14T22:13:20.123Z");
    EXPECT_EQ(diagnostics.notification_permission(),
              v1::SUPPORT_REQUEST_NOTIFICATION_PERMISSION_DENIED);
    EXPECT_TRUE(diagnostics.push_token_registered());
    EXPECT_EQ(diagnostics.last_synced_at(), "2023-11-14T22:00:00.000Z");
    EXPECT_EQ(diagnostics.pending_mutation_count(), 7u);
    EXPECT_EQ(diagnostics.last_sync_error(), "offline");
    EXPECT_EQ(diagnostics.local_db_size_bytes(), 5000000000u);
    // A fatal assertion, because reading workspaces(0) below requires that the repeated field has
    // an element.
    ASSERT_EQ(diagnostics.workspaces_size(), 1);
    const auto& summary = diagnostics.workspaces(0);
    EXPECT_EQ(summary.workspace_id(), "w1");
    EXPECT_EQ(summary.name(), "Home");
    // The role travels as its raw text and not as a protobuf enum, hence the comparison with a
    // string.
    EXPECT_EQ(summary.role(), "MEMBER");
    EXPECT_EQ(summary.member_count(), 2u);
    EXPECT_EQ(summary.open_task_count(), 3u);
    EXPECT_EQ(summary.completed_task_count(), 4u);
    EXPECT_EQ(summary.list_count(), 5u);
    EXPECT_EQ(summary.reminder_count(), 6u);
    EXPECT_TRUE(summary.is_current());
}

// An optional text that is missing has to stay missing on the wire, which is different from being
// sent as an empty string. The has_ accessors can tell the two apart, whereas the plain getters
// return an empty string for both.
TEST(SupportRequestRPCLogicTest, AbsentTextsStayUnsetAndDiagnosticsAreAlwaysSet) {
    const SupportRequestSubmission bare{.draft = {.message = "hi"}, .operationId = "op"};

    // The empty braces pass default diagnostics: no workspaces, no sync time and no sync error.
    const auto request = SupportRequestRPCLogic::request(bare, {});

    EXPECT_FALSE(request.has_reply_to_email());
    EXPECT_FALSE(request.has_context_reference());
    // The submessage is marked present even when its content is all defaults, so the receiver can
    // tell empty diagnostics from none.
    EXPECT_TRUE(request.has_diagnostics());
    EXPECT_FALSE(request.diagnostics().has_last_synced_at());
    EXPECT_FALSE(request.diagnostics().has_last_sync_error());
    // These last two checks fix the defaults of the shared types: an untouched permission goes out
    // as not determined and an untouched kind as feedback.
    EXPECT_EQ(request.diagnostics().notification_permission(),
              v1::SUPPORT_REQUEST_NOTIFICATION_PERMISSION_NOT_DETERMINED);
    EXPECT_EQ(request.kind(), v1::SUPPORT_REQUEST_KIND_FEEDBACK);
}

// The contract names each wire value after the raw value of the case it carries, upper-cased
// behind the enum's prefix: "settings" goes as SUPPORT_REQUEST_SOURCE_SETTINGS.
std::string upperCased(std::string_view text) {
    std::string upper(text);
    // The lambda takes an unsigned char because std::toupper has undefined behaviour for negative
    // values, which a plain char may hold. Text that is already upper case comes out unchanged.
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper;
}

// Sends every case of `Enum` through `wireName` (the contract's name of the value the request
// carries) and expects `prefix` and the case's upper-cased raw value.
template <class Enum, class WireName>
void expectEveryCaseNamed(std::string_view prefix, WireName wireName) {
    // Walking the enum's own list of cases means that a case added there is checked here without
    // touching the test.
    for (const auto value : domain::allCases<Enum>()) {
        SCOPED_TRACE(domain::toRawValue(value));
        // For SupportRequestKind::problem the raw value is PROBLEM, so the expected name is
        // SUPPORT_REQUEST_KIND_PROBLEM. Comparing names and not numbers catches a case that is
        // mapped to its neighbour.
        EXPECT_EQ(wireName(value), std::string(prefix) + upperCased(domain::toRawValue(value)));
    }
}

TEST(SupportRequestRPCLogicTest, EveryEnumCaseGoesAsTheWireValueOfItsName) {
    expectEveryCaseNamed<SupportRequestKind>("SUPPORT_REQUEST_KIND_", [](auto kind) {
        // Works on a copy, since the fixture is const and shared; the other fields stay filled, so
        // just the kind varies.
        SupportRequestSubmission submission = kSubmission;
        submission.draft.kind = kind;
        return v1::SupportRequestKind_Name(
            SupportRequestRPCLogic::request(submission, kDiagnostics).kind());
    });
    expectEveryCaseNamed<SupportRequestSource>("SUPPORT_REQUEST_SOURCE_", [](auto source) {
        SupportRequestSubmission submission = kSubmission;
        submission.draft.source = source;
        return v1::SupportRequestSource_Name(
            SupportRequestRPCLogic::request(submission, kDiagnostics).source());
    });
    // The permission is part of the diagnostics and not of the draft, so here the diagnostics are
    // copied and the submission is passed as it is.
    expectEveryCaseNamed<SupportRequestNotificationPermission>(
        "SUPPORT_REQUEST_NOTIFICATION_PERMISSION_", [](auto permission) {
            SupportRequestDiagnostics diagnostics = kDiagnostics;
            diagnostics.notificationPermission = permission;
            return v1::SupportRequestNotificationPermission_Name(
                SupportRequestRPCLogic::request(kSubmission, diagnostics)
                    .diagnostics()
                    .notification_permission());
        });
}

// Counts are signed 64-bit in the app and unsigned 32-bit on the wire. Values outside the target
// range must stop at its nearest end and not wrap round.
TEST(SupportRequestRPCLogicTest, CountsAreClampedIntoTheirUnsigned32BitFields) {
    struct Case {
        std::int64_t count;
        std::uint32_t sent;
    };
    // A plain cast would turn -1 into 4294967295 and 4294967296 into 0; clamping gives 0 and
    // 4294967295. The largest 64-bit value would look right even after a plain cast, because its
    // low 32 bits are all ones, so the row just above the limit is the one that tells the two
    // apart.
    const std::vector<Case> cases = {
        {0, 0},
        {-1, 0},
        {4294967295, 4294967295u},
        {4294967296, 4294967295u},
        {std::numeric_limits<std::int64_t>::max(), 4294967295u},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.count);
        SupportRequestDiagnostics diagnostics = kDiagnostics;
        diagnostics.pendingMutationCount = each.count;
        // A reference into the local copy; with a plain auto the edits below would be lost. Index
        // 0 exists because the fixture holds one workspace.
        auto& summary = diagnostics.workspaces[0];
        summary.memberCount = summary.openTaskCount = summary.completedTaskCount =
            summary.listCount = summary.reminderCount = each.count;

        // Keeps a copy of the diagnostics. The getter returns a reference into the temporary
        // request, which is gone at the end of this statement, so binding a reference here would
        // leave it dangling.
        const auto sent = SupportRequestRPCLogic::request(kSubmission, diagnostics).diagnostics();

        EXPECT_EQ(sent.pending_mutation_count(), each.sent);
        const auto& sentSummary = sent.workspaces(0);
        for (const auto count : {sentSummary.member_count(), sentSummary.open_task_count(),
                                 sentSummary.completed_task_count(), sentSummary.list_count(),
                                 sentSummary.reminder_count()}) {
            EXPECT_EQ(count, each.sent);
        }
    }
}

// The decoder looks at which result is present and nothing more. A response with no result counts
// as an unexpected failure and not as success.
TEST(SupportRequestRPCLogicTest, ResponseReadsOnlyWhichResultCame) {
    v1::SubmitSupportRequestResponse none;
    v1::SubmitSupportRequestResponse submitted;
    // Calling the mutable accessor is enough to mark the submessage as present, although none of
    // its fields is set.
    submitted.mutable_submitted();
    v1::SubmitSupportRequestResponse rejected;
    // The text does not appear in the expected result: a rejection is reported as a notice that
    // has already been handled, whatever its message says.
    rejected.mutable_rejected()->set_message("Try later");

    EXPECT_EQ(SupportRequestRPCLogic::response(none),
              SupportRequestClientResult::failure(ClientError::unexpected));
    EXPECT_EQ(SupportRequestRPCLogic::response(submitted), SupportRequestClientResult::success());
    EXPECT_EQ(SupportRequestRPCLogic::response(rejected),
              SupportRequestClientResult::failure(ClientError::rpcNoticeHandled));
}

TEST(SupportRequestRPCLogicTest, FailuresMapByKindAndStatus) {
    // Wraps a service failure in an exception pointer, so that the only thing that differs between
    // these cases is the status code, which may be absent.
    const auto unavailableWith = [](std::optional<RPCStatusCode> code) {
        return std::make_exception_ptr(RPCFailure(RPCFailure::ServiceUnavailable{
            .underlying = nullptr, .statusCode = code, .details = {}}));
    };
    struct Case {
        std::string name;
        // Holding the failure as an exception pointer keeps its concrete type, which the mapping
        // depends on, and lets unrelated exception types share one table.
        std::exception_ptr error;
        ClientError expected;
    };
    // Not const, because the loop below appends a row per status code. The last fixed row passes a
    // null pointer: the mapping has to answer it with unexpected, and it cannot simply rethrow it,
    // as std::rethrow_exception requires a non-null pointer.
    std::vector<Case> cases = {
        {"client metadata",
         std::make_exception_ptr(ClientMetadataError(ClientMetadataField::appVersion)),
         ClientError::configuration},
        {"authentication rejected",
         std::make_exception_ptr(RPCFailure(RPCFailure::AuthenticationRejected{})),
         ClientError::unauthenticated},
        {"offline", std::make_exception_ptr(RPCFailure(RPCFailure::Offline{})),
         ClientError::network},
        {"invalid request", std::make_exception_ptr(RPCFailure(RPCFailure::InvalidRequest{})),
         ClientError::unexpected},
        {"client update required",
         std::make_exception_ptr(RPCFailure(RPCFailure::ClientUpdateRequired{"2.0", "https://x"})),
         ClientError::unexpected},
        {"service unavailable without status", unavailableWith(std::nullopt),
         ClientError::unexpected},
        {"another error", std::make_exception_ptr(std::runtime_error("boom")),
         ClientError::unexpected},
        {"no error", nullptr, ClientError::unexpected},
    };
    for (const auto code : kAllRPCStatusCodes) {
        // Four codes mean that a later attempt may succeed and map to unavailable. The remaining
        // codes map to unexpected, the same answer as a service failure that has no code.
        const bool transient = code == RPCStatusCode::deadlineExceeded ||
                               code == RPCStatusCode::resourceExhausted ||
                               code == RPCStatusCode::aborted || code == RPCStatusCode::unavailable;
        cases.push_back(
            {"service unavailable with status " + std::to_string(static_cast<int>(code)),
             unavailableWith(code),
             transient ? ClientError::unavailable : ClientError::unexpected});
    }
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(SupportRequestRPCLogic::failure(each.error), each.expected);
    }
}

TEST(SupportRequestClientErrorTest, FeedbackKeysAndRawValues) {
    struct Case {
        ClientError error;
        std::string_view rawValue;
        // Empty for rpcNoticeHandled, so that no second message is shown for a failure the user
        // has already been told about.
        std::optional<std::string_view> feedbackKey;
    };
    const std::vector<Case> cases = {
        {ClientError::rpcNoticeHandled, "RPC_NOTICE_HANDLED", std::nullopt},
        {ClientError::configuration, "CONFIGURATION", "failedConfiguration"},
        {ClientError::network, "NETWORK", "failedNetwork"},
        {ClientError::unauthenticated, "UNAUTHENTICATED", "failedUnauthenticated"},
        {ClientError::unavailable, "UNAVAILABLE", "failedUnavailable"},
        {ClientError::unexpected, "UNEXPECTED", "failedUnexpected"},
    };
    // Ties the table to the enum: adding an error case fails here until a row with its raw value
    // and feedback key is added.
    ASSERT_EQ(cases.size(), domain::allCases<ClientError>().size());
    for (const auto& each : cases) {
        SCOPED_TRACE(each.rawValue);
        EXPECT_EQ(domain::toRawValue(each.error), each.rawValue);
        EXPECT_EQ(feedbackKey(each.error), each.feedbackKey);
        // The controller state has to give the same key as the free function, including no key at
        // all for a handled notice.
        EXPECT_EQ(SupportRequestControllerState::failed(each.error).feedbackKey(),
                  each.feedbackKey);
    }
}

}  // namespace
}  // namespace quorla::app_logic
