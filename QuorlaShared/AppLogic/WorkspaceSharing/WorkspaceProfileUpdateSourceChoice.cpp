/*
 * Translates a profile source into the choice type of the RPC contract. The four kinds of source
 * become three kinds of choice, because both copies share one type and differ only in whether a
 * name is given. Nothing is validated here, so texts go out as the source holds them.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateSourceChoice.h"

namespace quorla::app_logic {
namespace {

using Source = WorkspaceProfileUpdateSource;

std::variant<rpc_contract::EmojiAvatarChoice, rpc_contract::UploadedAvatarChoice> avatarChoice(
    const EditableMembershipAvatar& avatar) {
    if (const auto* emoji = std::get_if<EditableMembershipAvatar::Emoji>(&avatar.value)) {
        return rpc_contract::EmojiAvatarChoice{emoji->emoji.value};
    }
    // Whatever is not an emoji is taken as an uploaded image; a third avatar kind would make
    // std::get throw.
    return rpc_contract::UploadedAvatarChoice{
        std::get<EditableMembershipAvatar::UploadedImage>(avatar.value).objectKey.value};
}

}  // namespace

rpc_contract::ProfileChoice toProfileChoice(const WorkspaceProfileUpdateSource& source) {
    if (const auto* newProfile = std::get_if<Source::NewProfile>(&source.value)) {
        return rpc_contract::NewProfileChoice{
            .displayName = domain::plainText(newProfile->profile.displayName),
            .avatar = avatarChoice(newProfile->profile.avatar)};
    }
    if (const auto* copy = std::get_if<Source::CopySource>(&source.value)) {
        // No name here marks a plain copy; the branch below fills the same field for a renamed
        // one.
        return rpc_contract::CopiedProfileChoice{.from = copy->workspaceId,
                                                 .displayName = std::nullopt};
    }
    if (const auto* renamed = std::get_if<Source::CopySourceWithDisplayName>(&source.value)) {
        return rpc_contract::CopiedProfileChoice{.from = renamed->workspaceId,
                                                 .displayName = renamed->displayName.value};
    }
    // This choice is given a plain string, so an absent name is replaced by a fallback, whereas a
    // new profile passes its optional name on.
    return rpc_contract::KeptAvatarProfileChoice{
        domain::plainText(std::get<Source::PreserveAvatar>(source.value).displayName).value_or("")};
}

}  // namespace quorla::app_logic
