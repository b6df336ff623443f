/*
 * Names and titles navigation routes, and makes the models and hosts that the root's screens are
 * shown over. Stores and factories arrive through the constructor and the setters, and the make
 * methods read them when called and give each result to the owner passed in. The settings have a
 * second path: a signal from a followed store, or its replacement, becomes settingsInputsChanged,
 * which makes the settings models re-read their inputs through updateSettings. In the other
 * direction a model's changed signal runs updateSettingsLock, which combines the models into one
 * lock flag.
 */
#include "Quorla/RootView/RootDestinationsModel.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountExit/AccountDeletionSessionStore.h"
#include "AppComposition/AccountExit/AccountDeletionStore.h"
#include "AppComposition/AccountExit/SignOutStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/AccountSession/SystemUUIDGenerator.h"
#include "AppComposition/ListManager/ListManagerStore.h"
#include "AppComposition/Search/SearchStore.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppComposition/StartUp/AnnouncementsStore.h"
#include "AppLogic/Announcements/AnnouncementLogic.h"
#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "L10n/Catalogs/LegacyMigration/LegacyMigrationCatalog.h"
#include "L10n/Catalogs/Shared/SharedCatalog.h"
#include "L10n/Catalogs/Support/SupportCatalog.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"
#include "Quorla/Root/AttachmentManagement/RootAttachmentManagementHost.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Quorla/Root/LegacyMigration/RootLegacyMigrationHost.h"
#include "Quorla/Root/Settings/RootSupportHost.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHost.h"
#include "Quorla/Root/Workspace/RootWorkspaceFlows.h"
#include "Quorla/Root/Workspace/RootWorkspaceHost.h"
#include "Quorla/RootView/OwnedBy.h"
#include "Quorla/RootView/RootAccountFlows.h"
#include "UI/Auth/AuthScreenModel.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Navigation/RouteValue.h"
#include "UI/Settings/Data/SettingsDataScreenModel.h"
#include "UI/Settings/Data/SettingsDataStore.h"
#include "UI/Settings/SettingsAccountPresentation.h"
#include "UI/Settings/SettingsAdvancedModel.h"
#include "UI/Settings/SettingsDisplayModel.h"
#include "UI/Settings/SettingsFontModel.h"
#include "UI/Settings/SettingsScreenModel.h"
#include "UI/Settings/SettingsTaskRowDisplayModel.h"
#include "UI/Settings/SettingsThemeModel.h"
#include "UI/Settings/SettingsUsageTipsModel.h"

namespace quorla::app {

namespace {

using namespace app_logic;

// Picks the name at compile time by the route's exact type. The strings are the values
// destinations compare against, so a changed spelling has to be changed wherever it is compared
// too.
template <class Case>
constexpr const char* kindOf() {
    if constexpr (std::is_same_v<Case, TaskListRoute>) {
        return "taskList";
    } else if constexpr (std::is_same_v<Case, BootstrapRoute>) {
        return "bootstrap";
    } else if constexpr (std::is_same_v<Case, AuthRoute>) {
        return "auth";
    } else if constexpr (std::is_same_v<Case, LegacyMigrationRoute>) {
        return "legacyMigration";
    } else if constexpr (std::is_same_v<Case, TaskRoute>) {
        return "task";
    } else if constexpr (std::is_same_v<Case, ListsRoute>) {
        return "lists";
    } else if constexpr (std::is_same_v<Case, SearchRoute>) {
        return "search";
    } else if constexpr (std::is_same_v<Case, SettingsRoute>) {
        return "settings";
    } else if constexpr (std::is_same_v<Case, AnnouncementsRoute>) {
        return "announcements";
    } else if constexpr (std::is_same_v<Case, SettingsDataRoute>) {
        return "settingsData";
    } else if constexpr (std::is_same_v<Case, SettingsThemeRoute>) {
        return "settingsTheme";
    } else if constexpr (std::is_same_v<Case, SettingsFontRoute>) {
        return "settingsFont";
    } else if constexpr (std::is_same_v<Case, SettingsTaskRowDisplayRoute>) {
        return "settingsTaskRowDisplay";
    } else if constexpr (std::is_same_v<Case, SettingsAdvancedRoute>) {
        return "settingsAdvanced";
    } else if constexpr (std::is_same_v<Case, SettingsUsageTipsRoute>) {
        return "settingsUsageTips";
    } else if constexpr (std::is_same_v<Case, SupportRoute>) {
        return "support";
    } else if constexpr (std::is_same_v<Case, WorkspaceNewRoute>) {
        return "workspaceNew";
    } else if constexpr (std::is_same_v<Case, JoinWorkspaceRoute>) {
        return "joinWorkspace";
    } else if constexpr (std::is_same_v<Case, WorkspaceSettingsRoute>) {
        return "workspaceSettings";
    } else {
        // The last branch is instantiated only for a type that no test above matched. A new
        // alternative in Route therefore stops the build here until it gets a name, instead of
        // silently passing as attachment management.
        static_assert(std::is_same_v<Case, AttachmentManagementRoute>, "a route without a kind");
        return "attachmentManagement";
    }
}

// Visits the route with a generic lambda, one instantiation per alternative, and returns the
// catalog text for the locale. Only the support route's title depends on a value inside the route;
// the other branches look at the type alone.
std::string titleOf(const Route& route, l10n::AppLocale locale) {
    namespace shell = l10n::AppShell;
    return std::visit(
        [locale](const auto& shown) -> std::string {
            using Case = std::decay_t<decltype(shown)>;
            if constexpr (std::is_same_v<Case, TaskListRoute>) {
                return shell::Route::taskList(locale);
            } else if constexpr (std::is_same_v<Case, LegacyMigrationRoute>) {
                return l10n::LegacyMigration::screenTitle(locale);
            } else if constexpr (std::is_same_v<Case, TaskRoute>) {
                return shell::Route::taskDetail(locale);
            } else if constexpr (std::is_same_v<Case, SupportRoute>) {
                // A two-way choice: problem gets the problem title and any other kind the feedback
                // title, so a third kind would read as feedback without a build error.
                return shown.kind == SupportRequestKind::problem
                           ? l10n::Support::problemScreenTitle(locale)
                           : l10n::Support::feedbackScreenTitle(locale);
            } else if constexpr (std::is_same_v<Case, JoinWorkspaceRoute>) {
                return l10n::WorkspaceSharing::joinTitle(locale);
            } else if constexpr (std::is_same_v<Case, AttachmentManagementRoute>) {
                return shell::AttachmentManagement::title(locale);
            } else if constexpr (std::is_same_v<Case, BootstrapRoute>) {
                return shell::Route::bootstrap(locale);
            } else if constexpr (std::is_same_v<Case, AuthRoute>) {
                return shell::Route::auth(locale);
            } else if constexpr (std::is_same_v<Case, ListsRoute>) {
                return shell::Route::lists(locale);
            } else if constexpr (std::is_same_v<Case, SearchRoute>) {
                return shell::Route::search(locale);
            } else if constexpr (std::is_same_v<Case, SettingsRoute>) {
                return shell::Route::settings(locale);
            } else if constexpr (std::is_same_v<Case, AnnouncementsRoute>) {
                return shell::Announcements::title(locale);
            } else if constexpr (std::is_same_v<Case, SettingsDataRoute>) {
                return l10n::Shared::Settings::dataAndStorageLabel(locale);
            } else if constexpr (std::is_same_v<Case, SettingsThemeRoute>) {
                return shell::Settings::customizeThemeLabel(locale);
            } else if constexpr (std::is_same_v<Case, SettingsFontRoute>) {
                return shell::Settings::fontLabel(locale);
            } else if constexpr (std::is_same_v<Case, SettingsTaskRowDisplayRoute>) {
                return shell::Settings::taskRowDisplayLabel(locale);
            } else if constexpr (std::is_same_v<Case, SettingsAdvancedRoute>) {
                return shell::Settings::advancedLabel(locale);
            } else if constexpr (std::is_same_v<Case, SettingsUsageTipsRoute>) {
                return shell::Settings::rowUsageTips(locale);
            } else if constexpr (std::is_same_v<Case, WorkspaceNewRoute>) {
                return l10n::WorkspaceSharing::newTitle(locale);
            } else {
                // The same guard as in kindOf: a route type added without a title fails to compile
                // here. Both chains have to be extended together.
                static_assert(std::is_same_v<Case, WorkspaceSettingsRoute>,
                              "a route without a title");
                return l10n::WorkspaceSharing::settingsTitle(locale);
            }
        },
        route);
}

// Unwraps a route that came through QML. The metatype must be exactly RouteValue, since the cast
// below is unchecked; an invalid variant or one holding, say, a string gives null. Nothing is
// copied: the pointer is reached through the variant's own storage, so use it only while that
// variant is alive and unchanged.
const Route* routeOf(const QVariant& value) {
    if (value.metaType() != QMetaType::fromType<ui::RouteValue>()) {
        return nullptr;
    }
    return &static_cast<const ui::RouteValue*>(value.constData())->route();
}

}  // namespace

QString routeKind(const app_logic::Route& route) {
    // The kind names are plain ASCII literals, so Latin-1 decoding is exact. Titles are localized
    // UTF-8 text and go through fromStdString instead.
    return QString::fromLatin1(std::visit(
        [](const auto& shown) { return kindOf<std::decay_t<decltype(shown)>>(); }, route));
}

QString routeTitle(const app_logic::Route& route, l10n::AppLocale locale) {
    return QString::fromStdString(titleOf(route, locale));
}

// The account data, the data settings store and the two factories taken here have no setter. That
// is why hasSettingsData, hasTaskDetail and hasLegacyMigration can be CONSTANT properties, while
// what is set later needs a notify signal.
RootDestinationsModel::RootDestinationsModel(Stores stores, QObject* parent)
    : QObject(parent),
      accountData_(stores.accountData),
      notices_(stores.notices),
      navigator_(stores.navigator),
      settingsData_(stores.settingsData),
      taskDetail_(std::move(stores.taskDetail)),
      legacyMigration_(std::move(stores.legacyMigration)) {
    // The account data may be null. It is never replaced, so its connection is not kept for a
    // later disconnect as those of the setters are.
    if (accountData_ != nullptr) {
        connect(accountData_, &app_composition::AccountDataStore::stateChanged, this,
                &RootDestinationsModel::settingsInputsChanged);
    }
}

// The pattern of the setters for followed stores: drop the old connection, keep the new store,
// connect if there is one, then announce. Without the disconnect a replaced store would go on
// triggering refreshes, and setting the same store twice would double them. On the first call the
// connection is still empty and disconnecting it does nothing.
void RootDestinationsModel::setAccountLink(app_composition::AccountLinkStore* accountLink) {
    disconnect(accountLinkConnection_);
    accountLink_ = accountLink;
    if (accountLink != nullptr) {
        accountLinkConnection_ =
            connect(accountLink, &app_composition::AccountLinkStore::userChanged, this,
                    &RootDestinationsModel::settingsInputsChanged);
    }
    // Emitted for null too, so that settings already open fall back to showing no user instead of
    // keeping the previous one.
    Q_EMIT settingsInputsChanged();
}

void RootDestinationsModel::setSignOut(app_composition::SignOutStore* signOut) {
    disconnect(signOutConnection_);
    signOut_ = signOut;
    if (signOut != nullptr) {
        signOutConnection_ = connect(signOut, &app_composition::SignOutStore::stateChanged, this,
                                     &RootDestinationsModel::settingsInputsChanged);
    }
    Q_EMIT settingsInputsChanged();
}

// No signal is needed: the settings' sign-out action looks this function up when it runs, so
// models made earlier use the new one as well.
void RootDestinationsModel::setStartSignOut(std::function<void()> startSignOut) {
    startSignOut_ = std::move(startSignOut);
}

// Follows two levels: the session store tells when its prepared store is exchanged, and the
// prepared store tells when its state changes. Each level has its own connection, and both are cut
// before the new session store is taken.
void RootDestinationsModel::setAccountDeletion(
    app_composition::AccountDeletionSessionStore* deletion) {
    disconnect(deletionConnection_);
    disconnect(deletionStateConnection_);
    deletion_ = deletion;
    if (deletion != nullptr) {
        // The prepared store changes with the user; its state is followed from then on.
        const auto follow = [this] {
            // Runs on each storeChanged, so the connection to the previously prepared store has to
            // go first; otherwise one more would pile up with every exchange.
            disconnect(deletionStateConnection_);
            // There may be no prepared store at the moment. Then nothing is connected, and the
            // signal below makes the settings show the idle state.
            if (deletion_ && deletion_->store()) {
                deletionStateConnection_ = connect(
                    deletion_->store().get(), &app_composition::AccountDeletionStore::stateChanged,
                    this, &RootDestinationsModel::settingsInputsChanged);
            }
            Q_EMIT settingsInputsChanged();
        };
        deletionConnection_ = connect(
            deletion, &app_composition::AccountDeletionSessionStore::storeChanged, this, follow);
        // storeChanged reports later exchanges only, so a store that is already prepared is picked
        // up by this direct call. It also emits settingsInputsChanged, which is why the method
        // returns before the emission below.
        follow();
        return;
    }
    Q_EMIT settingsInputsChanged();
}

void RootDestinationsModel::setBootstrapScreens(MakeBootstrapScreen screens) {
    // Taken before the assignment so that the signal fires only when presence flips. From none to
    // a factory is false to true and emits; from one factory to another is true to true and does
    // not, and screens already made stay as they are.
    const bool had = hasBootstrap();
    bootstrapScreens_ = std::move(screens);
    if (had != hasBootstrap()) {
        Q_EMIT bootstrapChanged();
    }
}

QObject* RootDestinationsModel::makeBootstrapScreenModel(QObject* owner) const {
    // The factory receives the owner and its result is returned as it is; unlike most of the make
    // methods, this one does not pass it through ownedBy.
    return bootstrapScreens_ ? bootstrapScreens_(owner) : nullptr;
}

// Compares presence before and after, as setBootstrapScreens does, so exchanging one flows object
// for another is not announced.
void RootDestinationsModel::setAccountFlows(RootAccountFlows* flows) {
    const bool had = hasAccountFlows();
    accountFlows_ = flows;
    if (had != hasAccountFlows()) {
        Q_EMIT accountFlowsChanged();
    }
}

QObject* RootDestinationsModel::makeAuthScreenModel(QObject* owner) const {
    return accountFlows_ ? accountFlows_->makeAuthScreenModel(owner) : nullptr;
}

// A change of the latest announcement goes through settingsInputsChanged to updateSettings, which
// works out the unread mark again; the mark itself is not stored here.
void RootDestinationsModel::setAnnouncements(app_composition::AnnouncementsStore* announcements) {
    disconnect(announcementsConnection_);
    announcements_ = announcements;
    if (announcements != nullptr) {
        announcementsConnection_ =
            connect(announcements, &app_composition::AnnouncementsStore::latestChanged, this,
                    &RootDestinationsModel::settingsInputsChanged);
    }
    Q_EMIT settingsInputsChanged();
}

void RootDestinationsModel::setUserConfig(app_composition::UserConfigStore* userConfig) {
    disconnect(userConfigConnection_);
    userConfig_ = userConfig;
    if (userConfig != nullptr) {
        userConfigConnection_ = connect(userConfig, &app_composition::UserConfigStore::stateChanged,
                                        this, &RootDestinationsModel::settingsInputsChanged);
    }
    Q_EMIT settingsInputsChanged();
}

bool RootDestinationsModel::hasUnreadAnnouncements() const {
    if (!announcements_) {
        return false;
    }
    // Stays empty without a configuration store or without an effective configuration. The
    // comparison then runs as for someone who has never confirmed an announcement.
    std::optional<domain::Instant> confirmed;
    if (userConfig_) {
        if (const std::optional<firestore::UserConfig> config = userConfig_->effectiveConfig()) {
            confirmed = config->announcementsConfirmedAt;
        }
    }
    return app_logic::AnnouncementLogic::hasUnread(announcements_->latest(), confirmed);
}

void RootDestinationsModel::setDeleteAccount(std::function<QCoro::Task<void>()> deleteAccount) {
    deleteAccount_ = std::move(deleteAccount);
}

// An empty string is the answer for a variant that holds no route, so a binding evaluated before
// its route is set gets "" and not an error.
QString RootDestinationsModel::kind(const QVariant& route) const {
    const app_logic::Route* shown = routeOf(route);
    return shown != nullptr ? routeKind(*shown) : QString();
}

QString RootDestinationsModel::title(const QVariant& route, l10n::AppLocale locale) const {
    const app_logic::Route* shown = routeOf(route);
    return shown != nullptr ? routeTitle(*shown, locale) : QString();
}

QString RootDestinationsModel::newWorkspaceTitle(l10n::AppLocale locale) const {
    // Goes through the same lookup as a real route, so the sheet and the new-workspace route
    // cannot end up with different titles.
    return routeTitle(app_logic::WorkspaceNewRoute{}, locale);
}

QObject* RootDestinationsModel::makeSearchStore(QObject* owner) const {
    return ownedBy(new app_composition::SearchStore(accountData_), owner);
}

// The callbacks handed to the store capture a guarded navigator and a shared generator, never this
// model, so they stay valid if the store outlives it. One generator serves both the list ids and
// the store's own identifiers.
QObject* RootDestinationsModel::makeListManagerStore(QObject* owner) const {
    const QPointer<ui::AppNavigator> navigator = navigator_;
    const auto identifiers = std::make_shared<app_composition::SystemUUIDGenerator>();
    auto* store = new app_composition::ListManagerStore(
        accountData_, [identifiers] { return domain::ListId{identifiers->generate()}; },
        [navigator](const domain::ListId& listId) {
            if (navigator) {
                // The workspace is read when the list is opened, not when the store is made. If
                // the task list shown has moved from workspace A to B in between, the list opens
                // in B.
                navigator->showTaskList(app_logic::TaskListRoute{
                    .selection = app_logic::TaskListRoute::List{listId.value},
                    .workspaceId = navigator->state().taskList.workspaceId});
            }
        },
        [navigator] {
            if (navigator) {
                navigator->goBack();
            }
        },
        identifiers);
    return ownedBy(store, owner);
}

QObject* RootDestinationsModel::makeSettingsDataModel(QObject* owner) const {
    if (settingsData_ == nullptr) {
        return nullptr;
    }
    return ownedBy(new ui::SettingsDataScreenModel(settingsData_, notices_), owner);
}

// Builds the model in an order that matters: actions first, then the current values, then the
// connections that keep them current, and last the entry in settingsModels_ that lets the model
// take part in the lock.
QObject* RootDestinationsModel::makeSettingsModel(QObject* owner) {
    auto* model = new ui::SettingsScreenModel(notices_);
    // The actions may be called after this object is gone, so each of them checks the guarded
    // pointer before touching a member.
    const QPointer<RootDestinationsModel> self(this);
    model->setActions({
        .deleteAccount = [self]() -> QCoro::Task<void> {
            if (!self || !self->deleteAccount_) {
                co_return;
            }
            // Its own copy: the run may outlive this model.
            const auto run = self->deleteAccount_;
            // The copy stays in this coroutine's frame until the await ends. A coroutine made from
            // a lambda reads its captures from the function object, so awaiting the member
            // directly would leave it reading destroyed captures if setDeleteAccount were called
            // meanwhile.
            co_await run();
        },
        .resetDeletion =
            [self] {
                // The prepared store is looked up at the time of the reset, because it may have
                // been exchanged since the settings were opened.
                if (self && self->deletion_ && self->deletion_->store()) {
                    self->deletion_->store()->reset();
                }
            },
        .signOut = [self]() -> QCoro::Task<void> {
            if (self && self->startSignOut_) {
                // Only starts the sign-out. The task completes as soon as this call returns, so
                // its end does not mean the user is signed out; progress reaches the model through
                // the sign-out store's state.
                self->startSignOut_();
            }
            // Makes the lambda a coroutine, which its Task return type needs, as there is nothing
            // here to await.
            co_return;
        },
        .resetSignOut =
            [self] {
                if (self && self->signOut_) {
                    self->signOut_->reset();
                }
            },
        .presentPrivacyOptions = {},
    });
    // Fills the model before it is returned, since settingsInputsChanged reports only later
    // changes.
    updateSettings(*model);
    // The model is the connection's context object, so Qt drops the connection when the model is
    // destroyed and the captured pointer is never used after that.
    connect(this, &RootDestinationsModel::settingsInputsChanged, model,
            [this, model] { updateSettings(*model); });
    connect(model, &ui::SettingsScreenModel::changed, this,
            &RootDestinationsModel::updateSettingsLock);
    // A model destroyed in the middle of a sign-out must not leave the lock on. Qt clears guarded
    // pointers before it emits destroyed, so the check already sees this model as null and leaves
    // it out.
    connect(model, &QObject::destroyed, this, &RootDestinationsModel::updateSettingsLock);
    // Entries of destroyed models are removed here, not when they die. The list therefore does not
    // grow with every opening of the settings, but it can hold nulls in between, which
    // updateSettingsLock has to skip.
    std::erase_if(settingsModels_, [](const auto& shown) { return shown.isNull(); });
    settingsModels_.emplace_back(model);
    updateSettingsLock();
    return ownedBy(model, owner);
}

// Emits nothing: only display, theme, font, task-row and advanced models made after this call are
// given the new store.
void RootDestinationsModel::setDisplaySettings(ui::DisplaySettingsStore* displaySettings) {
    displaySettings_ = displaySettings;
}

QObject* RootDestinationsModel::makeSettingsDisplayModel(QObject* owner) const {
    return ownedBy(new ui::SettingsDisplayModel(displaySettings_), owner);
}

QObject* RootDestinationsModel::makeSettingsThemeModel(QObject* owner) const {
    return ownedBy(new ui::SettingsThemeModel(displaySettings_), owner);
}

QObject* RootDestinationsModel::makeSettingsFontModel(QObject* owner) const {
    return ownedBy(new ui::SettingsFontModel(displaySettings_, notices_), owner);
}

QObject* RootDestinationsModel::makeSettingsTaskRowDisplayModel(QObject* owner) const {
    return ownedBy(new ui::SettingsTaskRowDisplayModel(displaySettings_), owner);
}

QObject* RootDestinationsModel::makeSettingsAdvancedModel(QObject* owner) const {
    return ownedBy(new ui::SettingsAdvancedModel(displaySettings_), owner);
}

QObject* RootDestinationsModel::makeSettingsUsageTipsModel(QObject* owner) const {
    return ownedBy(new ui::SettingsUsageTipsModel(), owner);
}

// Pushes every input again on each call, because settingsInputsChanged does not say which one
// changed. Each missing source is replaced by a neutral value, so a model never keeps what a
// removed store last said.
void RootDestinationsModel::updateSettings(ui::SettingsScreenModel& model) const {
    model.setAccount(ui::SettingsAccountPresentation::from(
        accountLink_ ? accountLink_->user() : std::optional<app_logic::AuthenticationUser>()));
    // Non-null only while the local data is in its ready state. In any other state, or without
    // account data, the workspace name is cleared. The pointer looks into the store's state and is
    // used only within this call.
    const auto* ready =
        accountData_ == nullptr
            ? nullptr
            : std::get_if<local_db::LocalReadyTaskListState>(&accountData_->state().local.value);
    model.setWorkspaceName(ready != nullptr ? std::optional(ready->workspace.name) : std::nullopt);
    model.setSignOutState(signOut_ ? signOut_->state()
                                   : app_logic::SignOutState{app_logic::SignOutState::Idle{}});
    model.setDeletionState(
        deletion_ && deletion_->store()
            ? deletion_->store()->state()
            : app_logic::AccountDeletionState{app_logic::AccountDeletionState::Idle{}});
    model.setHasUnreadAnnouncements(hasUnreadAnnouncements());
}

// The lock is on while at least one living settings model is signing out. With two models open and
// one signing out it is true; when that one finishes or is destroyed it becomes false.
void RootDestinationsModel::updateSettingsLock() {
    const bool locked = std::ranges::any_of(
        settingsModels_, [](const auto& model) { return !model.isNull() && model->signingOut(); });
    // The models' changed signal is not specific to signing out, so the comparison keeps QML from
    // being notified when the result is the same.
    if (locked != settingsLocked_) {
        settingsLocked_ = locked;
        Q_EMIT settingsLockedChanged();
    }
}

// Two things can be missing before a host is made: a variant holding a task route, and the
// factory. The factory may also decline by returning null, which is passed on without going
// through ownedBy.
QObject* RootDestinationsModel::makeTaskDetailHost(const QVariant& route, QObject* owner) const {
    const app_logic::Route* shown = routeOf(route);
    const auto* task = shown != nullptr ? std::get_if<app_logic::TaskRoute>(shown) : nullptr;
    if (task == nullptr || !taskDetail_) {
        return nullptr;
    }
    QObject* host = taskDetail_(*task, owner);
    return host != nullptr ? ownedBy(host, owner) : nullptr;
}

QObject* RootDestinationsModel::makeAttachmentManagementHost(const QVariant& route,
                                                             QObject* owner) const {
    const app_logic::Route* shown = routeOf(route);
    const auto* management =
        shown != nullptr ? std::get_if<app_logic::AttachmentManagementRoute>(shown) : nullptr;
    if (management == nullptr) {
        return nullptr;
    }
    // The workspace comes from the route itself, not from the task list shown as in openTask and
    // the list manager.
    return ownedBy(new RootAttachmentManagementHost(
                       {.accountData = accountData_,
                        .notices = notices_,
                        .displaySettings = displaySettings_,
                        .navigator = navigator_,
                        .workspaceId = domain::WorkspaceId{management->workspaceId},
                        .files =
                            [] {
                                // The shared runtime is looked up each time the files are asked
                                // for, not when the host is made, so the host can be made before a
                                // runtime exists; until then the answer is null.
                                const auto runtime = RootAttachmentRuntime::shared();
                                return runtime ? runtime->files : nullptr;
                            }}),
                   owner);
}

QObject* RootDestinationsModel::makeLegacyMigrationHost(const QVariant& route,
                                                        QObject* owner) const {
    const app_logic::Route* shown = routeOf(route);
    const auto* migration =
        shown != nullptr ? std::get_if<app_logic::LegacyMigrationRoute>(shown) : nullptr;
    if (migration == nullptr || !legacyMigration_) {
        return nullptr;
    }
    QObject* host = legacyMigration_(*migration, owner);
    return host != nullptr ? ownedBy(host, owner) : nullptr;
}

// Announces a change only when support becomes available or stops being so. Hosts are given the
// clients when they are made.
void RootDestinationsModel::setSupportClients(RootSupportRequestClient::MakeClient clients) {
    const bool had = hasSupport();
    supportClients_ = std::move(clients);
    if (had != hasSupport()) {
        Q_EMIT supportChanged();
    }
}

QObject* RootDestinationsModel::makeSupportHost(const QVariant& route, QObject* owner) const {
    const app_logic::Route* shown = routeOf(route);
    const auto* support = shown != nullptr ? std::get_if<app_logic::SupportRoute>(shown) : nullptr;
    if (support == nullptr || !supportClients_) {
        return nullptr;
    }
    return ownedBy(new RootSupportHost(*support, notices_, navigator_.data(), supportClients_),
                   owner);
}

QObject* RootDestinationsModel::makeSheetSupportHost(const app_logic::SupportRoute& route,
                                                     QObject* owner) const {
    if (!supportClients_) {
        return nullptr;
    }
    return ownedBy(new RootSupportHost(route, notices_, nullptr, supportClients_), owner);
}

void RootDestinationsModel::setAnnouncementsHosts(MakeAnnouncementsHost hosts) {
    const bool had = hasAnnouncements();
    announcementsHosts_ = std::move(hosts);
    if (had != hasAnnouncements()) {
        Q_EMIT announcementsChanged();
    }
}

QObject* RootDestinationsModel::makeAnnouncementsHost(QObject* owner) const {
    // This factory takes no owner, so ownedBy alone ties the host to the view that asked for it.
    return announcementsHosts_ ? ownedBy(announcementsHosts_(), owner) : nullptr;
}

void RootDestinationsModel::setNewWorkspaceHosts(MakeRootWorkspaceHost hosts) {
    newWorkspace_ = std::move(hosts);
    // Emitted on every call, without the presence check used for support and announcements. The
    // signal is shared by both workspace host flags and workspaceFlows, so QML reads all three
    // again.
    Q_EMIT workspaceHostsChanged();
}

QObject* RootDestinationsModel::makeNewWorkspaceHost(QObject* owner) const {
    if (!newWorkspace_) {
        return nullptr;
    }
    QObject* host = newWorkspace_(owner);
    return host != nullptr ? ownedBy(host, owner) : nullptr;
}

void RootDestinationsModel::setWorkspaceSettingsHosts(MakeRootWorkspaceHost hosts) {
    workspaceSettings_ = std::move(hosts);
    Q_EMIT workspaceHostsChanged();
}

QObject* RootDestinationsModel::makeWorkspaceSettingsHost(QObject* owner) const {
    if (!workspaceSettings_) {
        return nullptr;
    }
    // The factory is handed the owner, and a host it returns is given to that same owner through
    // ownedBy; a null result stays null.
    QObject* host = workspaceSettings_(owner);
    return host != nullptr ? ownedBy(host, owner) : nullptr;
}

void RootDestinationsModel::setWorkspaceFlows(RootWorkspaceFlows* flows) {
    workspaceFlows_ = flows;
    Q_EMIT workspaceHostsChanged();
}

RootWorkspaceFlows* RootDestinationsModel::workspaceFlows() const {
    // The flows are held by a guarded pointer, so this gives null once they are destroyed, even if
    // setWorkspaceFlows was not called.
    return workspaceFlows_;
}

// Does nothing once the navigator is gone. The ids are taken as given, with no check that the task
// or list exists, and no comment is singled out.
void RootDestinationsModel::openTask(const QString& taskId, const QString& listId) const {
    if (!navigator_) {
        return;
    }
    navigator_->navigate(
        app_logic::TaskRoute{.taskId = taskId.toStdString(),
                             .listId = listId.toStdString(),
                             .workspaceId = navigator_->state().taskList.workspaceId,
                             .commentId = std::nullopt});
}

}  // namespace quorla::app
