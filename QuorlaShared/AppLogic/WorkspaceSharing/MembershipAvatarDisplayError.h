// Why a member avatar could not be resolved. Thrown as a value.
#pragma once

namespace quorla::app_logic {

enum class MembershipAvatarDisplayError {
    // The palette has no slot to give.
    emptyPalette,
    // The configured public-assets base is not a plain https address.
    invalidPublicAssetsBaseURL,
};

}  // namespace quorla::app_logic
