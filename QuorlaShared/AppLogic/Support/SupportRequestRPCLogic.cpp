/*
 * Translates between the support form's values and the protobuf messages of the submit call. On
 * the way out, `request` copies the draft, maps its enums through the tables below and lets
 * `fillDiagnostics` add the diagnostics, one workspace at a time. On the way back there are two
 * routes: `response` interprets an answer that arrived, and `failure` turns an exception from the
 * call into a form error. The functions share no mutable state, and the tables are compile-time
 * constants.
 */
#include "AppLogic/Support/SupportRequestRPCLogic.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <variant>

#include "AppLogic/Config/ClientMetadataField.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Domain/Core/RawValue.h"
#include "RPCContract/Common/PairTable.h"
#include "RPCContract/Support/SupportRequestResponse.h"
#include "taskapp/v1/support.pb.h"

namespace quorla::app_logic::SupportRequestRPCLogic {
namespace {

namespace v1 = taskapp::v1;

// `request` dereferences the lookup in this table without testing it, so each kind needs a row
// here. Add the row together with a new enumerator.
constexpr auto kKindWireValues =
    std::to_array<std::pair<SupportRequestKind, v1::SupportRequestKind>>({
        {SupportRequestKind::feedback, v1::SUPPORT_REQUEST_KIND_FEEDBACK},
        {SupportRequestKind::problem, v1::SUPPORT_REQUEST_KIND_PROBLEM},
    });

// Looked up in the same way as the kinds, so a new source needs its row before a draft can carry
// it.
constexpr auto kSourceWireValues =
    std::to_array<std::pair<SupportRequestSource, v1::SupportRequestSource>>({
        {SupportRequestSource::bootstrapError, v1::SUPPORT_REQUEST_SOURCE_BOOTSTRAP_ERROR},
        {SupportRequestSource::legacyMigration, v1::SUPPORT_REQUEST_SOURCE_LEGACY_MIGRATION},
        {SupportRequestSource::settings, v1::SUPPORT_REQUEST_SOURCE_SETTINGS},
        {SupportRequestSource::taskListError, v1::SUPPORT_REQUEST_SOURCE_TASK_LIST_ERROR},
    });

// Used by `fillDiagnostics`, which also dereferences the result directly; each permission state
// must have a row.
constexpr auto kPermissionWireValues = std::to_array<
    std::pair<SupportRequestNotificationPermission, v1::SupportRequestNotificationPermission>>({
    {SupportRequestNotificationPermission::notDetermined,
     v1::SUPPORT_REQUEST_NOTIFICATION_PERMISSION_NOT_DETERMINED},
    {SupportRequestNotificationPermission::denied,
     v1::SUPPORT_REQUEST_NOTIFICATION_PERMISSION_DENIED},
    {SupportRequestNotificationPermission::authorized,
     v1::SUPPORT_REQUEST_NOTIFICATION_PERMISSION_AUTHORIZED},
    {SupportRequestNotificationPermission::provisional,
     v1::SUPPORT_REQUEST_NOTIFICATION_PERMISSION_PROVISIONAL},
    {SupportRequestNotificationPermission::ephemeral,
     v1::SUPPORT_REQUEST_NOTIFICATION_PERMISSION_EPHEMERAL},
});

// A plain cast would wrap a count that does not fit the 32-bit field.
std::uint32_t clampedCount(std::int64_t count) {
    // Clamping happens in 64 bits, before the narrowing: -3 becomes 0 and 5000000000 becomes
    // 4294967295. Casting first would turn 4294967296 into 0.
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::uint32_t>::max()));
}

void fillWorkspaceSummary(const SupportRequestWorkspaceSummary& summary,
                          v1::SupportRequestWorkspaceSummary& message) {
    message.set_workspace_id(summary.workspaceId);
    message.set_name(summary.name);
    // The role travels as its raw text, not as a protobuf enum, so it has no table here.
    message.set_role(std::string(domain::toRawValue(summary.role)));
    message.set_member_count(clampedCount(summary.memberCount));
    message.set_open_task_count(clampedCount(summary.openTaskCount));
    message.set_completed_task_count(clampedCount(summary.completedTaskCount));
    message.set_list_count(clampedCount(summary.listCount));
    message.set_reminder_count(clampedCount(summary.reminderCount));
    message.set_is_current(summary.isCurrent);
}

void fillDiagnostics(const SupportRequestDiagnostics& diagnostics,
                     v1::SupportRequestDiagnostics& message) {
    message.set_generated_at(diagnostics.generatedAt);
    for (const auto& summary : diagnostics.workspaces) {
        // `add_workspaces` appends an empty element and returns a pointer to it, so the summary is
        // filled in place and the order of the workspaces is kept.
        fillWorkspaceSummary(summary, *message.add_workspaces());
    }
    message.set_notification_permission(
        *rpc_contract::secondOf(kPermissionWireValues, diagnostics.notificationPermission));
    message.set_push_token_registered(diagnostics.pushTokenRegistered);
    // The setter is skipped when there is no time, so the field stays unset instead of being given
    // an empty text. The sync error below follows the same rule.
    if (diagnostics.lastSyncedAt) {
        message.set_last_synced_at(*diagnostics.lastSyncedAt);
    }
    message.set_pending_mutation_count(clampedCount(diagnostics.pendingMutationCount));
    if (diagnostics.lastSyncError) {
        message.set_last_sync_error(*diagnostics.lastSyncError);
    }
    // Passed on without `clampedCount`, unlike the counts, because the size is already unsigned
    // and is not narrowed to 32 bits here.
    message.set_local_db_size_bytes(diagnostics.localDBSizeBytes);
}

// What the form tells of each kind of call failure.
struct SupportFailureMapping {
    // `std::visit` needs an overload for each alternative of the failure reason. There is no
    // catch-all overload, so a new alternative has to be given its form error here.
    SupportRequestClientError operator()(const RPCFailure::AuthenticationRejected&) const {
        return SupportRequestClientError::unauthenticated;
    }
    SupportRequestClientError operator()(const RPCFailure::Offline&) const {
        return SupportRequestClientError::network;
    }
    SupportRequestClientError operator()(const RPCFailure::ServiceUnavailable& failure) const {
        // A failure without a status code is read as `unknown` and reaches the default branch, so
        // it is told as `unexpected`, not as `unavailable`.
        switch (failure.statusCode.value_or(RPCStatusCode::unknown)) {
            case RPCStatusCode::deadlineExceeded:
            case RPCStatusCode::resourceExhausted:
            case RPCStatusCode::aborted:
            case RPCStatusCode::unavailable:
                return SupportRequestClientError::unavailable;
            default:
                return SupportRequestClientError::unexpected;
        }
    }
    // A refused request and a required client update have no form error of their own, so both are
    // told as `unexpected`.
    SupportRequestClientError operator()(const RPCFailure::InvalidRequest&) const {
        return SupportRequestClientError::unexpected;
    }
    SupportRequestClientError operator()(const RPCFailure::ClientUpdateRequired&) const {
        return SupportRequestClientError::unexpected;
    }
};

}  // namespace

v1::SubmitSupportRequestRequest request(const SupportRequestSubmission& submission,
                                        const SupportRequestDiagnostics& diagnostics) {
    const SupportRequestDraft& draft = submission.draft;
    v1::SubmitSupportRequestRequest message;
    message.set_operation_id(submission.operationId);
    message.set_kind(*rpc_contract::secondOf(kKindWireValues, draft.kind));
    message.set_source(*rpc_contract::secondOf(kSourceWireValues, draft.source));
    message.set_message(draft.message);
    if (draft.replyToEmail) {
        message.set_reply_to_email(*draft.replyToEmail);
    }
    if (draft.contextReference) {
        message.set_context_reference(*draft.contextReference);
    }
    // `mutable_diagnostics` creates the submessage, so it is present in the request even when its
    // values are all defaults.
    fillDiagnostics(diagnostics, *message.mutable_diagnostics());
    return message;
}

SupportRequestClientResult response(const v1::SubmitSupportRequestResponse& response) {
    const auto read = rpc_contract::readSubmitSupportRequestResponse(response);
    if (read) {
        return SupportRequestClientResult::success();
    }
    // The error may be read only here, after the success case has returned. A rejection gets its
    // own result so that the form can tell it from an answer without a usable result.
    return SupportRequestClientResult::failure(read.error() ==
                                                       rpc_contract::SupportRequestFailure::rejected
                                                   ? SupportRequestClientError::rpcNoticeHandled
                                                   : SupportRequestClientError::unexpected);
}

SupportRequestClientError failure(const std::exception_ptr& error) {
    // `std::rethrow_exception` requires a non-null pointer, so the empty case must be answered
    // before the `try`.
    if (!error) {
        return SupportRequestClientError::unexpected;
    }
    // An `exception_ptr` does not reveal its type, so the error is thrown again and sorted by the
    // handlers. The last handler swallows other types, and control then reaches the final return.
    try {
        std::rethrow_exception(error);
    } catch (const ClientMetadataError&) {
        return SupportRequestClientError::configuration;
    } catch (const RPCFailure& rpcFailure) {
        return std::visit(SupportFailureMapping{}, rpcFailure.reason());
    } catch (...) {
    }
    return SupportRequestClientError::unexpected;
}

}  // namespace quorla::app_logic::SupportRequestRPCLogic
