// A member's stored profile as the avatar every screen shows, and the avatar's colours and sizes.
// Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "DesignTokens/Colors/SemanticColorTokenPath.h"
#include "DesignTokens/ComponentSize.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Workspace/MembershipProfile.h"
#include "UI/TaskList/TaskListAvatarData.h"

namespace quorla::ui {

// The lengths of one avatar size in points: the disc's side and the fixed font sizes of the
// placeholder symbol and of an emoji.
struct WorkspaceMembershipAvatarMetrics {
    double side = 0;
    double symbolPointSize = 0;
    double emojiPointSize = 0;

    bool operator==(const WorkspaceMembershipAvatarMetrics&) const = default;
};

// What an avatar without a draft picture draws inside its disc.
struct WorkspaceMembershipAvatarContent {
    enum class Kind { placeholder, image, emoji };

    Kind kind = Kind::placeholder;
    // The picture's URL for `image`, the trimmed emoji for `emoji`, empty for the placeholder.
    std::string text;

    bool operator==(const WorkspaceMembershipAvatarContent&) const = default;
};

namespace WorkspaceMembershipAvatar {

// The palette index of `userId` among 4 colours, then the avatar: an emoji as stored, an image at
// its public address (none without a base or for a key the domain refuses), an unknown avatar as
// an image without address. Only an image avatar reads the base; one that is not a valid public
// assets address throws app_logic::MembershipAvatarDisplayError::invalidPublicAssetsBaseURL. The
// display name plays no part.
[[nodiscard]] TaskListAvatarData data(const domain::MembershipProfile& profile,
                                      const domain::UserId& userId,
                                      const std::optional<std::string>& publicAssetsBaseURL);

// The disc colour of a palette index: its remainder by 4 (with the index's sign) 1, 2 and 3 give
// the success, info and warning surfaces; 0 and every negative remainder the subtle accent.
[[nodiscard]] design_tokens::SemanticColorTokenPath discColorPath(std::int64_t paletteIndex);

[[nodiscard]] WorkspaceMembershipAvatarMetrics metrics(design_tokens::AvatarSize size);

// The emoji trimmed of white space and line breaks (the placeholder when nothing is left), the
// image with a URL, or the placeholder for an image without one.
[[nodiscard]] WorkspaceMembershipAvatarContent content(const TaskListAvatarData& avatar);

}  // namespace WorkspaceMembershipAvatar

}  // namespace quorla::ui
