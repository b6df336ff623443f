// The task detail screen's inputs, each read from the host's store when the screen asks.
#include <algorithm>
#include <utility>

#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayError.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Workspace/Workspace.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "Quorla/Root/TaskDetail/RootTaskAttachmentActions.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHost.h"
#include "UI/TaskDetail/TaskDetailHostValues.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/Workspace/WorkspaceMembershipAvatar.h"

namespace quorla::app {
namespace {

namespace values = ui::TaskDetailHostValues;

// An unset value becomes a null QString, so a reader testing for emptiness cannot tell it from an
// empty string.
QString detailText(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

}  // namespace

bool RootTaskDetailHost::loading() const {
    return store_->loading();
}

// The loading texts are the app shell's bootstrap texts, looked up in the host's locale.
QString RootTaskDetailHost::loadingTitle() const {
    return QString::fromStdString(l10n::AppShell::Bootstrap::title(locale_));
}

QString RootTaskDetailHost::loadingMessage() const {
    return QString::fromStdString(l10n::AppShell::Bootstrap::message(locale_));
}

// The store builds the view data and calls back for each member label it needs. The label rests on
// the display name and the two flags; the user ID is ignored. The locale is copied into the
// callback, which therefore does not depend on the host.
ui::TaskDetailViewDataValue RootTaskDetailHost::data() const {
    return ui::TaskDetailViewDataValue(
        store_->viewData([locale = locale_](const std::optional<std::string>& /*userID*/,
                                            const std::optional<std::string>& displayName,
                                            bool isSignedInUser, bool hasNoMembership) {
            return values::memberLabel(displayName, isSignedInUser, hasNoMembership, locale);
        }));
}

QString RootTaskDetailHost::title() const {
    return QString::fromStdString(store_->title());
}

QString RootTaskDetailHost::note() const {
    return QString::fromStdString(store_->note());
}

QString RootTaskDetailHost::subtaskDraft() const {
    return QString::fromStdString(store_->subtaskDraft());
}

QString RootTaskDetailHost::commentDraft() const {
    return QString::fromStdString(store_->commentDraft());
}

// Sorted by ID, so the same selection always reads as the same list whatever order the store
// yields: b, a and a, b both give a, b.
QStringList RootTaskDetailHost::selectedAssigneeIDs() const {
    QStringList identities;
    for (const domain::UserId& userID : store_->selectedAssigneeIDs()) {
        identities.push_back(QString::fromStdString(userID.value));
    }
    identities.sort();
    return identities;
}

QString RootTaskDetailHost::editingSubtaskID() const {
    return detailText(store_->editingSubtaskID());
}

// The store keeps edit drafts by subtask ID, so the subtask being edited picks the draft. With no
// edit running the result is empty.
QString RootTaskDetailHost::subtaskEditDraft() const {
    const std::optional<std::string>& editing = store_->editingSubtaskID();
    return editing ? QString::fromStdString(store_->subtaskEditDraft(domain::SubtaskId{*editing}))
                   : QString();
}

QString RootTaskDetailHost::lastAddedSubtaskID() const {
    return detailText(store_->lastAddedSubtaskID());
}

QString RootTaskDetailHost::deviceTimeZone() const {
    return QString::fromStdString(store_->deviceTimeZone());
}

// The store holds error codes, not words. This and the other error inputs turn the code into text
// in the host's locale at each read, and give an empty string when there is no text for it.
QString RootTaskDetailHost::titleError() const {
    return detailText(values::titleError(store_->titleErrorCode(), locale_));
}

QString RootTaskDetailHost::noteError() const {
    return detailText(values::noteError(store_->noteErrorCode(), locale_));
}

QString RootTaskDetailHost::subtaskError() const {
    return detailText(values::subtaskError(store_->subtaskErrorCode(), locale_));
}

// Only for the subtask being edited: a code left from an edit that ended shows nothing.
QString RootTaskDetailHost::subtaskEditError() const {
    const std::optional<std::string>& editing = store_->editingSubtaskID();
    return editing ? detailText(values::subtaskError(
                         store_->subtaskEditErrorCode(domain::SubtaskId{*editing}), locale_))
                   : QString();
}

QString RootTaskDetailHost::commentError() const {
    return detailText(values::commentError(store_->commentErrorCode(), locale_));
}

bool RootTaskDetailHost::statusSaving() const {
    return store_->statusSaving();
}

bool RootTaskDetailHost::pinSaving() const {
    return store_->pinSaving();
}

bool RootTaskDetailHost::childSaving() const {
    return store_->childSaving();
}

bool RootTaskDetailHost::subtaskMotionActive() const {
    return store_->subtaskMotionActive();
}

bool RootTaskDetailHost::deleting() const {
    return store_->deleting();
}

// The store picks the image by the locale's raw value; without one the result is an empty QUrl,
// not an error.
QUrl RootTaskDetailHost::guideImageURL() const {
    const std::optional<std::string> url = store_->guideImageURL(domain::toRawValue(locale_));
    return url ? QUrl(QString::fromStdString(*url)) : QUrl();
}

// Taken from the route the host was given, not from the store, and empty when the route names no
// comment.
QString RootTaskDetailHost::focusCommentID() const {
    return detailText(inputs_.route.commentId);
}

// Avatars keyed by the raw user ID, for the workspace's memberships and not just the task's
// assignees. Empty until the store has a ready state.
std::map<std::string, ui::TaskListAvatarData> RootTaskDetailHost::assigneeAvatars() const {
    std::map<std::string, ui::TaskListAvatarData> avatars;
    const local_db::LocalReadyTaskListState* ready = store_->ready();
    if (ready == nullptr) {
        return avatars;
    }
    for (const domain::Membership& membership : ready->workspace.memberships) {
        // The try sits inside the loop so that one failing membership costs only its own entry.
        // Should a user ID occur twice, emplace keeps the first avatar.
        try {
            avatars.emplace(membership.userId.value, ui::WorkspaceMembershipAvatar::data(
                                                         membership.profile, membership.userId,
                                                         inputs_.publicAssetsBaseURL));
        } catch (const app_logic::MembershipAvatarDisplayError&) {
            // A membership whose avatar cannot be shown is left out.
        }
    }
    return avatars;
}

// The same avatars as assigneeAvatars(), wrapped in variants under the user ID.
QVariantMap RootTaskDetailHost::assigneeAvatarValues() const {
    QVariantMap made;
    // The loop keeps the returned map alive until it ends, so its avatars can be moved out instead
    // of copied.
    for (auto& [userID, avatar] : assigneeAvatars()) {
        made.insert(QString::fromStdString(userID),
                    QVariant::fromValue(ui::TaskListAvatarValue(std::move(avatar))));
    }
    return made;
}

// Joins the saved task's assignee IDs with the workspace memberships and their avatars, in the
// order the task lists them. This is the saved assignment, while selectedAssigneeIDs() reads the
// store's selection.
std::vector<ui::TaskListRowAssignee> RootTaskDetailHost::savedAssignees() const {
    std::vector<ui::TaskListRowAssignee> assignees;
    const local_db::LocalReadyTaskListState* ready = store_->ready();
    // The task may be absent even when the state is ready, so both are checked before either is
    // dereferenced.
    if (ready == nullptr || !store_->task()) {
        return assignees;
    }
    // Built once before the loop, since each call walks all memberships.
    const std::map<std::string, ui::TaskListAvatarData> avatars = assigneeAvatars();
    for (const domain::UserId& userID : store_->task()->assigneeUserIds) {
        const domain::Membership* membership = domain::findMembership(ready->workspace, userID);
        const auto avatar = avatars.find(userID.value);
        // An assignee needs both a membership and an avatar. With assignees a, b and c, where b
        // has no membership and c's avatar could not be made, only a is returned.
        if (membership == nullptr || avatar == avatars.end()) {
            continue;
        }
        // The membership was found above, so the "no membership" flag is false; comparing with the
        // ready user lets the label single out the signed-in user.
        assignees.push_back({.userID = userID,
                             .name = values::memberLabel(membership->profile.displayName,
                                                         userID == ready->user.id, false, locale_),
                             .avatar = avatar->second});
    }
    return assignees;
}

// The entries of savedAssignees() as maps. The keys userID, name and avatar are looked up by
// string, so renaming one here means renaming it wherever it is read.
QVariantList RootTaskDetailHost::savedAssigneeValues() const {
    QVariantList made;
    for (ui::TaskListRowAssignee& assignee : savedAssignees()) {
        made.push_back(QVariantMap{
            {QStringLiteral("userID"), QString::fromStdString(assignee.userID.value)},
            {QStringLiteral("name"), QString::fromStdString(assignee.name)},
            {QStringLiteral("avatar"),
             QVariant::fromValue(ui::TaskListAvatarValue(std::move(assignee.avatar)))}});
    }
    return made;
}

// Empty until the store has a ready state, so an empty ID means "not known yet" and matches no
// member.
QString RootTaskDetailHost::currentUserID() const {
    const local_db::LocalReadyTaskListState* ready = store_->ready();
    return ready != nullptr ? QString::fromStdString(ready->user.id.value) : QString();
}

// Worked out in the store's device time zone at each read. The task is handed on as it is, present
// or not.
ui::TaskDetailScheduleSummaryValue RootTaskDetailHost::schedule() const {
    return ui::TaskDetailScheduleSummaryValue(
        values::scheduleSummary(store_->task(), store_->deviceTimeZone()));
}

// Read afresh from the attachment services, which must exist before the screen asks.
ui::TaskAttachmentPresentation RootTaskDetailHost::attachments() const {
    return rootTaskAttachmentPresentation(*attachmentServices_);
}

QObject* RootTaskDetailHost::attachmentActionsObject() const {
    return attachmentActions_.get();
}

bool RootTaskDetailHost::readOnly() const {
    return store_->isReadOnly();
}

// The choices of moveDestinations() as maps with the keys id, label and selected, in the same
// order.
QVariantList RootTaskDetailHost::moveDestinationValues() const {
    QVariantList made;
    for (const ui::TaskListChoice& choice : moveDestinations()) {
        made.push_back(QVariantMap{{QStringLiteral("id"), QString::fromStdString(choice.id)},
                                   {QStringLiteral("label"), QString::fromStdString(choice.label)},
                                   {QStringLiteral("selected"), choice.selected}});
    }
    return made;
}

std::vector<ui::TaskListChoice> RootTaskDetailHost::moveDestinations() const {
    std::vector<ui::TaskListChoice> choices;
    for (const domain::List& list : store_->moveDestinations()) {
        // No destination is marked as selected: the entries are places to move to, not a current
        // value.
        choices.push_back({.id = list.id.value, .label = list.name.value, .selected = false});
    }
    return choices;
}

}  // namespace quorla::app
