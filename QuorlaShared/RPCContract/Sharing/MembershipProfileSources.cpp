/*
 * Turns a profile choice into one of two protobuf sources, one for new memberships and one for
 * profile updates. Both build a new profile through the same template and differ in the other
 * forms, each refusing what its message cannot carry. New profiles and kept-avatar names are
 * checked before they enter a message, and the first broken rule ends the conversion; the
 * workspace id and name of a copy are passed on unchecked.
 */
#include "RPCContract/Sharing/MembershipProfileSources.h"

#include "Domain/Text/NameText.h"
#include "Domain/Workspace/AvatarObjectKeyLogic.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "RPCContract/RPCContractErrorCodes.h"
#include "taskapp/v1/workspace.pb.h"

namespace quorla::rpc_contract {
namespace {

namespace v1 = taskapp::v1;
using domain::DomainError;

// The checked profile, or the first rule it breaks: the name before the avatar.
std::expected<v1::MembershipProfileInput, DomainError> newProfileInput(
    const NewProfileChoice& choice) {
    v1::MembershipProfileInput input;
    if (const auto* emoji = std::get_if<EmojiAvatarChoice>(&choice.avatar)) {
        // The profile rules check the name and the emoji together.
        const auto profile = domain::MembershipProfileLogic::createMembershipProfile(
            {.avatar = {domain::MembershipAvatarInput::Emoji{emoji->emoji}},
             .displayName = choice.displayName});
        if (!profile) {
            return std::unexpected(profile.error());
        }
        // The caller's own emoji is sent; the profile built above serves only to show that the
        // rules hold.
        input.mutable_avatar()->mutable_emoji()->set_emoji(emoji->emoji);
    } else {
        const auto& objectKey = std::get<UploadedAvatarChoice>(choice.avatar).objectKey;
        // An uploaded image has no emoji to check along with the name, so the name rule runs by
        // itself. It comes before the key check so that a choice breaking both reports the name.
        if (auto name = domain::MembershipProfileLogic::validateDisplayName(choice.displayName);
            !name) {
            return std::unexpected(name.error());
        }
        if (!domain::AvatarObjectKeyLogic::isValid(objectKey)) {
            return std::unexpected(DomainError{kInvalidAvatarObjectKey});
        }
        input.mutable_avatar()->mutable_uploaded_image()->set_object_key(objectKey);
    }
    input.set_display_name(choice.displayName.value_or(""));
    return input;
}

// Either source holding the new profile.
template <class Source>
std::expected<Source, DomainError> newProfileSource(const NewProfileChoice& choice) {
    // Fits either source message because both have a `new_profile` field of the same type. The
    // source is created only after the profile has passed.
    auto input = newProfileInput(choice);
    if (!input) {
        return std::unexpected(input.error());
    }
    Source source;
    *source.mutable_new_profile() = std::move(*input);
    return source;
}

std::expected<v1::PreserveCurrentMembershipAvatarInput, DomainError> keptAvatarInput(
    const KeptAvatarProfileChoice& choice) {
    // Trimming serves this test only. A name of two spaces is refused as blank, while " Ann " gets
    // past it and, if the next check accepts it, is sent with its spaces. Running first, this test
    // gives blank names their own code.
    if (domain::trimWhitespace(choice.displayName).empty()) {
        return std::unexpected(DomainError{kBlankDisplayName});
    }
    if (auto name = domain::MembershipProfileLogic::validateDisplayName(choice.displayName);
        !name) {
        return std::unexpected(name.error());
    }
    v1::PreserveCurrentMembershipAvatarInput input;
    input.set_display_name(choice.displayName);
    return input;
}

}  // namespace

std::expected<v1::MembershipProfileSource, DomainError> makeMembershipProfileSource(
    const ProfileChoice& choice) {
    if (const auto* newProfile = std::get_if<NewProfileChoice>(&choice)) {
        return newProfileSource<v1::MembershipProfileSource>(*newProfile);
    }
    // This form has to be ruled out before the std::get below, which throws when the variant holds
    // another alternative.
    if (std::holds_alternative<KeptAvatarProfileChoice>(choice)) {
        return std::unexpected(DomainError{kKeptAvatarNotAllowed});
    }
    const auto& copy = std::get<CopiedProfileChoice>(choice);
    v1::MembershipProfileSource source;
    source.mutable_copy_from_workspace_id()->set_value(copy.from.value);
    if (copy.displayName) {
        source.set_copied_display_name(*copy.displayName);
    }
    return source;
}

std::expected<v1::UpdateMembershipProfileSource, DomainError> makeUpdateMembershipProfileSource(
    const ProfileChoice& choice) {
    if (const auto* newProfile = std::get_if<NewProfileChoice>(&choice)) {
        return newProfileSource<v1::UpdateMembershipProfileSource>(*newProfile);
    }
    v1::UpdateMembershipProfileSource source;
    if (const auto* copy = std::get_if<CopiedProfileChoice>(&choice)) {
        // Presence alone decides, so an empty replacement name is refused as well.
        if (copy->displayName) {
            return std::unexpected(DomainError{kRenamedCopyNotAllowed});
        }
        source.mutable_copy_from_workspace_id()->set_value(copy->from.value);
    } else {
        // The new profile and the copy are already handled, so the kept avatar is the alternative
        // left for std::get.
        auto input = keptAvatarInput(std::get<KeptAvatarProfileChoice>(choice));
        if (!input) {
            return std::unexpected(input.error());
        }
        *source.mutable_preserve_current_avatar() = std::move(*input);
    }
    return source;
}

}  // namespace quorla::rpc_contract
