/*
 * Turns the availabilities of leaving and deleting a workspace into the section's rows, a press on
 * a row into a confirmation, and that confirmation into the alert to show. Nothing is kept between
 * the calls: the caller carries the result of leaveDecision or deleteDecision over to alert. A
 * blocked confirmation already holds its text in the locale of the decision, while the other texts
 * are looked up in the locale given to alert.
 */
#include "UI/Workspace/WorkspaceExitSectionLogic.h"

#include <cstdint>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui::WorkspaceExitSectionLogic {

namespace sharing = l10n::WorkspaceSharing;

// The three tests are independent: with both actions hidden and an exit running, the result is the
// progress row alone.
std::vector<WorkspaceExitRow> rows(const WorkspaceLeaveAvailability& leave,
                                   const WorkspaceDeleteAvailability& delete_,
                                   bool exitInProgress) {
    std::vector<WorkspaceExitRow> shown;
    if (leave.visible) {
        shown.push_back(WorkspaceExitRow::leave);
    }
    if (delete_.visible) {
        shown.push_back(WorkspaceExitRow::delete_);
    }
    if (exitInProgress) {
        shown.push_back(WorkspaceExitRow::progress);
    }
    return shown;
}

// Only the rejection decides here; `visible` is not read, so hiding the row is left to rows.
WorkspaceExitConfirmation leaveDecision(const WorkspaceLeaveAvailability& leave,
                                        l10n::AppLocale locale) {
    if (leave.rejection == domain::LeaveWorkspaceRejectionCode::lastSharedWorkspaceLeave) {
        return {WorkspaceExitConfirmation::Blocked{sharing::lastSharedWorkspaceLeave(locale)}};
    }
    return {WorkspaceExitConfirmation::Leave{}};
}

WorkspaceExitConfirmation deleteDecision(const WorkspaceDeleteAvailability& delete_,
                                         l10n::AppLocale locale) {
    using enum domain::DeleteWorkspaceRejectionCode;
    if (delete_.rejection == lastPersonalWorkspaceDelete) {
        return {WorkspaceExitConfirmation::Blocked{sharing::lastPersonalWorkspaceDelete(locale)}};
    }
    if (delete_.rejection == lastSharedWorkspaceDelete) {
        return {WorkspaceExitConfirmation::Blocked{sharing::lastSharedWorkspaceDelete(locale)}};
    }
    return {WorkspaceExitConfirmation::Delete{}};
}

namespace {

std::string exitDeleteMessage(const domain::Workspace& workspace, l10n::AppLocale locale) {
    if (workspace.kind == domain::WorkspaceKind::shared) {
        return sharing::deleteSharedWorkspaceConfirmationBody(
            locale, static_cast<std::int64_t>(workspace.memberships.size()), std::nullopt);
    }
    return sharing::deletePersonalWorkspaceConfirmationBody(locale);
}

}  // namespace

WorkspaceExitAlert alert(const WorkspaceExitConfirmation& confirmation,
                         const domain::Workspace& workspace, l10n::AppLocale locale) {
    using Role = WorkspaceExitAlertButtonRole;
    // Shared by the leave and delete alerts below; the blocked alert brings its own button, also
    // with the cancel role.
    const WorkspaceExitAlertButton cancel{l10n::AppShell::TaskDetail::deleteCancelLabel(locale),
                                          Role::cancel};
    if (const auto* blocked =
            std::get_if<WorkspaceExitConfirmation::Blocked>(&confirmation.value)) {
        // The reason is the title, so there is no message, and without a destructive button there
        // is nothing to confirm.
        return {blocked->text,
                std::nullopt,
                {{l10n::AppShell::Support::dismissLabel(locale), Role::cancel}}};
    }
    if (std::holds_alternative<WorkspaceExitConfirmation::Leave>(confirmation.value)) {
        return {sharing::leaveWorkspaceConfirmationTitle(locale, workspace.name),
                sharing::leaveWorkspaceConfirmationBody(locale),
                {{sharing::leaveWorkspaceConfirm(locale), Role::destructive}, cancel}};
    }
    // Delete is what remains after the two tests above. A further alternative in the variant would
    // also end up here, so it needs its own branch first.
    return {sharing::deleteWorkspaceConfirmationTitle(locale, workspace.name),
            exitDeleteMessage(workspace, locale),
            {{l10n::AppShell::TaskDetail::deleteConfirmLabel(locale), Role::destructive}, cancel}};
}

}  // namespace quorla::ui::WorkspaceExitSectionLogic
