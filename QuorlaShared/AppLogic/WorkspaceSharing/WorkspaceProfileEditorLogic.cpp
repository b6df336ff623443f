/*
 * Checks the display name typed into the profile editor and works out which emoji the editor
 * offers and starts on. The name check and the emoji functions share no state. Both emoji
 * functions go through one helper that looks for an emoji in the current avatar, so an uploaded
 * image and a missing avatar lead to the same defaults.
 */
#include "AppLogic/WorkspaceSharing/WorkspaceProfileEditorLogic.h"

#include <algorithm>
#include <string_view>

#include "Domain/Text/UnicodeText.h"
#include "Domain/Workspace/MembershipProfileLogic.h"

namespace quorla::app_logic::WorkspaceProfileEditorLogic {
namespace {

// Written out: ICU's White_Space holds U+0085 and lacks U+FEFF, which this check must not.
bool isDisplayNameBlank(char32_t scalar) {
    return (scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x20 || scalar == 0xA0 ||
           scalar == 0x1680 || (scalar >= 0x2000 && scalar <= 0x200A) || scalar == 0x2028 ||
           scalar == 0x2029 || scalar == 0x202F || scalar == 0x205F || scalar == 0x3000 ||
           scalar == 0xFEFF;
}

// Points into the caller's avatar instead of copying, so the result is valid only while that
// optional lives unchanged. Null covers both no avatar and an avatar that is not an emoji.
const std::string* currentEmoji(const std::optional<domain::MembershipAvatar>& avatar) {
    if (!avatar) {
        return nullptr;
    }
    const auto* emoji = std::get_if<domain::MembershipAvatar::Emoji>(&avatar->value);
    return emoji ? &emoji->emoji : nullptr;
}

}  // namespace

std::expected<std::string, WorkspaceProfileDisplayNameValidationError> validateDisplayName(
    const std::string& text) {
    const std::u32string scalars = domain::toScalars(text);
    // all_of holds for an empty range, so an empty text is refused here as well as one made of
    // blanks.
    if (std::ranges::all_of(scalars, isDisplayNameBlank)) {
        return std::unexpected(WorkspaceProfileDisplayNameValidationError::required);
    }
    // Counts every scalar, outer blanks included: 50 letters after one space make 51 and are
    // refused.
    if (scalars.size() > domain::MembershipProfileLogic::DISPLAY_NAME_MAX_CODE_POINTS) {
        return std::unexpected(WorkspaceProfileDisplayNameValidationError::tooLong);
    }
    return text;
}

std::vector<std::string> emojiCandidates(
    const std::optional<domain::MembershipAvatar>& currentAvatar) {
    const auto& candidates = domain::MembershipProfileLogic::emojiCandidates;
    std::vector<std::string> choices;
    const std::string* emoji = currentEmoji(currentAvatar);
    // An emoji already among the candidates is not added again, so the list has six entries, or
    // seven with a foreign emoji in front.
    if (emoji && std::ranges::find(candidates, *emoji) == candidates.end()) {
        choices.push_back(*emoji);
    }
    choices.insert(choices.end(), candidates.begin(), candidates.end());
    return choices;
}

std::string initialEmoji(const std::optional<domain::MembershipAvatar>& currentAvatar,
                         const domain::RandomSource& random) {
    // The random source is drawn on only when there is no emoji to keep.
    if (const std::string* emoji = currentEmoji(currentAvatar)) {
        return *emoji;
    }
    return domain::MembershipProfileLogic::randomEmoji(random);
}

}  // namespace quorla::app_logic::WorkspaceProfileEditorLogic
