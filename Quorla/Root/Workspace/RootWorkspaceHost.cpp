/*
 * Backs the workspace screens for creating, joining and settings, holding one sharing store at a
 * time with the three QML bindings that read it. Signals from the account, the task list and the
 * store itself lead to refresh(), which compares a snapshot with the previous one, passes the
 * differences on to the store and, while the screen is shown, runs the keyed tasks again.
 * keepStore() installs a prepared store and discardStore() retires it, and in both the bindings
 * must never outlive the store they read. The remaining getters derive from that state what QML
 * shows, and changed() tells QML to read them again.
 */
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"

#include <utility>
#include <variant>

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <nlohmann/json.hpp>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/InvitationLinkStore.h"
#include "AppComposition/WorkspaceSharing/InvitationPreviewStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceSharingStore.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/WorkspaceSharing/InvitationPreviewLogic.h"
#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayError.h"
#include "AppLogic/WorkspaceSharing/MembershipAvatarDisplayLogic.h"
#include "FirebaseAdapters/DocumentClient/FirebaseFirestoreSyncTransport.h"
#include "FirebaseAdapters/Readers/FirestoreInvitationPreviewSource.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/OnboardingLocale.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/Workspace/RootWorkspaceFeedback.h"
#include "Quorla/Root/Workspace/RootWorkspaceSettings.h"
#include "Quorla/RootView/OwnedBy.h"
#include "Runtime/Clock.h"
#include "UI/Identifiers/AppShellIdentifiers.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/TaskList/TaskListAvatarValue.h"
#include "UI/Workspace/InvitationJoinStoreBinding.h"
#include "UI/Workspace/NewWorkspaceStoreBinding.h"
#include "UI/Workspace/WorkspaceMembershipAvatar.h"
#include "UI/Workspace/WorkspaceProfileStoreBinding.h"

namespace quorla::app {
namespace {

// Bindings of a replaced store, which they read until they go.
class RootWorkspaceRetiredViews final : public QObject {
public:
    explicit RootWorkspaceRetiredViews(
        std::shared_ptr<app_composition::WorkspaceSharingStore> store)
        : store_(std::move(store)) {}
    // Deletes the bindings in the body because QObject's own destructor would delete its children
    // only after store_ had been destroyed, leaving them to read a store that may be gone.
    ~RootWorkspaceRetiredViews() override {
        qDeleteAll(children());
        store_.reset();
    }
    RootWorkspaceRetiredViews(const RootWorkspaceRetiredViews&) = delete;
    RootWorkspaceRetiredViews& operator=(const RootWorkspaceRetiredViews&) = delete;

private:
    // A share of the store, so that it lives until the deferred deletion even though the host has
    // already dropped its own.
    std::shared_ptr<app_composition::WorkspaceSharingStore> store_;
};

}  // namespace

// The screens' bindings over one store; they go before the store does.
struct RootWorkspaceHost::Views {
    std::unique_ptr<ui::NewWorkspaceStoreBinding> newWorkspace;
    std::unique_ptr<ui::InvitationJoinStoreBinding> join;
    std::unique_ptr<ui::WorkspaceProfileStoreBinding> profile;
};

// Two different empty results: nullopt means there is nothing to show (preview not ready, or an
// image whose URL can't be formed), while an image without a URL is still an avatar.
std::optional<ui::TaskListAvatarData> rootInviterAvatar(
    const app_logic::InvitationPreviewState& preview,
    const std::optional<std::string>& publicAssetsBaseURL) {
    const auto* ready = std::get_if<app_logic::InvitationPreviewState::Ready>(&preview.value);
    if (ready == nullptr) {
        return std::nullopt;
    }
    const domain::MembershipAvatar& avatar = ready->document.inviterProfile.avatar;
    if (const auto* emoji = std::get_if<domain::MembershipAvatar::Emoji>(&avatar.value)) {
        return ui::TaskListAvatarData{ui::TaskListAvatarData::Emoji{emoji->emoji, 0}};
    }
    if (const auto* image = std::get_if<domain::ImageAvatar>(&avatar.value)) {
        // An object key that can't be turned into a public URL ends as no avatar, whether that is
        // reported by an empty result or by an exception, so callers need no handling of their
        // own.
        try {
            std::optional<std::string> url =
                app_logic::MembershipAvatarDisplayLogic::publicImageURL(image->objectKey,
                                                                        publicAssetsBaseURL);
            if (!url) {
                return std::nullopt;
            }
            return ui::TaskListAvatarData{ui::TaskListAvatarData::Image{std::move(url), 0}};
        } catch (const app_logic::MembershipAvatarDisplayError&) {
            return std::nullopt;
        }
    }
    // Reached by an avatar that is neither an emoji nor an image: an image value with no URL, as
    // distinct from nullopt.
    return ui::TaskListAvatarData{ui::TaskListAvatarData::Image{std::nullopt, 0}};
}

// The three actions capture a QPointer, not `this`, so an action started after the host has been
// destroyed does nothing.
RootWorkspaceHost::RootWorkspaceHost(std::shared_ptr<AppEnvironment> environment,
                                     RootWorkspaceHostInputs inputs, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      inputs_(std::move(inputs)),
      network_(new QNetworkAccessManager(this)),
      createAction_([self = QPointer(this)]() -> QCoro::Task<void> {
          if (self) {
              co_await self->submitNewSharedWorkspace();
          }
      }),
      personalAction_([self = QPointer(this)]() -> QCoro::Task<void> {
          if (self) {
              co_await self->startPersonalWorkspace();
          }
      }),
      joinAction_([self = QPointer(this)]() -> QCoro::Task<void> {
          if (self) {
              co_await self->joinInvitation();
          }
      }) {
    const auto transport =
        std::make_shared<const firebase_adapters::FirebaseFirestoreSyncTransport>(
            environment_->services().documentClient);
    // The clock counts milliseconds and the preview store is given seconds with their fraction:
    // 1500 ms becomes 1.5. The store must exist before follow(), which connects to it.
    invitationPreview_ = std::make_unique<app_composition::InvitationPreviewStore>(
        std::make_shared<firebase_adapters::FirestoreInvitationPreviewSource>(transport),
        [clock = environment_->services().wallClock] { return clock->nowMilliseconds() / 1000.0; },
        *environment_->services().waitClock);
    follow();
    // The baseline for the first refresh(). Without it that call would compare against a default
    // snapshot and take values already present for changes.
    observed_ = observe();
}

// Tasks are cancelled first, then the bindings go while store_ and invitationPreview_, which they
// read, still exist; this way the order in which the members are declared doesn't matter.
RootWorkspaceHost::~RootWorkspaceHost() {
    preparationTask_.cancel();
    pendingMembersTask_.cancel();
    previewTask_.cancel();
    views_.reset();
}

// Sources that feed the snapshot or the task keys go through refresh(); the invitation links and
// the preview are not part of either, so they only emit changed().
void RootWorkspaceHost::follow() {
    const auto changedNow = [this] { refresh(); };
    connect(environment_->accountData.get(), &app_composition::AccountDataStore::stateChanged, this,
            changedNow);
    // The environment can replace its account link store. The connection to the former one is
    // dropped and the new one followed, and refresh() runs at once because the new store may
    // already hold another user without signalling it.
    connect(environment_.get(), &AppEnvironment::accountLinkChanged, this, [this] {
        disconnect(accountLinkConnection_);
        accountLinkConnection_ =
            connect(&environment_->accountLink(), &app_composition::AccountLinkStore::userChanged,
                    this, [this] { refresh(); });
        refresh();
    });
    accountLinkConnection_ =
        connect(&environment_->accountLink(), &app_composition::AccountLinkStore::userChanged, this,
                changedNow);
    app_composition::TaskListStore& taskList = environment_->taskList(nullptr).store();
    connect(&taskList, &app_composition::TaskListStore::workspacesChanged, this, changedNow);
    connect(&taskList, &app_composition::TaskListStore::selectionChanged, this, changedNow);
    connect(&taskList, &app_composition::TaskListStore::tasksChanged, this, changedNow);
    connect(environment_->services().invitationLinks,
            &app_composition::InvitationLinkStore::stateChanged, this, &RootWorkspaceHost::changed);
    connect(invitationPreview_.get(), &app_composition::InvitationPreviewStore::stateChanged, this,
            &RootWorkspaceHost::changed);
    connect(
        qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) {
            // Only hidden and suspended stop an upload; an application that is merely inactive,
            // such as a window without focus, keeps it running.
            if ((state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) && store_) {
                store_->cancelImageUpload();
            }
        });
}

// An unchanged locale emits nothing. Without bindings the value is just stored, and keepStore()
// applies it to the ones it makes later.
void RootWorkspaceHost::setLocale(l10n::AppLocale locale) {
    if (locale_ == locale) {
        return;
    }
    locale_ = locale;
    if (views_) {
        views_->newWorkspace->setLocale(locale);
        views_->profile->setLocale(locale);
    }
    Q_EMIT changed();
}

void RootWorkspaceHost::setInvitationToken(std::optional<std::string> token) {
    if (inputs_.invitationToken == token) {
        return;
    }
    inputs_.invitationToken = std::move(token);
    // While the screen is not shown the token is only stored; appear() starts the preview load
    // with it.
    if (shown_) {
        // The key is read from inputs_ because the parameter has been moved from; inside the
        // lambda, `token` is the cancellation token, not the invitation's.
        previewTask_.run(
            inputs_.invitationToken,
            [self = QPointer(this)](runtime::CancellationToken token) -> QCoro::Task<void> {
                if (self) {
                    co_await self->loadInvitationPreview(std::move(token));
                }
            });
    }
    Q_EMIT changed();
}

QString RootWorkspaceHost::invitationTokenText() const {
    return QString::fromStdString(inputs_.invitationToken.value_or(""));
}

// Empty text means no invitation, the inverse of invitationTokenText(). The distinction matters to
// content(), where a token that is present, even an empty one, selects the join screen.
void RootWorkspaceHost::setInvitationTokenText(const QString& token) {
    setInvitationToken(token.isEmpty() ? std::nullopt
                                       : std::optional<std::string>(token.toStdString()));
}

std::optional<std::string> RootWorkspaceHost::signedInUserID() const {
    const auto& user = environment_->accountLink().user();
    if (!user) {
        return std::nullopt;
    }
    return user->uid;
}

// Null unless the local state is ready and belongs to the signed-in user. During an account switch
// the local state may still be that of user A while the link already names B, and A's workspace
// must not show for B. The pointer leads into the account data's state, so copy what is needed and
// don't hold it across a change.
const local_db::LocalReadyTaskListState* RootWorkspaceHost::currentWorkspace() const {
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(
        &environment_->accountData->state().local.value);
    const auto userID = signedInUserID();
    if (ready == nullptr || !userID || ready->user.id.value != *userID) {
        return nullptr;
    }
    return ready;
}

// Also nullopt when the workspace is there but its membership list has no entry for the signed-in
// user.
std::optional<domain::MembershipProfile> RootWorkspaceHost::ownMembershipProfile() const {
    const auto* current = currentWorkspace();
    const auto userID = signedInUserID();
    if (current == nullptr || !userID) {
        return std::nullopt;
    }
    for (const domain::Membership& membership : current->workspace.memberships) {
        if (membership.userId.value == *userID) {
            return membership.profile;
        }
    }
    return std::nullopt;
}

// A profile is found only through a non-null currentWorkspace(), so the check above is what allows
// the dereference below.
std::optional<domain::WorkspaceId> RootWorkspaceHost::profileWorkspaceId() const {
    if (!ownMembershipProfile()) {
        return std::nullopt;
    }
    return currentWorkspace()->workspace.id;
}

// What a store is prepared for: user and workspace. For user u1 in workspace w1 the settings host
// gives {"u1", "w1"} and a new-workspace host {"u1", ""}; a missing user or workspace becomes an
// empty string, so there are two elements in every case.
std::vector<std::string> RootWorkspaceHost::preparationIdentity() const {
    const auto workspace = inputs_.isNew ? std::nullopt : profileWorkspaceId();
    return {signedInUserID().value_or(""), workspace ? workspace->value : std::string()};
}

// While the workspace is being left, the key stays that of the prepared store. If w1 disappears
// from the local state midway, preparationIdentity() turns from {"u1", "w1"} into {"u1", ""}, but
// the key doesn't, so the preparation isn't keyed anew while the exit still needs its store.
std::vector<std::string> RootWorkspaceHost::preparationKey() const {
    if (store_ && store_->workspaceExitInProgress() && preparedIdentity_) {
        return *preparedIdentity_;
    }
    return preparationIdentity();
}

// The profile as JSON text, so that observe() can compare profiles as strings. No profile gives
// the text "null", which differs from the nullopt of a failed serialization; dump() throws, for
// instance, on text that is not valid UTF-8.
std::optional<std::string> RootWorkspaceHost::profileFingerprint() const {
    try {
        const auto profile = ownMembershipProfile();
        nlohmann::json json = profile ? nlohmann::json(*profile) : nlohmann::json(nullptr);
        return json.dump();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A task list that isn't ready reads as having no workspaces, so losing readiness counts in
// refresh() as a change to an empty list.
std::vector<domain::WorkspaceId> RootWorkspaceHost::readyWorkspaceIds() const {
    const auto* ready = environment_->taskList(nullptr).store().ready();
    return ready != nullptr ? ready->user.workspaceIds : std::vector<domain::WorkspaceId>{};
}

RootWorkspaceHost::Observed RootWorkspaceHost::observe() const {
    Observed observed;
    for (const domain::WorkspaceId& id : readyWorkspaceIds()) {
        observed.workspaceIds.push_back(id.value);
    }
    observed.profileFingerprint = profileFingerprint();
    // Without a current workspace the three fields stay empty, which refresh() treats as nothing
    // to forward rather than as a new value.
    if (const auto* current = currentWorkspace()) {
        observed.kind = static_cast<int>(current->workspace.kind);
        observed.name = current->workspace.name;
        observed.compressImages = current->workspace.compressAttachmentImages;
    }
    return observed;
}

// The new snapshot is stored before anything is forwarded. A store that signals back while
// receiving a value may enter refresh() again, and that inner call then compares with the current
// state instead of sending the same change twice.
void RootWorkspaceHost::refresh() {
    const Observed now = observe();
    const Observed before = std::exchange(observed_, now);
    if (now.workspaceIds != before.workspaceIds) {
        invitationPreview_->updateWorkspaceIds(readyWorkspaceIds());
    }
    // The kind goes to the store of a new-workspace host too, unlike the profile, name and image
    // compression below, which are forwarded only to a settings store.
    if (now.kind != before.kind && now.kind && store_) {
        store_->receiveWorkspaceKind(static_cast<domain::WorkspaceKind>(*now.kind));
    }
    // A vanished profile is passed on as nullopt, whereas a vanished name or compression setting
    // is not forwarded at all.
    if (now.profileFingerprint != before.profileFingerprint && !inputs_.isNew && store_) {
        store_->receiveProfile(ownMembershipProfile());
    }
    if (now.name != before.name && !inputs_.isNew && now.name && store_) {
        store_->receiveName(*now.name);
    }
    if (now.compressImages != before.compressImages && !inputs_.isNew && now.compressImages &&
        store_) {
        store_->receiveImageCompression(*now.compressImages);
    }
    // Not forced: the tasks are handed their current keys without being cancelled here first,
    // since refresh() runs on many changes that leave user and workspace as they were.
    if (shown_) {
        restartTasks(false);
    }
    Q_EMIT changed();
}

void RootWorkspaceHost::appear() {
    shown_ = true;
    restartTasks(true);
}

// Ends the tasks but keeps the store and its bindings, so the screen still has its content if it
// appears again.
void RootWorkspaceHost::disappear() {
    shown_ = false;
    preparationTask_.cancel();
    pendingMembersTask_.cancel();
    previewTask_.cancel();
}

// With `force` the running tasks are cancelled before the keys are handed over, so an appearance
// starts them afresh even when the keys are the same as before.
void RootWorkspaceHost::restartTasks(bool force) {
    if (force) {
        preparationTask_.cancel();
        pendingMembersTask_.cancel();
        previewTask_.cancel();
    }
    const QPointer self(this);
    preparationTask_.run(preparationKey(),
                         [self](runtime::CancellationToken token) -> QCoro::Task<void> {
                             if (self) {
                                 co_await self->prepareStore(std::move(token));
                             }
                         });
    // Keyed by the live identity, not by preparationKey(): during an exit the observation of
    // pending members follows the actual user and workspace while the preparation stays put.
    pendingMembersTask_.run(preparationIdentity(),
                            [self](runtime::CancellationToken token) -> QCoro::Task<void> {
                                if (self) {
                                    co_await self->observePendingMembers(std::move(token));
                                }
                            });
    previewTask_.run(inputs_.invitationToken,
                     [self](runtime::CancellationToken token) -> QCoro::Task<void> {
                         if (self) {
                             co_await self->loadInvitationPreview(std::move(token));
                         }
                     });
}

// Leaves the host as it was before a preparation: no store, no bindings, no identity and no
// failure. Calling it without a store only clears the flags and emits changed().
void RootWorkspaceHost::discardStore() {
    if (store_) {
        store_->cancelPresentation();
    }
    if (views_) {
        // QML may still hold the bindings this turn: they go on the next one, the store after them.
        auto* retired = new RootWorkspaceRetiredViews(store_);
        // Ownership passes from the unique_ptr to the QObject parent; release() keeps the binding
        // from being deleted twice.
        views_->newWorkspace.release()->setParent(retired);
        views_->join.release()->setParent(retired);
        views_->profile.release()->setParent(retired);
        retired->deleteLater();
        // Drops the emptied holder now, so newWorkspace(), join() and profile() return null as
        // soon as changed() is emitted, although the objects live a little longer.
        views_.reset();
    }
    store_.reset();
    preparedIdentity_.reset();
    configurationFailed_ = false;
    Q_EMIT changed();
}

// Expects discardStore() to have run for an earlier store: the first assignment lets go of the old
// store while old bindings would still be reading it.
void RootWorkspaceHost::keepStore(std::shared_ptr<app_composition::WorkspaceSharingStore> store,
                                  std::vector<std::string> identity) {
    store_ = std::move(store);
    auto views = std::make_unique<Views>();
    views->newWorkspace =
        std::make_unique<ui::NewWorkspaceStoreBinding>(*store_, onboardingLocale(locale_));
    views->newWorkspace->setLocale(locale_);
    views->join = std::make_unique<ui::InvitationJoinStoreBinding>(
        *store_, *invitationPreview_, inputs_.invitationToken.value_or(""));
    views->profile = std::make_unique<ui::WorkspaceProfileStoreBinding>(*store_);
    views->profile->setLocale(locale_);
    // The bindings are reached as plain QObjects, so this connection is looked up by name at run
    // time; renaming changed() in a binding would not be caught by the compiler.
    for (QObject* binding : std::initializer_list<QObject*>{
             views->newWorkspace.get(), views->join.get(), views->profile.get()}) {
        connect(binding, SIGNAL(changed()), this, SIGNAL(changed()));
    }
    views_ = std::move(views);
    // Goes to refresh() rather than changed() because the start or end of an exit switches what
    // preparationKey() returns.
    connect(store_.get(), &app_composition::WorkspaceSharingStore::workspaceExitInProgressChanged,
            this, [this] { refresh(); });
    connect(store_.get(), &app_composition::WorkspaceSharingStore::profileRetryPendingChanged, this,
            &RootWorkspaceHost::changed);
    // The optional callback receives a share of the store once the bindings exist, but before
    // preparedIdentity_ is set and before changed() is emitted.
    if (inputs_.onPrepared) {
        inputs_.onPrepared(store_);
    }
    preparedIdentity_ = std::move(identity);
    Q_EMIT changed();
}

// The name of the screen to show. While leaving w1, the settings stay as long as w1 is the current
// workspace; once w2 or none is current, the store's id no longer matches and "exitProgress" is
// shown instead. An empty string means there is a store but no workspace to show it for.
QString RootWorkspaceHost::content() const {
    if (!store_) {
        return QStringLiteral("state");
    }
    if (inputs_.isNew) {
        return inputs_.invitationToken ? QStringLiteral("join") : QStringLiteral("new");
    }
    const auto* current = currentWorkspace();
    if (current != nullptr &&
        (!store_->workspaceExitInProgress() || store_->workspaceId() == current->workspace.id)) {
        return QStringLiteral("settings");
    }
    if (store_->workspaceExitInProgress()) {
        return QStringLiteral("exitProgress");
    }
    return {};
}

// Belongs to the "state" content, when no store is there: either the preparation failed or it is
// still to finish.
QString RootWorkspaceHost::stateVariant() const {
    return configurationFailed_ ? QStringLiteral("error") : QStringLiteral("loading");
}

QString RootWorkspaceHost::stateTitle() const {
    return QString::fromStdString(inputs_.isNew ? l10n::WorkspaceSharing::newTitle(locale_)
                                                : l10n::WorkspaceSharing::settingsTitle(locale_));
}

QString RootWorkspaceHost::stateMessage() const {
    return QString::fromStdString(configurationFailed_
                                      ? l10n::WorkspaceSharing::failed(locale_)
                                      : l10n::WorkspaceSharing::submitting(locale_));
}

QString RootWorkspaceHost::stateIdentifier() const {
    return QString::fromStdString(
        std::string(inputs_.isNew ? ui::AppShellIdentifiers::newWorkspaceScreen
                                  : ui::AppShellIdentifiers::workspaceSettingsScreen));
}

// No way back while the workspace is being left; the store carrying out the exit belongs to this
// screen.
bool RootWorkspaceHost::backHidden() const {
    return store_ && store_->workspaceExitInProgress();
}

bool RootWorkspaceHost::busy() const {
    return (store_ && store_->busy()) || completionInProgress_;
}

// Without a store the fields count as enabled, unless a completion is running;
// profileImageDisabled() takes the opposite view and is true without a store.
bool RootWorkspaceHost::profileFieldsDisabled() const {
    return (store_ && store_->profileRetryPending()) || completionInProgress_;
}

bool RootWorkspaceHost::profileImageDisabled() const {
    return !store_ || !store_->canPickImage();
}

bool RootWorkspaceHost::hasPersonalWorkspace() const {
    const auto* ready = environment_->taskList(nullptr).store().ready();
    return ready != nullptr && ready->user.personalWorkspaceId.has_value();
}

// Built from the store's values, not from the saved membership, so it shows edits not yet
// submitted. A chosen image takes precedence over the store's other avatar.
std::optional<ui::TaskListAvatarData> RootWorkspaceHost::currentAvatar() const {
    const auto userID = signedInUserID();
    if (!store_ || !userID) {
        return std::nullopt;
    }
    const domain::MembershipProfile profile{
        .avatar = store_->imageAvatarSelected() ? store_->imageAvatar() : store_->avatar(),
        .displayName = store_->displayName().toStdString()};
    try {
        return ui::WorkspaceMembershipAvatar::data(profile, domain::UserId{*userID},
                                                   environment_->runtimeConfig.publicAssetsBaseURL);
    } catch (const app_logic::MembershipAvatarDisplayError&) {
        return std::nullopt;
    }
}

std::optional<ui::TaskListAvatarData> RootWorkspaceHost::inviterAvatar() const {
    return rootInviterAvatar(invitationPreview_->state(),
                             environment_->runtimeConfig.publicAssetsBaseURL);
}

// No avatar becomes an invalid QVariant, which QML sees as undefined.
QVariant RootWorkspaceHost::currentAvatarValue() const {
    const auto avatar = currentAvatar();
    return avatar ? QVariant::fromValue(ui::TaskListAvatarValue(*avatar)) : QVariant();
}

QVariant RootWorkspaceHost::inviterAvatarValue() const {
    const auto avatar = inviterAvatar();
    return avatar ? QVariant::fromValue(ui::TaskListAvatarValue(*avatar)) : QVariant();
}

// Owned by the host and null without a store. The pointer is good until the bindings are retired,
// so it has to be read again after changed(); the same goes for the two getters below.
ui::NewWorkspaceStoreBinding* RootWorkspaceHost::newWorkspace() const {
    return views_ ? views_->newWorkspace.get() : nullptr;
}

ui::InvitationJoinStoreBinding* RootWorkspaceHost::join() const {
    return views_ ? views_->join.get() : nullptr;
}

ui::WorkspaceProfileStoreBinding* RootWorkspaceHost::profile() const {
    return views_ ? views_->profile.get() : nullptr;
}

void RootWorkspaceHost::close() const {
    if (auto* navigator = environment_->navigator()) {
        navigator->setNewWorkspacePresented(false);
    }
}

// Runs outside previewTask_, so the retry isn't held back by a key that hasn't changed: the token
// is the same as in the attempt before.
void RootWorkspaceHost::retryInvitationPreview() {
    static_cast<void>(runtime::spawn(
        [self = QPointer(this)](runtime::CancellationToken token) -> QCoro::Task<void> {
            if (self) {
                co_await self->loadInvitationPreview(std::move(token));
            }
        }));
}

QObject* RootWorkspaceHost::makeSettings(QObject* owner) {
    return ownedBy(new RootWorkspaceSettings(environment_, *this, inputs_.displaySettings), owner);
}

QObject* RootWorkspaceHost::makeFeedback(QObject* owner) {
    // Weak, so that a feedback object still held by QML doesn't keep the whole environment alive;
    // its link does nothing once the environment or its navigator is gone.
    const std::weak_ptr<AppEnvironment> weak = environment_;
    auto* feedback = new RootWorkspaceFeedback(
        {.notices = environment_->notices.get(),
         .onLink =
             [weak] {
                 const auto environment = weak.lock();
                 if (auto* navigator = environment ? environment->navigator() : nullptr) {
                     navigator->navigateFromTaskDetail(app_logic::AuthRoute{});
                 }
             },
         .locale = [self = QPointer(this)] { return self ? self->locale() : l10n::fallback; }});
    // keepStore() and discardStore() both emit changed(), so the feedback moves to the new store
    // or to none. With `feedback` as the context object, the connection ends when it is destroyed.
    connect(this, &RootWorkspaceHost::changed, feedback,
            [this, feedback] { feedback->setStore(store_); });
    // The connection reports only later changes, so the store already present is set by hand.
    feedback->setStore(store_);
    return ownedBy(feedback, owner);
}

}  // namespace quorla::app
