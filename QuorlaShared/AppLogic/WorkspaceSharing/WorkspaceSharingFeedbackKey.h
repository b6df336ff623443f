// The subject of every notice that workspace sharing raises; the screens show the catalog text of
// the same name.
#pragma once

#include <array>
#include <optional>

#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateFeedback.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class WorkspaceSharingFeedbackKey {
    failed,
    // Offline, or the service is unavailable.
    networkFailed,
    // The server wants a linked account before sharing.
    linkRequired,
    tokenInvalid,
    rejected,
    nameInvalid,
    displayNameRequired,
    displayNameTooLong,
    profileSaveFailed,
    // A newer profile from the server replaced the user's unsaved edits.
    profileConflict,
    imageUploadFailed,
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::WorkspaceSharingFeedbackKey> {
    using enum quorla::app_logic::WorkspaceSharingFeedbackKey;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::WorkspaceSharingFeedbackKey>>({
            {failed, "failed"},
            {networkFailed, "networkFailed"},
            {linkRequired, "linkRequired"},
            {tokenInvalid, "tokenInvalid"},
            {rejected, "rejected"},
            {nameInvalid, "nameInvalid"},
            {displayNameRequired, "displayNameRequired"},
            {displayNameTooLong, "displayNameTooLong"},
            {profileSaveFailed, "profileSaveFailed"},
            {profileConflict, "profileConflict"},
            {imageUploadFailed, "imageUploadFailed"},
        });
};

namespace quorla::app_logic {

inline constexpr auto kAllWorkspaceSharingFeedbackKeys =
    domain::allCases<WorkspaceSharingFeedbackKey>();

// The sharing notice of a profile update's feedback: the key of the same name, none for
// `profileSaved`, which raises no sharing notice.
[[nodiscard]] constexpr std::optional<WorkspaceSharingFeedbackKey> sharingFeedbackKey(
    WorkspaceProfileUpdateFeedbackKey key) {
    switch (key) {
        case WorkspaceProfileUpdateFeedbackKey::failed:
            return WorkspaceSharingFeedbackKey::failed;
        case WorkspaceProfileUpdateFeedbackKey::networkFailed:
            return WorkspaceSharingFeedbackKey::networkFailed;
        case WorkspaceProfileUpdateFeedbackKey::profileSaved:
            break;
    }
    return std::nullopt;
}

}  // namespace quorla::app_logic
