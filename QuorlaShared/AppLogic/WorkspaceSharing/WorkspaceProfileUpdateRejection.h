// Why the server refused a member-profile update.
#pragma once

#include <array>

#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

// The non-zero reasons of a refused membership-profile update; the sharing store turns a server
// reason into a case.
enum class WorkspaceProfileUpdateRejection {
    // The first enumerator has the value zero, so a value-initialised rejection reads as this
    // reason.
    avatarAssetStateInvalid,
    // This reason and transactionFailed are the two that
    // WorkspaceProfileUpdateLogic::shouldRetainAttempt keeps an attempt for; after the others the
    // attempt is not retained.
    cleanupSchedulingFailed,
    idempotencyConflict,
    invalidOperationId,
    membershipNotFound,
    profileInvalid,
    profileRequired,
    profileSourceNotFound,
    transactionFailed,
    userNotFound,
    workspaceNotFound,
};

}  // namespace quorla::app_logic

// Pairs each reason with its upper-case text. A new reason needs an enumerator and a row here,
// since the compiler does not demand the row.
template <>
struct quorla::domain::RawValues<quorla::app_logic::WorkspaceProfileUpdateRejection> {
    using enum quorla::app_logic::WorkspaceProfileUpdateRejection;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::WorkspaceProfileUpdateRejection>>({
            {avatarAssetStateInvalid, "AVATAR_ASSET_STATE_INVALID"},
            {cleanupSchedulingFailed, "CLEANUP_SCHEDULING_FAILED"},
            {idempotencyConflict, "IDEMPOTENCY_CONFLICT"},
            {invalidOperationId, "INVALID_OPERATION_ID"},
            {membershipNotFound, "MEMBERSHIP_NOT_FOUND"},
            {profileInvalid, "PROFILE_INVALID"},
            {profileRequired, "PROFILE_REQUIRED"},
            {profileSourceNotFound, "PROFILE_SOURCE_NOT_FOUND"},
            {transactionFailed, "TRANSACTION_FAILED"},
            {userNotFound, "USER_NOT_FOUND"},
            {workspaceNotFound, "WORKSPACE_NOT_FOUND"},
        });
    // As with the notice's enums, the texts above are the reason's form in JSON, so they must stay
    // stable.
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic {

// Names no reason itself, so a new one needs no edit here.
inline constexpr auto kAllWorkspaceProfileUpdateRejections =
    domain::allCases<WorkspaceProfileUpdateRejection>();

}  // namespace quorla::app_logic
