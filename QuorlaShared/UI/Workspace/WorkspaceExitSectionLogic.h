// What the section for leaving or deleting a workspace shows and asks. Pure.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Domain/Workspace/Workspace.h"
#include "Domain/Workspace/WorkspaceExitLogic.h"
#include "L10n/Runtime/AppLocale.h"

namespace quorla::ui {

using WorkspaceLeaveAvailability =
    domain::WorkspaceExitAvailability<domain::LeaveWorkspaceRejectionCode>;
using WorkspaceDeleteAvailability =
    domain::WorkspaceExitAvailability<domain::DeleteWorkspaceRejectionCode>;

enum class WorkspaceExitRow { leave, delete_, progress };

// The alert a row's press asks for: why the step cannot be taken (its text looked up at the
// press), or the confirmation to leave or to delete.
struct WorkspaceExitConfirmation {
    struct Blocked {
        std::string text;

        bool operator==(const Blocked&) const = default;
    };
    struct Leave {
        bool operator==(const Leave&) const = default;
    };
    struct Delete {
        bool operator==(const Delete&) const = default;
    };

    std::variant<Blocked, Leave, Delete> value;

    bool operator==(const WorkspaceExitConfirmation&) const = default;
};

enum class WorkspaceExitAlertButtonRole { cancel, destructive };

struct WorkspaceExitAlertButton {
    std::string label;
    WorkspaceExitAlertButtonRole role = WorkspaceExitAlertButtonRole::cancel;

    bool operator==(const WorkspaceExitAlertButton&) const = default;
};

// The destructive button, when there is one, confirms the alert's step.
struct WorkspaceExitAlert {
    std::string title;
    std::optional<std::string> message;
    std::vector<WorkspaceExitAlertButton> buttons;

    bool operator==(const WorkspaceExitAlert&) const = default;
};

namespace WorkspaceExitSectionLogic {

// The visible rows in the order leave, delete, progress (the progress row while an exit runs);
// empty when the section shows nothing at all.
[[nodiscard]] std::vector<WorkspaceExitRow> rows(const WorkspaceLeaveAvailability& leave,
                                                 const WorkspaceDeleteAvailability& delete_,
                                                 bool exitInProgress);

// Blocked as the only workspace for `lastSharedWorkspaceLeave`; the leave confirmation for no
// rejection or any other one.
[[nodiscard]] WorkspaceExitConfirmation leaveDecision(const WorkspaceLeaveAvailability& leave,
                                                      l10n::AppLocale locale);

// Blocked for `lastPersonalWorkspaceDelete` and `lastSharedWorkspaceDelete`, each with its own
// text; the delete confirmation otherwise.
[[nodiscard]] WorkspaceExitConfirmation deleteDecision(const WorkspaceDeleteAvailability& delete_,
                                                       l10n::AppLocale locale);

// Blocked: its text as the title and one "Close". Leave and delete: the title naming the
// workspace unchanged, the message, then the destructive button and "Cancel". A shared
// workspace's delete message counts its memberships (every member, the user too); the personal
// and unknown kinds never show a count.
[[nodiscard]] WorkspaceExitAlert alert(const WorkspaceExitConfirmation& confirmation,
                                       const domain::Workspace& workspace, l10n::AppLocale locale);

}  // namespace WorkspaceExitSectionLogic

}  // namespace quorla::ui
