// What the member profile editor shows for its variant, its display-name counter and the size of
// its emoji buttons. Pure.
#pragma once

#include <optional>
#include <string>

namespace quorla::ui {

// The invitation variant as the layout sees it: whether the workspace name is asked for first,
// and whether the member's profile is part of the set-up.
struct WorkspaceInvitationProfileShape {
    bool nameRequired = false;
    bool needsProfile = false;

    bool operator==(const WorkspaceInvitationProfileShape&) const = default;
};

struct WorkspaceProfileEditorLayout {
    enum class Title { profileEdit, createInvitation };
    enum class Header { none, workspaceNameFirst, invitationProfile, createInvitation };

    Title title = Title::profileEdit;
    // The header row's title; `none` is no header row.
    Header header = Header::none;
    // The description under the header's title.
    bool headerDescription = false;
    bool nameSection = false;
    // The "your profile" section holding the description.
    bool profileHeadingSection = false;
    // The avatar and display-name sections.
    bool profileSections = true;
    bool toolbarSave = false;
    bool invitationButton = false;

    // Without an invitation the profile alone, the toolbar save with `showSave`; with one the
    // header, the name first when required, the profile when needed and the bottom button, never
    // the toolbar save.
    [[nodiscard]] static WorkspaceProfileEditorLayout of(
        const std::optional<WorkspaceInvitationProfileShape>& invitation, bool showSave);

    bool operator==(const WorkspaceProfileEditorLayout&) const = default;
};

// The Unicode scalars of `name` as typed (UTF-8), then "/50": no cap, nothing trimmed.
[[nodiscard]] std::string displayNameCounterText(const std::string& name);

// As tall as the display-name input: its line height plus 8 above and below, at least 44.
[[nodiscard]] double emojiButtonSize(double lineHeight);

}  // namespace quorla::ui
