// The error codes the legacy-migration endpoints answer with, under the key "error".
#pragma once

namespace quorla::rpc {

// Spells each error code once, as the exact text on the wire, so changing a string here changes
// what is matched or sent. As inline constexpr arrays they share one definition across source
// files and can fill compile-time tables. Each array includes its terminator: "group_busy" has 10
// letters but a size of 11.
inline constexpr char kGrantAlreadyIssued[] = "grant_already_issued";
inline constexpr char kGrantExpired[] = "grant_expired";
inline constexpr char kGrantInvalid[] = "grant_invalid";
inline constexpr char kGrantReplayed[] = "grant_replayed";
inline constexpr char kGroupBusy[] = "group_busy";
inline constexpr char kInvalidRequest[] = "invalid_request";
inline constexpr char kLegacyMigrationEnded[] = "legacy_migration_ended";
inline constexpr char kMethodNotAllowed[] = "method_not_allowed";
inline constexpr char kNoEligibleLegacyGroup[] = "no_eligible_legacy_group";
inline constexpr char kPayloadTooLarge[] = "payload_too_large";
inline constexpr char kSelectionInvalid[] = "selection_invalid";
inline constexpr char kTemporarilyUnavailable[] = "temporarily_unavailable";
inline constexpr char kUnauthenticated[] = "unauthenticated";
inline constexpr char kUnsupportedMediaType[] = "unsupported_media_type";

}  // namespace quorla::rpc
