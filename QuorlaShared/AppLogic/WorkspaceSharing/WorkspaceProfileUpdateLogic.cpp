/*
 * Checks a new profile, turns an update request into comparable text and decides what follows from
 * its result. A profile passes the check before it is wrapped as a source; the source and its
 * target workspace then give a fingerprint, while user and workspace give the scope the attempt is
 * stored under. Once a result is in, one function decides whether the attempt stays stored and
 * another which notice is shown. The functions keep no state, and failures come back as values: an
 * error, or none for an unreadable record.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceProfileUpdateLogic.h"

#include <initializer_list>
#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Workspace/MembershipProfileLogic.h"
#include "Domain/Workspace/WorkspaceErrorCodes.h"
#include "FirestoreContract/JsonText.h"

namespace quorla::app_logic::WorkspaceProfileUpdateLogic {
namespace {

using Source = WorkspaceProfileUpdateSource;
using Result = WorkspaceProfileUpdateResult;

// "[", the elements joined by "," and "]"; an absent element is null.
std::string jsonArrayText(std::initializer_list<std::optional<std::string_view>> elements) {
    std::string text = "[";
    for (const auto& element : elements) {
        // Only the opening bracket is there before the first element, and each element adds at
        // least two characters, so a length above 1 means that a comma is due.
        if (text.size() > 1) {
            text += ',';
        }
        // Null is written without quotes, so an absent name never equals the name "null", which is
        // written with them.
        if (element) {
            firestore::appendJsonStringLiteral(text, *element);
        } else {
            text += "null";
        }
    }
    text += ']';
    return text;
}

// The view borrows the text's characters, so the optional passed in must outlive it; the callers
// here use it within a single expression.
std::optional<std::string_view> optionalText(const std::optional<domain::CanonicalText>& text) {
    return text ? std::optional<std::string_view>(text->value) : std::nullopt;
}

}  // namespace

std::expected<std::optional<domain::CanonicalText>, domain::DomainError> checkEditableProfile(
    const EditableMembershipAvatar& avatar,
    const std::optional<domain::CanonicalText>& displayName) {
    // Comes first, so a profile with both an empty object key and a bad name reports the key.
    if (const auto* image = std::get_if<EditableMembershipAvatar::UploadedImage>(&avatar.value);
        image && image->objectKey.value.empty()) {
        return std::unexpected(domain::DomainError{domain::kEmptyImageAvatarObjectKey});
    }
    const auto name = domain::plainText(displayName);
    if (auto checked = domain::MembershipProfileLogic::validateDisplayName(name); !checked) {
        return std::unexpected(checked.error());
    }
    // Uploaded images skip this step: their own rule, the object key, was checked above.
    if (const auto* emoji = std::get_if<EditableMembershipAvatar::Emoji>(&avatar.value)) {
        // The profile rules check the name again before the emoji, as every new profile is.
        const auto profile = domain::MembershipProfileLogic::createMembershipProfile(
            {.avatar = {domain::MembershipAvatarInput::Emoji{emoji->emoji.value}},
             .displayName = name});
        if (!profile) {
            return std::unexpected(profile.error());
        }
    }
    // Hands back the caller's own text, not the plain copy that was checked, so the checks cannot
    // alter what is sent.
    return displayName;
}

std::expected<WorkspaceProfileUpdateSource, domain::DomainError> createNewSource(
    const EditableMembershipAvatar& avatar,
    const std::optional<domain::CanonicalText>& displayName) {
    auto checked = checkEditableProfile(avatar, displayName);
    if (!checked) {
        return std::unexpected(checked.error());
    }
    // The avatar is copied as given, and the name is moved out of the check's result, which is not
    // used again.
    return WorkspaceProfileUpdateSource{WorkspaceProfileUpdateSource::NewProfile{
        {.avatar = avatar, .displayName = std::move(*checked)}}};
}

// Quoting keeps the boundary between the identifiers: "a" with "b,c" gives ["a","b,c"], while
// "a,b" with "c" gives ["a,b","c"]. Joined by a bare comma, the two would be the same.
std::string storageScope(const domain::UserId& userId, const domain::WorkspaceId& workspaceId) {
    return jsonArrayText({userId.value, workspaceId.value});
}

// The kind comes first, so requests of different kinds never share a fingerprint. An emoji profile
// without a name for w1 gives ["NEW","w1",null,"EMOJI",...], and a copy from w2 gives
// ["COPY_SOURCE","w1","w2"]. Reordering or renaming an element changes the text, so a fingerprint
// made earlier no longer matches the same request.
std::string fingerprint(const domain::WorkspaceId& workspaceId,
                        const WorkspaceProfileUpdateSource& profileSource) {
    const std::string_view target = workspaceId.value;
    if (const auto* newProfile = std::get_if<Source::NewProfile>(&profileSource.value)) {
        const auto& profile = newProfile->profile;
        if (const auto* emoji =
                std::get_if<EditableMembershipAvatar::Emoji>(&profile.avatar.value)) {
            return jsonArrayText(
                {"NEW", target, optionalText(profile.displayName), "EMOJI", emoji->emoji.value});
        }
        return jsonArrayText(
            {"NEW", target, optionalText(profile.displayName), "UPLOADED_IMAGE",
             std::get<EditableMembershipAvatar::UploadedImage>(profile.avatar.value)
                 .objectKey.value});
    }
    if (const auto* copy = std::get_if<Source::CopySource>(&profileSource.value)) {
        return jsonArrayText({"COPY_SOURCE", target, copy->workspaceId.value});
    }
    if (const auto* renamed =
            std::get_if<Source::CopySourceWithDisplayName>(&profileSource.value)) {
        return jsonArrayText({"COPY_SOURCE_WITH_DISPLAY_NAME", target, renamed->workspaceId.value,
                              renamed->displayName.value});
    }
    // The last kind is taken without a test, so a kind added to the variant needs its own branch
    // above; otherwise std::get throws here.
    return jsonArrayText(
        {"PRESERVE_AVATAR", target,
         optionalText(std::get<Source::PreserveAvatar>(profileSource.value).displayName)});
}

std::optional<StoredWorkspaceProfileUpdateAttempt> parseStoredAttempt(std::string_view bytes) {
    try {
        return nlohmann::ordered_json::parse(bytes).get<StoredWorkspaceProfileUpdateAttempt>();
    } catch (...) {
        // Whatever the parser or a member's decoding refuses makes the record unusable.
        return std::nullopt;
    }
}

// A success, a busy answer and the remaining refusals give false. For example, profileInvalid
// drops the attempt, while transactionFailed keeps it.
bool shouldRetainAttempt(const WorkspaceProfileUpdateResult& result) {
    if (const auto* rejected = std::get_if<Result::Rejected>(&result.value)) {
        return rejected->reason == WorkspaceProfileUpdateRejection::transactionFailed ||
               rejected->reason == WorkspaceProfileUpdateRejection::cleanupSchedulingFailed;
    }
    if (const auto* failed = std::get_if<Result::Failed>(&result.value)) {
        // A failed call may have brought no usable answer, so whether the update was applied can
        // be unknown; keeping the attempt lets a retry carry the same operation id.
        return failed->failure != WorkspaceSharingClientFailure::configuration;
    }
    return std::holds_alternative<Result::Stale>(result.value);
}

std::optional<WorkspaceProfileUpdateFeedback> feedback(const WorkspaceProfileUpdateResult& result) {
    using Key = WorkspaceProfileUpdateFeedbackKey;
    using Kind = WorkspaceProfileUpdateFeedback::Kind;
    if (std::holds_alternative<Result::Succeeded>(result.value)) {
        return WorkspaceProfileUpdateFeedback{.key = Key::profileSaved, .kind = Kind::success};
    }
    const auto* failed = std::get_if<Result::Failed>(&result.value);
    if (!failed) {
        return std::nullopt;
    }
    // There is no default label, so compilers that check switches over enums can point out a new
    // failure; until it is listed, it gets the general failure notice below.
    switch (failed->failure) {
        case WorkspaceSharingClientFailure::network:
        case WorkspaceSharingClientFailure::unavailable:
            return WorkspaceProfileUpdateFeedback{.key = Key::networkFailed, .kind = Kind::error};
        case WorkspaceSharingClientFailure::configuration:
        case WorkspaceSharingClientFailure::unexpected:
            break;
    }
    return WorkspaceProfileUpdateFeedback{.key = Key::failed, .kind = Kind::error};
}

}  // namespace quorla::app_logic::WorkspaceProfileUpdateLogic
