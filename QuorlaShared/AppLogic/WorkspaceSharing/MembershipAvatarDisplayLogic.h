// The rules behind a member's avatar: the member's placeholder colour slot, the public address of
// an uploaded avatar image and the whole resolution of a profile into what is shown. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplay.h"
#include "AppLogic/WorkspaceSharing/MembershipAvatarPaletteEntry.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Workspace/MembershipProfile.h"

namespace quorla::app_logic::MembershipAvatarDisplayLogic {

// The 32-bit FNV-1a hash of the user id's Unicode scalars (ill-formed bytes read as U+FFFD),
// modulo `paletteSize`: the same slot on every device. Throws
// MembershipAvatarDisplayError::emptyPalette for a size of 0 or less.
[[nodiscard]] std::int64_t paletteIndex(std::string_view userId, std::int64_t paletteSize);

// The base's scheme ("https://", or "http://" for a base on a loopback host), the lower-case host,
// ":port" unless the scheme's (443, 80) or none, the base's path ending in "/", then the key. None
// without a base or for a key AvatarObjectKeyLogic refuses. Throws
// MembershipAvatarDisplayError::invalidPublicAssetsBaseURL, before the key is looked at, for a
// base that is neither an https address nor an http address to a loopback host, or that has a
// non-empty user, password, query or fragment.
[[nodiscard]] std::optional<std::string> publicImageURL(
    std::string_view objectKey, const std::optional<std::string>& publicAssetsBaseURL);

// The profile's avatar over the user's palette entry: an emoji as itself, an image at its public
// address, an avatar of an unknown kind as an image without address. A given base must be valid
// whatever the avatar. Throws MembershipAvatarDisplayError.
[[nodiscard]] MembershipAvatarDisplay resolve(
    const domain::MembershipProfile& profile, const domain::UserId& userId,
    const std::optional<std::string>& publicAssetsBaseURL,
    const std::vector<MembershipAvatarPaletteEntry>& palette);

}  // namespace quorla::app_logic::MembershipAvatarDisplayLogic
