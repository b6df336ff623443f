// The user configuration: the one settings record that follows a user from device to device.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/CompletedTaskVisibility.h"
#include "Domain/Time/Instant.h"
#include "FirestoreContract/FirestoreValue.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "FirestoreContract/UserConfig/UserConfigValueError.h"
#include "FirestoreContract/UserConfig/UserConfigWorkspaceDisplay.h"
#include "FirestoreContract/UserConfig/UserDisplayConfig.h"

namespace quorla::firestore {

// Construction checks nothing; the document reader repairs and the value form refuses. Equality
// compares every field, the overrides regardless of entry order. Not hashable.
struct UserConfig {
    domain::UserId userId;
    // Every producer sets 1.
    std::int64_t version = 1;
    domain::CompletedTaskVisibility completedTaskVisibility =
        domain::defaultCompletedTaskVisibility;
    UserDisplayConfig display;
    UserConfigWorkspaceDisplay workspaceDisplay;
    // None when the user never set it.
    std::optional<TaskRowDisplayConfig> taskRowDisplay = std::nullopt;
    // None when the user never confirmed the announcements.
    std::optional<domain::Instant> announcementsConfirmedAt = std::nullopt;

    // The strict, document-like value form: "userId", "version", "completedTaskVisibility",
    // "display", "workspaceDisplay" (invalid members dropped), then "taskRowDisplay" and
    // "announcementsConfirmedAt" (a map of "seconds" and "nanoseconds", unchecked) when present.
    FirestoreValue firestoreValue() const;

    // Reads the value form back; the first failure wins. Its own failures are FirestoreJSONError
    // "Invalid UserConfig." (not a map; "userId", "version", "display", "workspaceDisplay" or
    // "completedTaskVisibility" missing, of another case, a version other than 1, an unknown
    // visibility name) and "Invalid UserConfig Surface Palette."; the user identifier's
    // DomainError, the display's JSON errors, the confirmation's FirestoreTimestampError and the
    // overrides' errors pass unchanged. The result has version 1.
    [[nodiscard]] static std::expected<UserConfig, UserConfigValueError> fromFirestoreValue(
        const FirestoreValue& value);

    bool operator==(const UserConfig&) const = default;
};

// Coded with "userId", "version", "completedTaskVisibility", "display" and "workspaceDisplay"
// always, then "taskRowDisplay" and "announcementsConfirmedAt" only when present, in that order.
// Decoding requires the first five (the library's errors otherwise, an unknown visibility name
// included), reads the last two as none when absent or null, and ignores unknown members.
void to_json(nlohmann::ordered_json& json, const UserConfig& config);
void from_json(const nlohmann::ordered_json& json, UserConfig& config);

}  // namespace quorla::firestore
