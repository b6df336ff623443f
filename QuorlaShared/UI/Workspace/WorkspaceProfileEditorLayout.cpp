/*
 * Maps the editor's variant to the sections it shows, and holds the counter and button-size
 * arithmetic.
 */
#include "UI/Workspace/WorkspaceProfileEditorLayout.h"

#include <algorithm>
#include <cstddef>

#include "DesignTokens/DesignTokens.h"

namespace quorla::ui {

namespace {

constexpr int kDisplayNameMaximumScalars = 50;

}  // namespace

WorkspaceProfileEditorLayout WorkspaceProfileEditorLayout::of(
    const std::optional<WorkspaceInvitationProfileShape>& invitation, bool showSave) {
    WorkspaceProfileEditorLayout layout;
    // Leaves the other defaults standing, which describe plain profile editing: no header row,
    // profile sections on.
    if (!invitation.has_value()) {
        layout.toolbarSave = showSave;
        return layout;
    }
    layout.title = Title::createInvitation;
    layout.invitationButton = true;
    layout.profileSections = invitation->needsProfile;
    // Tested first because a required name wins the header even when the profile is needed too.
    // Both flags give the name section, profile heading and profile sections; neither gives only
    // the plain header and the button.
    if (invitation->nameRequired) {
        layout.header = Header::workspaceNameFirst;
        layout.nameSection = true;
        layout.profileHeadingSection = invitation->needsProfile;
    } else if (invitation->needsProfile) {
        layout.header = Header::invitationProfile;
        layout.headerDescription = true;
    } else {
        layout.header = Header::createInvitation;
    }
    return layout;
}

// For "aé", bytes 61 C3 A9, only A9 is a continuation byte, so the text is "2/50". An empty name
// gives "0/50".
std::string displayNameCounterText(const std::string& name) {
    // A scalar starts at every byte that is not a continuation byte.
    const auto scalars = std::ranges::count_if(
        name, [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U; });
    return std::to_string(scalars) + "/" + std::to_string(kDisplayNameMaximumScalars);
}

// A line height of 20 makes 36 and is raised to 44; one of 30 makes 46 and is kept.
double emojiButtonSize(double lineHeight) {
    return std::max(design_tokens::Control::minimumInteractiveSize,
                    lineHeight + 2 * design_tokens::Spacing::small);
}

}  // namespace quorla::ui
