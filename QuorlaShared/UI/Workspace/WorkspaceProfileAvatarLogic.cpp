/*
 * Works out what the avatar controls show from the avatar, the offered emoji and the user's own
 * picks. The functions keep no state: the caller holds the custom list, passes it to
 * `afterPaletteSelection` after a pick and gives the result to `shownCandidates`. Emoji are
 * compared as exact strings, byte for byte.
 */
#include "UI/Workspace/WorkspaceProfileAvatarLogic.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>

#include "Domain/Workspace/MembershipProfile.h"
#include "Domain/Workspace/MembershipProfileLogic.h"

namespace quorla::ui::WorkspaceProfileAvatarLogic {

namespace {

bool avatarLogicContains(const std::vector<std::string>& list, const std::string& text) {
    return std::ranges::find(list, text) != list.end();
}

}  // namespace

bool emojiMode(const domain::MembershipAvatar& avatar, bool imageSelected) {
    return std::holds_alternative<domain::MembershipAvatar::Emoji>(avatar.value) && !imageSelected;
}

// With candidates A and B, custom B and C, and `emoji` D, the result is D, A, B, C: the second B
// is skipped and D goes to the front.
std::vector<std::string> shownCandidates(const std::vector<std::string>& candidates,
                                         const std::vector<std::string>& custom,
                                         const std::string& emoji) {
    std::vector<std::string> listed = candidates;
    for (const std::string& each : custom) {
        // Checks against `candidates`, not `listed`, so an entry held twice in `custom` would show
        // twice. `afterPaletteSelection` never adds such a repeat.
        if (!avatarLogicContains(candidates, each)) {
            listed.push_back(each);
        }
    }
    if (!avatarLogicContains(listed, emoji)) {
        listed.insert(listed.begin(), emoji);
    }
    return listed;
}

// Takes `custom` by value and returns the changed copy, so the caller must store the result for
// the pick to last.
std::vector<std::string> afterPaletteSelection(std::vector<std::string> custom,
                                               const std::vector<std::string>& candidates,
                                               const std::string& picked) {
    if (!avatarLogicContains(candidates, picked) && !avatarLogicContains(custom, picked)) {
        custom.push_back(picked);
    }
    return custom;
}

bool isValidEmoji(const std::string& text) {
    const domain::MembershipProfileInput input{
        .avatar = {domain::MembershipAvatarInput::Emoji{text}},
        .displayName = std::nullopt,
    };
    // Asks the same routine that creates a profile, so no second set of emoji rules is kept here.
    return domain::MembershipProfileLogic::createMembershipProfile(input).has_value();
}

}  // namespace quorla::ui::WorkspaceProfileAvatarLogic
