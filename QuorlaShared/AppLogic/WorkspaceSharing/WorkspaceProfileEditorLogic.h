// The display-name check of the member-profile editor and its emoji choices.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/RandomSource.h"
#include "Domain/Workspace/MembershipAvatar.h"

namespace quorla::app_logic {

enum class WorkspaceProfileDisplayNameValidationError {
    // Empty once blanks are trimmed.
    required,
    // More than 50 scalars as typed.
    tooLong,
};

}  // namespace quorla::app_logic

namespace quorla::app_logic::WorkspaceProfileEditorLogic {

// The text as typed, untrimmed. Blanks (tab to carriage return, space, no-break spaces, the
// Unicode spaces, the line and paragraph separators and U+FEFF, but not U+0085) are trimmed only
// to test for emptiness.
[[nodiscard]] std::expected<std::string, WorkspaceProfileDisplayNameValidationError>
validateDisplayName(const std::string& text);

// The six candidate emoji, after the current emoji avatar when it is not one of them.
[[nodiscard]] std::vector<std::string> emojiCandidates(
    const std::optional<domain::MembershipAvatar>& currentAvatar);

// The current emoji, or a random candidate for any other avatar or none.
[[nodiscard]] std::string initialEmoji(const std::optional<domain::MembershipAvatar>& currentAvatar,
                                       const domain::RandomSource& random);

}  // namespace quorla::app_logic::WorkspaceProfileEditorLogic
