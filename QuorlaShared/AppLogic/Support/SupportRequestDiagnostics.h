// The device-side facts attached to every support request.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/RawValue.h"
#include "Domain/Time/Instant.h"
#include "Domain/Workspace/Membership.h"

namespace quorla::app_logic {

// `notDetermined` is the default of both fields of this type below, so a struct nobody filled in
// claims no decision by the user.
enum class SupportRequestNotificationPermission {
    notDetermined,
    denied,
    authorized,
    provisional,
    ephemeral
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::SupportRequestNotificationPermission> {
    using enum quorla::app_logic::SupportRequestNotificationPermission;
    // The raw text differs from the enumerator's name only for `notDetermined`. A new enumerator
    // needs its own pair here to have a raw text.
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::SupportRequestNotificationPermission>>({
            {notDetermined, "not_determined"},
            {denied, "denied"},
            {authorized, "authorized"},
            {provisional, "provisional"},
            {ephemeral, "ephemeral"},
        });
};

namespace quorla::app_logic {

// SupportRequestDiagnostics carries the same two facts as separate fields with the same defaults.
struct SupportRequestNotificationState {
    SupportRequestNotificationPermission permission =
        SupportRequestNotificationPermission::notDetermined;
    // Whether this device's push token is registered with the server for the user.
    bool pushTokenRegistered = false;

    bool operator==(const SupportRequestNotificationState&) const = default;
};

// The two fields are independent: a time of an earlier sync and an error may both be present.
struct SupportRequestSyncState {
    std::optional<domain::Instant> lastSyncedAt = std::nullopt;
    std::optional<std::string> lastSyncError = std::nullopt;

    bool operator==(const SupportRequestSyncState&) const = default;
};

// The defaults describe a plain member of an empty workspace that is not the current one.
struct SupportRequestWorkspaceSummary {
    std::string workspaceId;
    std::string name;
    domain::MembershipRole role = domain::MembershipRole::member;
    std::int64_t memberCount = 0;
    std::int64_t openTaskCount = 0;
    std::int64_t completedTaskCount = 0;
    std::int64_t listCount = 0;
    std::int64_t reminderCount = 0;
    bool isCurrent = false;

    bool operator==(const SupportRequestWorkspaceSummary&) const = default;
};

// Holds times as finished text, so the Instant of SupportRequestSyncState must be formatted before
// it is stored here.
struct SupportRequestDiagnostics {
    // "YYYY-MM-DDTHH:MM:SS.mmmZ" in UTC.
    std::string generatedAt;
    // Order counts in the comparison: the same summaries in another order make two diagnostics
    // unequal.
    std::vector<SupportRequestWorkspaceSummary> workspaces;
    SupportRequestNotificationPermission notificationPermission =
        SupportRequestNotificationPermission::notDetermined;
    bool pushTokenRegistered = false;
    // Written like `generatedAt`.
    std::optional<std::string> lastSyncedAt = std::nullopt;
    std::int64_t pendingMutationCount = 0;
    // None and an empty text are different values and compare unequal.
    std::optional<std::string> lastSyncError = std::nullopt;
    // Unsigned, unlike the counts: a negative size assigned here would wrap to a huge one.
    std::uint64_t localDBSizeBytes = 0;

    bool operator==(const SupportRequestDiagnostics&) const = default;
};

}  // namespace quorla::app_logic
