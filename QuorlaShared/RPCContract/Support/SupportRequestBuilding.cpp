/*
 * Copies a support draft and a diagnostics snapshot into one protobuf request, adapting values on
 * the way: counts are capped at 32 bits, times become text and the sync error is shortened.
 * makeSubmitSupportRequest writes the user's part, then hands the nested message to
 * fillDiagnostics, which adds one summary per workspace. Building has no error result; a time that
 * cannot be written is left out instead.
 */
#include "RPCContract/Support/SupportRequestBuilding.h"

#include <algorithm>
#include <limits>

#include "Domain/Text/UnicodeText.h"
#include "RPCContract/Support/SupportTimeText.h"
#include "taskapp/v1/support.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;

// Counted in Unicode scalars, not bytes, so the shortened text can still take up to 2000 bytes of
// UTF-8.
constexpr std::size_t kMaximumSyncErrorScalars = 500;

// The 32-bit fields take the largest value they can hold for a count that does not fit.
std::uint32_t saturatedCount(std::uint64_t count) {
    // The minimum is taken in 64 bits, before the cast. Casting first would wrap: 4294967296 would
    // become 0 instead of 4294967295.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max()));
}

// Changes only a to z, independently of the process locale; digits, hyphens and all other bytes
// stay as they are, so "ab-1f" becomes "AB-1F".
std::string upperCaseAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

void fillWorkspaceSummary(const SupportWorkspaceFigures& figures,
                          v1::SupportRequestWorkspaceSummary& summary) {
    summary.set_workspace_id(figures.workspaceId);
    summary.set_name(figures.name);
    summary.set_role(figures.role);
    summary.set_member_count(saturatedCount(figures.memberCount));
    summary.set_open_task_count(saturatedCount(figures.openTaskCount));
    summary.set_completed_task_count(saturatedCount(figures.completedTaskCount));
    summary.set_list_count(saturatedCount(figures.listCount));
    summary.set_reminder_count(saturatedCount(figures.reminderCount));
    summary.set_is_current(figures.isCurrent);
}

void fillDiagnostics(const SupportDiagnosticsSnapshot& snapshot,
                     v1::SupportRequestDiagnostics& diagnostics) {
    if (auto generatedAt = wholeSecondTimeText(snapshot.generatedAt)) {
        diagnostics.set_generated_at(std::move(*generatedAt));
    }
    for (const auto& figures : snapshot.workspaces) {
        // add_workspaces appends an empty summary and returns a pointer to it, so each one is
        // filled in place and the snapshot's order is kept.
        fillWorkspaceSummary(figures, *diagnostics.add_workspaces());
    }
    diagnostics.set_notification_permission(snapshot.notificationPermission);
    diagnostics.set_push_token_registered(snapshot.pushTokenRegistered);
    // A missing time and a time that cannot be written both leave the field unset, so the request
    // does not tell them apart.
    if (snapshot.lastSyncedAt) {
        if (auto lastSyncedAt = millisecondTimeText(*snapshot.lastSyncedAt)) {
            diagnostics.set_last_synced_at(std::move(*lastSyncedAt));
        }
    }
    diagnostics.set_pending_mutation_count(saturatedCount(snapshot.pendingMutationCount));
    if (snapshot.lastSyncError) {
        // Well-formed UTF-8: the server refuses a message whose strings are not.
        diagnostics.set_last_sync_error(
            domain::firstScalars(*snapshot.lastSyncError, kMaximumSyncErrorScalars));
    }
    // Passed on without the 32-bit cap that the counts get.
    diagnostics.set_local_db_size_bytes(snapshot.localDbSizeBytes);
}

}  // namespace

v1::SubmitSupportRequestRequest makeSubmitSupportRequest(
    std::string_view operationId, const SupportRequestDraft& draft,
    const SupportDiagnosticsSnapshot& diagnostics) {
    v1::SubmitSupportRequestRequest request;
    request.set_operation_id(upperCaseAscii(operationId));
    request.set_source(draft.source);
    request.set_message(draft.message);
    if (draft.replyToEmail && !draft.replyToEmail->empty()) {
        request.set_reply_to_email(*draft.replyToEmail);
    }
    // A reference in a draft from any other source is dropped silently; the request is still
    // built.
    if (draft.source == v1::SUPPORT_REQUEST_SOURCE_LEGACY_MIGRATION && draft.contextReference &&
        !draft.contextReference->empty()) {
        request.set_context_reference(*draft.contextReference);
    }
    fillDiagnostics(diagnostics, *request.mutable_diagnostics());
    request.set_kind(draft.kind);
    return request;
}

std::expected<void, SupportRequestFailure> readSubmitSupportRequestResponse(
    const v1::SubmitSupportRequestResponse& response) {
    switch (response.result_case()) {
        case v1::SubmitSupportRequestResponse::kSubmitted:
            return {};
        case v1::SubmitSupportRequestResponse::kRejected:
            return std::unexpected(SupportRequestFailure::rejected);
        case v1::SubmitSupportRequestResponse::RESULT_NOT_SET:
            break;
    }
    return std::unexpected(SupportRequestFailure::unexpected);
}

}  // namespace quorla::rpc_contract
