// The rules of the profile avatar controls: which mode shows, which emoji the grid offers and what
// a pick from the character palette adds. Pure.
#pragma once

#include <string>
#include <vector>

#include "Domain/Workspace/MembershipAvatar.h"

namespace quorla::ui::WorkspaceProfileAvatarLogic {

// An emoji avatar while the image avatar is not chosen; an image or unknown avatar is neither mode
// until the image is chosen.
[[nodiscard]] bool emojiMode(const domain::MembershipAvatar& avatar, bool imageSelected);

// The candidates, then the custom picks that are not among them, each in its order; `emoji`
// (as given, never trimmed) first when it is in neither. No limit on the number.
[[nodiscard]] std::vector<std::string> shownCandidates(const std::vector<std::string>& candidates,
                                                       const std::vector<std::string>& custom,
                                                       const std::string& emoji);

// `custom` with `picked` appended when it is in neither list.
[[nodiscard]] std::vector<std::string> afterPaletteSelection(
    std::vector<std::string> custom, const std::vector<std::string>& candidates,
    const std::string& picked);

// What a profile accepts as its emoji avatar without a display name: one grapheme, an emoji, at
// most 64 UTF-8 bytes.
[[nodiscard]] bool isValidEmoji(const std::string& text);

}  // namespace quorla::ui::WorkspaceProfileAvatarLogic
