// The support request: built from the validated draft and the diagnostics snapshot, and how its
// answer reads.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/Time/Instant.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace taskapp::v1 {
class SubmitSupportRequestRequest;
class SubmitSupportRequestResponse;
}  // namespace taskapp::v1

namespace quorla::rpc_contract {

// What the user asks, already validated and trimmed.
struct SupportRequestDraft {
    taskapp::v1::SupportRequestKind kind{};
    taskapp::v1::SupportRequestSource source{};
    std::string message{};
    std::optional<std::string> replyToEmail{};
    std::optional<std::string> contextReference{};

    bool operator==(const SupportRequestDraft&) const = default;
};

// The figures of one workspace of the local data, counted in 64 bits.
struct SupportWorkspaceFigures {
    std::string workspaceId{};
    std::string name{};
    std::string role{};
    std::uint64_t memberCount = 0;
    std::uint64_t openTaskCount = 0;
    std::uint64_t completedTaskCount = 0;
    std::uint64_t listCount = 0;
    std::uint64_t reminderCount = 0;
    bool isCurrent = false;

    bool operator==(const SupportWorkspaceFigures&) const = default;
};

// The device and account state at the moment of the request.
struct SupportDiagnosticsSnapshot {
    // The current time when the snapshot is made.
    domain::Instant generatedAt{};
    std::vector<SupportWorkspaceFigures> workspaces{};
    taskapp::v1::SupportRequestNotificationPermission notificationPermission{};
    bool pushTokenRegistered = false;
    std::optional<domain::Instant> lastSyncedAt{};
    std::uint64_t pendingMutationCount = 0;
    std::optional<std::string> lastSyncError{};
    std::uint64_t localDbSizeBytes = 0;

    bool operator==(const SupportDiagnosticsSnapshot&) const = default;
};

// The request: `operation_id` upper-cased; `reply_to_email` only when the draft has a non-empty
// one; `context_reference` only from the legacy-migration source, and only non-empty;
// `generated_at` the snapshot's time cut to seconds ("...T12:34:56.000Z"); `last_synced_at` with
// its milliseconds; `last_sync_error` cut to 500 Unicode scalars; every count above 2^32-1 sent
// as 2^32-1. An instant outside the years 0001-9999 is left unset (`generated_at` empty), never
// written malformed.
[[nodiscard]] taskapp::v1::SubmitSupportRequestRequest makeSubmitSupportRequest(
    std::string_view operationId, const SupportRequestDraft& draft,
    const SupportDiagnosticsSnapshot& diagnostics);

enum class SupportRequestFailure {
    // Refused: the rejection's message is the call's server message, already handled.
    rejected,
    // No result at all.
    unexpected,
};

// Success for `submitted`; a failure for `rejected`, whatever its reason, and for no result.
[[nodiscard]] std::expected<void, SupportRequestFailure> readSubmitSupportRequestResponse(
    const taskapp::v1::SubmitSupportRequestResponse& response);

}  // namespace quorla::rpc_contract
