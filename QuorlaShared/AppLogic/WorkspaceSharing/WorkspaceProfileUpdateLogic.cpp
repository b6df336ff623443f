#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"

#include "Domain/Workspace/MembershipProfileLogic.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"

namespace quorla::app_logic::WorkspaceProfileUpdateLogic {

std::expected<std::optional<domain::CanonicalText>, domain::DomainError> checkEditableProfile(
    const EditableMembershipAvatar& avatar,
    const std::optional<domain::CanonicalText>& displayName) {
    if (const auto* image = std::get_if<EditableMembershipAvatar::UploadedImage>(&avatar.value);
        image && image->objectKey.value.empty()) {
        return std::unexpected(domain::DomainError{domain::kEmptyImageAvatarObjectKey});
    }
    const auto name = domain::plainText(displayName);
    if (auto checked = domain::MembershipProfileLogic::validateDisplayName(name); !checked) {
        return std::unexpected(checked.error());
    }
    if (const auto* emoji = std::get_if<EditableMembershipAvatar::Emoji>(&avatar.value)) {
        // The profile rules check the name again before the emoji, as every new profile is.
        const auto profile = domain::MembershipProfileLogic::createMembershipProfile(
            {.avatar = {domain::MembershipAvatarInput::Emoji{emoji->emoji.value}},
             .displayName = name});
        if (!profile) {
            return std::unexpected(profile.error());
        }
    }
    return displayName;
}

std::expected<WorkspaceProfileUpdateSource, domain::DomainError> createNewSource(
    const EditableMembershipAvatar& avatar,
    const std::optional<domain::CanonicalText>& displayName) {
    auto checked = checkEditableProfile(avatar, displayName);
    if (!checked) {
        return std::unexpected(checked.error());
    }
    return WorkspaceProfileUpdateSource{WorkspaceProfileUpdateSource::NewProfile{
        {.avatar = avatar, .displayName = std::move(*checked)}}};
}

}  // namespace quorla::app_logic::WorkspaceProfileUpdateLogic
