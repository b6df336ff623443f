/*
 * Gives the settings screen values computed at each read from the host's current workspace, its
 * sharing store and the ready account data, and passes the user's edits on to that store. The
 * host's change signal runs followStore(), which moves the signal connections to the host's
 * present store; those signals and the host's own are relayed as changed(). The actions are built
 * once, hold the host weakly and look up its store at each call, while the coroutine helpers own
 * the store until their request ends. Leaving or deleting takes a snapshot of the account first
 * and afterwards picks a remaining workspace to show.
 */
#include "Quorla/Root/Workspace/RootWorkspaceSettings.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/Attachments/AttachmentManagementLogic.h"
#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayError.h"
#include "AppLogic/WorkspaceSharing/WorkspaceMemberSettingsLogic.h"
#include "Domain/Core/RawValue.h"
#include "Domain/Task/AttachmentLogic.h"
#include "Domain/Workspace/WorkspaceExitLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/Workspace/RootWorkspaceBackgroundImageHost.h"
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"
#include "Quorla/Root/Workspace/RootWorkspaceNotificationSettingsHost.h"
#include "Quorla/Root/Workspace/RootWorkspaceSettingsHostFactory.h"
#include "Runtime/TaskHandle.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Navigation/RouteValue.h"
#include "UI/Workspace/WorkspaceMembershipAvatar.h"
#include "UI/Workspace/WorkspaceSharingCopy.h"

namespace quorla::app {
namespace {

using app_composition::WorkspaceSharingStore;

// Parameters, not captures: they live in the coroutine's frame. A call taking arguments is made
// before it is awaited: g++ 12 destroys the temporaries of a co_await expression twice.
QCoro::Task<bool> rootSettingsRename(std::shared_ptr<WorkspaceSharingStore> store) {
    // A host that is gone or has no store ends the rename as false, with no request made.
    if (!store) {
        co_return false;
    }
    co_return co_await store->renameWorkspace();
}

QCoro::Task<void> rootSettingsInvite(QPointer<RootWorkspaceHost> host) {
    if (host) {
        co_await host->invite();
    }
}

QCoro::Task<void> rootSettingsRemove(std::shared_ptr<WorkspaceSharingStore> store,
                                     std::string memberId) {
    if (!store) {
        co_return;
    }
    QCoro::Task<void> removal = store->removeMember(domain::UserId{std::move(memberId)});
    co_await std::move(removal);
}

QCoro::Task<void> rootSettingsCompression(
    std::shared_ptr<WorkspaceSharingStore> store, bool compress,
    WorkspaceSharingStore::SynchronizedImageCompression synchronized) {
    QCoro::Task<void> update = store->updateImageCompression(compress, std::move(synchronized));
    co_await std::move(update);
}

QCoro::Task<void> rootSettingsExit(std::weak_ptr<AppEnvironment> weak,
                                   std::shared_ptr<WorkspaceSharingStore> store,
                                   std::optional<RootWorkspaceExitContext> context, bool leave) {
    // Without a context nothing is sent, because the step after the exit would have no user to
    // check and no list to choose a destination from.
    if (!store || !context || !store->workspaceId()) {
        co_return;
    }
    // Copied before the request, so that the destination is worked out against the workspace that
    // was exited, whatever the store holds once the await returns.
    const domain::WorkspaceId exited = *store->workspaceId();
    bool done = false;
    if (leave) {
        // Only the result left counts as done; after any other result the user stays where they
        // are.
        done = (co_await store->leaveWorkspace()) == app_logic::WorkspaceLeaveResult::left;
    } else {
        done = co_await store->deleteWorkspace();
    }
    // The environment is not kept alive by a running exit. If it is gone by now there is nothing
    // to navigate, even though the exit succeeded.
    if (const auto environment = weak.lock(); environment && done) {
        rootReturnToTaskList(*environment, exited, *context);
    }
}

QString rootSettingsText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

void rootReturnToTaskList(AppEnvironment& environment, const domain::WorkspaceId& exited,
                          const RootWorkspaceExitContext& context) {
    const auto& user = environment.accountLink().user();
    // The user may have signed out or switched accounts during the request; the navigation then
    // belongs to nobody and is dropped.
    if (!user || user->uid != context.userId.value) {
        return;
    }
    // The snapshot taken before the exit is only the fallback. Ready account data of the same user
    // replaces it, since workspaces may have been added or removed meanwhile.
    std::optional<domain::WorkspaceId> personal = context.personalWorkspaceId;
    std::vector<domain::WorkspaceId> workspaceIds = context.workspaceIds;
    if (const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(
            &environment.accountData->state().local.value);
        ready != nullptr && ready->user.id == context.userId) {
        personal = ready->user.personalWorkspaceId;
        workspaceIds = ready->user.workspaceIds;
    }
    // Either list can still contain the exited workspace, as the local data may not have caught
    // up. With ids A, B, C, personal A and B exited, A and C remain and the target is A. Had A
    // been exited, the personal id would no longer be found and the target would be B, the first
    // one left.
    std::erase(workspaceIds, exited);
    std::optional<std::string> target;
    if (personal && std::ranges::find(workspaceIds, *personal) != workspaceIds.end()) {
        target = personal->value;
    } else if (!workspaceIds.empty()) {
        target = workspaceIds.front().value;
    }
    // When no workspace remains the target is empty and the route carries no workspace id.
    if (auto* navigator = environment.navigator()) {
        navigator->showTaskList(app_logic::TaskListRoute{
            .selection = app_logic::TaskListRoute::FirstList{}, .workspaceId = std::move(target)});
    }
}

RootWorkspaceSettings::RootWorkspaceSettings(std::shared_ptr<AppEnvironment> environment,
                                             RootWorkspaceHost& host,
                                             ui::DisplaySettingsStore* displaySettings,
                                             QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      host_(&host),
      displaySettings_(displaySettings) {
    // The closures below can be copied and outlive the host, so they hold it through a pointer
    // that turns null with it and ask for the store at each call, which follows a replaced store.
    const QPointer<RootWorkspaceHost> held(&host);
    actions_ = ui::WorkspaceSettingsActions(
        [held] { return rootSettingsRename(held ? held->store() : nullptr); },
        [held] { return rootSettingsInvite(held); },
        [held](std::string memberId) {
            return rootSettingsRemove(held ? held->store() : nullptr, std::move(memberId));
        });
    // environment_ is an owning pointer; the exit actions take a weak one, so that copies of them
    // do not prolong the environment's life.
    const std::weak_ptr<AppEnvironment> weak = environment_;
    const QPointer self(this);
    // exitContext() is evaluated as an argument, before the request starts, so it describes the
    // account as it was before the exit.
    leaveAction_ = ui::WorkspaceAsyncAction([weak, held, self] {
        return rootSettingsExit(weak, held ? held->store() : nullptr,
                                self ? self->exitContext() : std::nullopt, true);
    });
    deleteAction_ = ui::WorkspaceAsyncAction([weak, held, self] {
        return rootSettingsExit(weak, held ? held->store() : nullptr,
                                self ? self->exitContext() : std::nullopt, false);
    });
    // The sheet's store is the host's at each call.
    const auto store = [held]() -> WorkspaceSharingStore* {
        return held ? held->store().get() : nullptr;
    };
    invitationProfileActions_ = ui::WorkspaceProfileActions(
        [store] {
            if (auto* bound = store()) {
                bound->selectEmojiAvatar();
            }
        },
        [store](const std::string& emoji) {
            if (auto* bound = store()) {
                bound->selectEmoji(emoji);
            }
        },
        [store] {
            auto* bound = store();
            return bound != nullptr && bound->canPickImage();
        },
        [store](const QByteArray& bytes) {
            if (auto* bound = store()) {
                bound->selectImage(bytes);
            }
        },
        [store] {
            if (auto* bound = store()) {
                bound->imageSelectionFailed();
            }
        },
        [held]() -> QCoro::Task<void> {
            // This callback suspends, so unlike the plain ones above it owns the store in its own
            // frame. The store then survives the await even if the host replaces it.
            if (const std::shared_ptr<WorkspaceSharingStore> bound =
                    held ? held->store() : nullptr) {
                co_await bound->saveProfileAndCreateInvitation();
            }
        });
    connect(&host, &RootWorkspaceHost::changed, this, [this] {
        // The connections move first, because the host's change may mean that its store was
        // replaced.
        followStore();
        Q_EMIT changed();
    });
    // The host may already have a store, and no change signal would announce it.
    followStore();
}

RootWorkspaceSettings::~RootWorkspaceSettings() = default;

void RootWorkspaceSettings::followStore() {
    WorkspaceSharingStore* store = host_ ? host_->store().get() : nullptr;
    // The host also changes for other reasons; while the store is the same its connections stay as
    // they are.
    if (store == followed_) {
        return;
    }
    for (const QMetaObject::Connection& connection : storeConnections_) {
        // A running request can keep the former store alive, and it would otherwise go on
        // triggering changed() for values that are no longer shown.
        disconnect(connection);
    }
    storeConnections_.clear();
    followed_ = store;
    if (store == nullptr) {
        return;
    }
    using Store = WorkspaceSharingStore;
    // The getters are read again only after changed(), so one that reads a further store value
    // needs that value's signal here, unless the host announces it. The braced list also requires
    // each signal to have the same member pointer type.
    for (const auto signal :
         {&Store::nameChanged, &Store::nameFeedbackChanged, &Store::busyChanged,
          &Store::compressAttachmentImagesChanged, &Store::profileValidationRevisionChanged,
          &Store::profileSaveRevisionChanged, &Store::workspaceExitInProgressChanged,
          &Store::displayNameFeedbackChanged, &Store::invitationProfilePresentedChanged,
          &Store::createdInvitationChanged, &Store::invitationWorkspaceNameChanged,
          &Store::invitationWorkspaceNameFeedbackChanged,
          &Store::invitationNeedsWorkspaceNameChanged, &Store::invitationNeedsProfileChanged,
          &Store::displayNameChanged, &Store::profileDirtyChanged}) {
        // Queued: a store action changes several values one after another, and the screen must
        // see only where it ends (a cancel that clears the sheet's name error after closing the
        // sheet would otherwise show the settings' own profile error for a moment, and open it).
        storeConnections_.push_back(
            connect(store, signal, this, &RootWorkspaceSettings::changed, Qt::QueuedConnection));
    }
}

// Empty until the task list store is ready. The getters that depend on the user's own membership
// then answer with no rows or with false.
std::optional<domain::UserId> RootWorkspaceSettings::readyUserId() const {
    const auto* ready = environment_->taskList(nullptr).store().ready();
    if (ready == nullptr) {
        return std::nullopt;
    }
    return ready->user.id;
}

QString RootWorkspaceSettings::workspaceId() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    return current != nullptr ? QString::fromStdString(current->workspace.id.value) : QString();
}

QString RootWorkspaceSettings::storageUsage() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    if (current == nullptr) {
        return {};
    }
    const auto policy =
        domain::AttachmentLogic::resolveAttachmentUploadPolicy(current->workspaceFigures.limits);
    // Limits that give no upload policy leave the usage text empty, as there is nothing to measure
    // the used bytes against.
    if (!policy) {
        return {};
    }
    return QString::fromStdString(app_logic::AttachmentManagementLogic::formatUsage(
        app_logic::AttachmentManagementLogic::usage(current->workspaceFigures.attachmentBytesUsed,
                                                    *policy),
        domain::toRawValue(host_->locale())));
}

// This is the store's editable name, not the saved one in the current workspace; renameDisabled()
// compares the two.
QString RootWorkspaceSettings::name() const {
    return host_ && host_->store() ? host_->store()->name() : QString();
}

bool RootWorkspaceSettings::compressAttachmentImages() const {
    return host_ && host_->store() && host_->store()->compressAttachmentImages();
}

// Builds the rows anew at each call, in the order that orderedMemberships() gives for the ready
// user. The list is empty while the workspace or the user is missing.
std::vector<ui::WorkspaceMemberRow> RootWorkspaceSettings::memberRows() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    const auto me = readyUserId();
    std::vector<ui::WorkspaceMemberRow> rows;
    if (current == nullptr || !me) {
        return rows;
    }
    const domain::Workspace& workspace = current->workspace;
    for (const domain::Membership& membership :
         app_logic::WorkspaceMemberSettingsLogic::orderedMemberships(workspace.memberships, *me)) {
        std::optional<ui::TaskListAvatarData> avatar;
        try {
            avatar = ui::WorkspaceMembershipAvatar::data(
                membership.profile, membership.userId,
                environment_->runtimeConfig.publicAssetsBaseURL);
        } catch (const app_logic::MembershipAvatarDisplayError&) {
            // A member whose avatar data cannot be made is left out and the rest are still listed,
            // so there can be fewer rows than memberships.
            continue;
        }
        const bool isMe = membership.userId == *me;
        std::optional<app_logic::WorkspaceMemberSettingsAction> action;
        // In a workspace of unknown kind only the user's own row may get an action. With two
        // members there, mine is resolved by the logic class and the other stays without one.
        if (isMe || workspace.kind != domain::WorkspaceKind::unknown) {
            action = app_logic::WorkspaceMemberSettingsLogic::action(membership, *me,
                                                                     workspace.memberships);
        }
        // The label stands in only for a missing display name; one that is present but empty is
        // shown as it is. The avatar is set here because a failure has already moved on to the
        // next member.
        rows.emplace_back(membership.userId.value,
                          membership.profile.displayName.value_or(
                              l10n::AppShell::TaskDetail::valueUnsetLabel(host_->locale())),
                          ui::TaskListAvatarValue(*avatar), isMe, action);
    }
    return rows;
}

QVariantList RootWorkspaceSettings::members() const {
    QVariantList rows;
    // The loop keeps the returned vector alive until it ends, so its rows can be moved out instead
    // of copied.
    for (ui::WorkspaceMemberRow& row : memberRows()) {
        rows.append(QVariant::fromValue(std::move(row)));
    }
    return rows;
}

bool RootWorkspaceSettings::personal() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    return current != nullptr && current->workspace.kind == domain::WorkspaceKind::personal;
}

// Needs the owner role and a known workspace kind, which is stricter than canRename(), where a
// membership of any role is enough.
bool RootWorkspaceSettings::canInvite() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    const auto me = readyUserId();
    if (current == nullptr || !me || current->workspace.kind == domain::WorkspaceKind::unknown) {
        return false;
    }
    const domain::Membership* membership = domain::findMembership(current->workspace, *me);
    return membership != nullptr && membership->role == domain::MembershipRole::owner;
}

bool RootWorkspaceSettings::canRename() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    const auto me = readyUserId();
    return current != nullptr && me && domain::findMembership(current->workspace, *me) != nullptr;
}

bool RootWorkspaceSettings::renameDisabled() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    // The comparison is exact: a draft "Home" over a saved "Home" disables the rename, while "Home
    // " with a trailing space enables it.
    return current != nullptr && name() == QString::fromStdString(current->workspace.name);
}

bool RootWorkspaceSettings::busy() const {
    return host_ && host_->store() && host_->store()->busy();
}

QVariant RootWorkspaceSettings::nameError() const {
    if (!host_ || !host_->store() || !host_->store()->nameFeedback()) {
        // An invalid variant means no error. Here and in the other QVariant getters it tells an
        // absent value from an empty text.
        return {};
    }
    return rootSettingsText(
        ui::WorkspaceSharingCopy::feedback(host_->store()->nameFeedback()->key, host_->locale()));
}

QVariantList RootWorkspaceSettings::pendingMembers() const {
    QVariantList rows;
    if (!host_) {
        return rows;
    }
    for (const domain::WorkspacePendingMember& member : host_->pendingMembers()) {
        rows.append(QVariant::fromValue(
            ui::WorkspacePendingMemberRow(member.memberKey, member.displayName)));
    }
    return rows;
}

QVariant RootWorkspaceSettings::pendingMembersWorkspaceName() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    return current != nullptr ? QVariant(rootSettingsText(current->workspace.name)) : QVariant();
}

// The store has one display name feedback for the settings' profile and the invitation sheet.
// While the sheet is presented the error belongs to it, so the settings report none.
bool RootWorkspaceSettings::hasProfileError() const {
    return host_ && host_->store() && host_->store()->displayNameFeedback() &&
           !host_->store()->invitationProfilePresented();
}

qint64 RootWorkspaceSettings::profileValidationRevision() const {
    // Reads 0 without a store, so the value can also change because the store came or went, not
    // only after a validation. profileSaveRevision() behaves alike.
    return host_ && host_->store() ? host_->store()->profileValidationRevision() : 0;
}

qint64 RootWorkspaceSettings::profileSaveRevision() const {
    return host_ && host_->store() ? host_->store()->profileSaveRevision() : 0;
}

bool RootWorkspaceSettings::exitInProgress() const {
    return host_ && host_->store() && host_->store()->workspaceExitInProgress();
}

// Copies the values out of the ready state, because the exit coroutine uses them after its await,
// when that state may have changed.
std::optional<RootWorkspaceExitContext> RootWorkspaceSettings::exitContext() const {
    const auto* ready = environment_->taskList(nullptr).store().ready();
    if (ready == nullptr) {
        return std::nullopt;
    }
    return RootWorkspaceExitContext{.userId = ready->user.id,
                                    .personalWorkspaceId = ready->user.personalWorkspaceId,
                                    .workspaceIds = ready->user.workspaceIds};
}

ui::WorkspaceValue RootWorkspaceSettings::exitWorkspace() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    return current != nullptr ? ui::WorkspaceValue(current->workspace) : ui::WorkspaceValue();
}

ui::WorkspaceLeaveAvailabilityValue RootWorkspaceSettings::leaveAvailability() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    // This is the source the leave action reads too, so the availability shown and the exit itself
    // start from the same account data. deleteAvailability() does the same for deletion.
    const auto context = exitContext();
    if (current == nullptr || !context) {
        return {};
    }
    return ui::WorkspaceLeaveAvailabilityValue(
        domain::WorkspaceExitLogic::resolveLeaveWorkspaceAvailability(
            context->userId, current->workspace, context->workspaceIds));
}

ui::WorkspaceDeleteAvailabilityValue RootWorkspaceSettings::deleteAvailability() const {
    const auto* current = host_ ? host_->currentWorkspace() : nullptr;
    const auto context = exitContext();
    if (current == nullptr || !context) {
        return {};
    }
    return ui::WorkspaceDeleteAvailabilityValue(
        domain::WorkspaceExitLogic::resolveDeleteWorkspaceAvailability(
            context->userId, current->workspace, context->workspaceIds));
}

bool RootWorkspaceSettings::invitationProfilePresented() const {
    return host_ && host_->store() && host_->store()->invitationProfilePresented();
}

ui::WorkspaceInvitationProfileConfiguration RootWorkspaceSettings::invitationProfile() const {
    if (!host_ || !host_->store()) {
        return {};
    }
    WorkspaceSharingStore& store = *host_->store();
    ui::WorkspaceInvitationProfileConfiguration::NameInput input;
    // The name input stays without its required part unless the store asks for a workspace name;
    // the profile part is decided separately by the store's own flag.
    if (store.invitationNeedsWorkspaceName()) {
        std::optional<QString> error;
        if (const auto& feedback = store.invitationWorkspaceNameFeedback()) {
            error = rootSettingsText(
                ui::WorkspaceSharingCopy::feedback(feedback->key, host_->locale()));
        }
        const QPointer<RootWorkspaceHost> held = host_;
        input.required = ui::WorkspaceInvitationProfileConfiguration::NameInput::Required{
            .text = store.invitationWorkspaceName(),
            .error = std::move(error),
            .textWritten = [held](const QString& text) {
                // The configuration is returned by value and can outlive this call, so the
                // callback looks up the host and its store again for each text and drops the text
                // if either is gone.
                if (held && held->store()) {
                    held->store()->changeInvitationWorkspaceName(text.toStdString());
                }
            }};
    }
    return {std::move(input), store.invitationNeedsProfile(), store.invitationSubmitDisabled()};
}

QVariant RootWorkspaceSettings::invitation() const {
    if (!host_ || !host_->invitation()) {
        return {};
    }
    // The values are found by these key names, so renaming a key breaks whoever reads the map.
    return QVariantMap{{QStringLiteral("message"), rootSettingsText(host_->invitation()->message)},
                       {QStringLiteral("url"), rootSettingsText(host_->invitation()->url)}};
}

// Hands the typed text to the store without asking for a rename; that request is made by the
// rename action.
void RootWorkspaceSettings::writeName(const QString& text) const {
    if (host_ && host_->store()) {
        host_->store()->changeName(text.toStdString());
    }
}

void RootWorkspaceSettings::writeCompression(bool compress) {
    if (!host_ || !host_->store()) {
        return;
    }
    const QPointer<RootWorkspaceHost> held = host_;
    // The spawned task owns the store it started with, so the update ends on that one even if the
    // host moves to another.
    const std::shared_ptr<WorkspaceSharingStore> store = host_->store();
    // The synchronized flag is the current workspace's while it is the store's.
    auto synchronized = [held, weak = std::weak_ptr(store)]() -> std::optional<bool> {
        const auto store = weak.lock();
        const auto* current = held ? held->currentWorkspace() : nullptr;
        // If the store belongs to workspace A and the host now shows B, the answer is empty and
        // not B's flag.
        if (!store || current == nullptr || store->workspaceId() != current->workspace.id) {
            return std::nullopt;
        }
        return current->workspace.compressAttachmentImages;
    };
    // This lambda is not a coroutine: it passes its captures on as arguments, which then live in
    // the frame of rootSettingsCompression() and do not depend on the closure.
    runtime::spawn(
        [store, compress, synchronized = std::move(synchronized)]() -> QCoro::Task<void> {
            return rootSettingsCompression(store, compress, synchronized);
        });
}

void RootWorkspaceSettings::profileDismissed() const {
    if (host_ && host_->store()) {
        host_->store()->discardProfileDraft();
    }
}

void RootWorkspaceSettings::navigate(const QVariant& route) const {
    // An invalid variant or a missing navigator makes this a no-op.
    if (auto* navigator = environment_->navigator(); navigator != nullptr && route.isValid()) {
        navigator->navigate(route.value<ui::RouteValue>().route());
    }
}

void RootWorkspaceSettings::invitationProfileClosed() const {
    // With an invitation already created the cancel is left to invitationProfileDismissed(), which
    // presents the invitation first.
    if (host_ && host_->store() && !host_->store()->createdInvitation()) {
        host_->store()->cancelInvitationProfile();
    }
}

// Cancels whether or not an invitation was created, unlike invitationProfileClosed().
void RootWorkspaceSettings::cancelInvitationProfile() const {
    if (host_ && host_->store()) {
        host_->store()->cancelInvitationProfile();
    }
}

void RootWorkspaceSettings::invitationProfileDismissed() const {
    if (!host_ || !host_->store()) {
        return;
    }
    // Held for both calls, so that the cancel reaches the store whose invitation was presented
    // even if the host replaces its store in between.
    const std::shared_ptr<WorkspaceSharingStore> store = host_->store();
    // Must come before the cancel: the created invitation has to be taken over by the host while
    // the store's sheet state is still intact.
    host_->presentCreatedInvitation();
    store->cancelInvitationProfile();
}

void RootWorkspaceSettings::closeInvitation() const {
    if (host_) {
        host_->clearInvitation();
    }
}

QObject* RootWorkspaceSettings::makeBackgroundImageHost(QObject* owner) const {
    const QString id = workspaceId();
    return makeRootWorkspaceBackgroundImageHost(*environment_, displaySettings_, id.toStdString(),
                                                owner);
}

// The id is read once, at creation. The notification host never changes its workspace id, so
// showing another workspace takes a new host.
QObject* RootWorkspaceSettings::makeNotificationSettingsHost(QObject* owner) const {
    return makeRootWorkspaceNotificationSettingsHost(
        *environment_, displaySettings_, domain::WorkspaceId{workspaceId().toStdString()}, owner);
}

}  // namespace quorla::app
