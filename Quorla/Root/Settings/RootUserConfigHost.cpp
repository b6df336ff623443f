/*
 * Runs a lifecycle for a key made from the signed-in user and the local source's identity. Account
 * signals, source signals and the content's appearance all lead to followKey, which hands the
 * current key to the keyed task. A lifecycle stops the previous store, publishes and starts a new
 * one, then reads the local document again on each change signal and feeds it to the store.
 * Display edits travel the other way, through callbacks that hold the store weakly. The host may
 * vanish or the key may change during a wait, so the lifecycle checks again before it goes on.
 */
#include "Quorla/Root/Settings/RootUserConfigHost.h"

#include <utility>
#include <variant>

#include <QUuid>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppComposition/Settings/UserConfigLocalSource.h"
#include "AppComposition/Settings/UserConfigStore.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Domain/Core/Identifiers.h"
#include "FirebaseAdapters/Auth/FirebaseAuthAdapter.h"
#include "Quorla/AppEnvironment/AccountIDTokenProvider.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/SessionTransports.h"
#include "Quorla/Root/RootClocks.h"
#include "Quorla/Root/RootPurge.h"
#include "RPC/Transport/UserConfigServiceTransport.h"
#include "Runtime/AsyncStream.h"
#include "Runtime/CancellationError.h"
#include "Runtime/MainQueue.h"
#include "Runtime/TaskHandle.h"
#include "Secrets/UserConfigPendingState.h"
#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/DisplaySettings/DisplaySettingsWorkspaceFollower.h"

namespace quorla::app {
namespace {

using app_composition::UserConfigStore;

// An empty identifier names no workspace.
std::optional<domain::WorkspaceId> validWorkspace(const std::string& workspaceID) {
    auto created = domain::Identifiers::createWorkspaceId(workspaceID);
    return created ? std::optional(std::move(*created)) : std::nullopt;
}

std::optional<domain::WorkspaceId> validWorkspace(const std::optional<std::string>& workspaceID) {
    return workspaceID ? validWorkspace(*workspaceID) : std::nullopt;
}

// Ends the change registration and the signal stream however the live loop leaves.
struct RootUserConfigChangesEnd {
    local_db::ReactiveQuerySubscription subscription;
    runtime::AsyncStream<std::monostate>::Continuation continuation;

    // The subscription ends first, so the query stops producing signals before their stream is
    // finished.
    ~RootUserConfigChangesEnd() {
        subscription.unsubscribe();
        continuation.finish();
    }
};

}  // namespace

RootUserConfigHost::RootUserConfigHost(AppEnvironment& environment, Inputs inputs, QObject* parent)
    : QObject(parent),
      environment_(environment),
      display_(inputs.displaySettings),
      localSource_(inputs.localSource != nullptr
                       ? *inputs.localSource
                       : app_composition::UserConfigLocalSource::shared()),
      diagnostics_(inputs.diagnostics != nullptr
                       ? *inputs.diagnostics
                       : app_composition::SupportRequestDiagnosticsSource::shared()),
      purge_(std::move(inputs.purge)) {
    if (!purge_) {
        // A purge that begins after the environment is gone does nothing, while one already
        // running keeps it alive through the locked pointer.
        purge_ = [held = environment.weak_from_this()](std::string userID) -> QCoro::Task<void> {
            if (const auto environment = held.lock()) {
                co_await purgeUserConfiguration(rootPurgeInputs(*environment), std::move(userID));
            }
        };
    }
    if (display_ != nullptr) {
        follower_ = std::make_unique<ui::DisplaySettingsWorkspaceFollower>(*display_);
        connect(environment.accountData.get(), &app_composition::AccountDataStore::stateChanged,
                this, [this] {
                    // Account changes are passed on only while the content is shown; appeared()
                    // hands over the latest state to make up for those missed while hidden.
                    if (shown_ && follower_) {
                        follower_->accountDataChanged(environment_.accountData->state());
                    }
                });
    }
    connect(&environment, &AppEnvironment::accountLinkChanged, this,
            [this] { followAccountLink(); });
    connect(&localSource_, &app_composition::UserConfigLocalSource::identityChanged, this,
            [this] { followKey(); });
    // `shown_` is still false here, so this attaches to the account link without starting a
    // lifecycle; the first one waits for appeared().
    followAccountLink();
}

RootUserConfigHost::~RootUserConfigHost() = default;

// The environment can replace its link store, so the connection to the old one is dropped first;
// otherwise its signals would still arrive here. The new store may already have a different user,
// hence the direct call at the end.
void RootUserConfigHost::followAccountLink() {
    disconnect(accountUserConnection_);
    accountLink_ = &environment_.accountLink();
    accountUserConnection_ =
        connect(accountLink_.data(), &app_composition::AccountLinkStore::userChanged, this,
                [this] { accountUserChanged(); });
    accountUserChanged();
}

std::optional<std::string> RootUserConfigHost::signedInUserID() const {
    if (accountLink_ == nullptr || !accountLink_->user()) {
        return std::nullopt;
    }
    return accountLink_->user()->uid;
}

std::string RootUserConfigHost::storeKey() const {
    return signedInUserID().value_or("") + ":" +
           localSource_.identity().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

void RootUserConfigHost::appeared(bool active) {
    shown_ = true;
    // Only fills a gap: a state already reported through applicationStateChanged is kept.
    if (!active_) {
        active_ = active;
    }
    // From here on sign-outs are noticed. Later appearances leave the value alone, since
    // accountUserChanged keeps it up to date even while the content is hidden.
    if (!followedUser_) {
        followedUser_ = signedInUserID();
    }
    if (follower_) {
        follower_->accountDataChanged(environment_.accountData->state());
    }
    followKey();
}

// Leaves `store_` set, so the next lifecycle still finds the store and stops it for purge before
// making another.
void RootUserConfigHost::disappeared() {
    shown_ = false;
    lifecycle_.cancel();
}

// The first call with no known state only records it. After that, false followed by true retries
// on the true, while true followed by true does nothing.
void RootUserConfigHost::applicationStateChanged(bool active) {
    const bool changed = active_ && *active_ != active;
    active_ = active;
    if (!changed || !active || !store_) {
        return;
    }
    // Holds the store weakly until the task runs, then strongly through the retry, so a new
    // lifecycle cannot destroy it midway.
    runtime::spawn([store = std::weak_ptr(store_)]() -> QCoro::Task<void> {
        if (const auto held = store.lock()) {
            co_await held->retryPending();
        }
    });
}

void RootUserConfigHost::accountUserChanged() {
    const std::optional<std::string> user = signedInUserID();
    // The outer optional says whether users are followed yet, the inner one whether somebody is
    // signed in. Going from "a" to nobody purges "a"; going straight from "a" to "b" purges
    // nothing here, though the key still changes.
    if (followedUser_) {
        const std::optional<std::string> previous = std::exchange(*followedUser_, user);
        if (previous && !user) {
            runtime::spawn([purge = purge_, previous = *previous]() -> QCoro::Task<void> {
                try {
                    co_await purge(previous);
                } catch (...) {
                    // The next sign-in's purge or the account's own cleanup removes it.
                }
            });
        }
    }
    followKey();
}

void RootUserConfigHost::followKey() {
    if (!shown_) {
        return;
    }
    const std::string key = storeKey();
    // The lifecycle gets the host as a QPointer because it may resume after the host is destroyed.
    lifecycle_.run(key, [self = QPointer(this), key](runtime::CancellationToken token) {
        return runLifecycle(self, key, std::move(token));
    });
}

// Returns null without a secure store, since the pending change has nowhere to be kept; the
// lifecycle then publishes nothing. The token provider and the session handlers are given `userID`
// itself, so they do not follow a later change of account.
std::shared_ptr<UserConfigStore> RootUserConfigHost::makeStore(const std::string& userID) const {
    const std::shared_ptr<app_logic::SecureStore> keychain = environment_.secureStore;
    if (!keychain) {
        return nullptr;
    }
    auto toGateStore = toGate(environment_.updateGate.get());
    auto transport = std::make_shared<rpc::UserConfigServiceTransport>(
        environment_.runtimeConfig.serverBaseURL,
        std::make_shared<AccountIDTokenProvider>(environment_.authentication, userID),
        environment_.metadataProvider, environment_.services().makeHttpClient(),
        sessionHandlers(environment_.rpcErrorSession, [userID] { return std::optional(userID); }),
        [toGateStore](rpc_contract::ClientUpdateRequirement requirement) -> QCoro::Task<void> {
            co_await toGateStore(
                {.minimumSupportedAppVersion = std::move(requirement.minimumSupportedAppVersion),
                 .storeUrl = std::move(requirement.storeURL)});
        });
    return std::make_shared<UserConfigStore>(
        std::make_shared<secrets::UserConfigPendingState>(keychain), std::move(transport),
        [] { return newUpperCaseUUID(); }, &diagnostics_);
}

// Replaces whatever callbacks the display settings held for an earlier store. An edit made after
// the store is destroyed is dropped.
void RootUserConfigHost::connectDisplay(const std::shared_ptr<UserConfigStore>& store) {
    if (display_ == nullptr) {
        return;
    }
    const std::weak_ptr<UserConfigStore> weak = store;
    display_->onPaletteChange = [weak](const std::string& palette,
                                       const std::optional<std::string>& workspaceID) {
        if (const auto held = weak.lock()) {
            // A missing or invalid workspace becomes none, and the palette change still goes
            // through.
            held->setPalette(palette, validWorkspace(workspaceID));
        }
    };
    display_->onAccentChange = [weak](const firestore::UserConfigAccent& accent,
                                      const std::optional<std::string>& workspaceID) {
        if (const auto held = weak.lock()) {
            held->setAccent(accent, validWorkspace(workspaceID));
        }
    };
    display_->onWorkspaceOverrideChange = [weak](bool enabled, const std::string& workspaceID) {
        const auto workspace = validWorkspace(workspaceID);
        // Unlike a palette or accent change, an override is dropped when its workspace is invalid,
        // because it has nothing to apply to.
        if (const auto held = weak.lock(); held && workspace) {
            held->setWorkspaceOverride(enabled, *workspace);
        }
    };
    display_->onTaskRowDisplayChange = [weak](const firestore::TaskRowDisplayConfig& settings) {
        if (const auto held = weak.lock()) {
            held->setTaskRowDisplay(settings);
        }
    };
    display_->onCompletedTaskVisibilityChange = [weak](domain::CompletedTaskVisibility visibility) {
        if (const auto held = weak.lock()) {
            held->setCompletedTaskVisibility(visibility);
        }
    };
}

QCoro::Task<void> RootUserConfigHost::runLifecycle(QPointer<RootUserConfigHost> self,
                                                   std::string key,
                                                   runtime::CancellationToken token) {
    // Captures by reference into this coroutine's frame, so it must not be kept beyond the run.
    const auto current = [&self, &key, &token] {
        return self && !token.isCancelled() && self->storeKey() == key;
    };
    if (!self) {
        co_return;
    }
    // Comes before the check for a newer key, so even a superseded run leaves its predecessor
    // stopped. The local pointer keeps that store alive across the wait.
    if (const std::shared_ptr<UserConfigStore> previous = self->store_) {
        co_await previous->stopForPurge();
    }
    if (!current()) {
        co_return;
    }
    // Unpublished ahead of the early returns below, so that signing out leaves no store in the
    // environment or tied to the display settings.
    self->store_.reset();
    self->environment_.setUserConfigStore(nullptr);
    if (self->display_ != nullptr) {
        self->display_->disconnectUserConfig();
    }

    const std::optional<std::string> user = self->signedInUserID();
    const auto& source = self->localSource_;
    // The source may still serve another user just after an account change, and that user's
    // document must not reach this store. A later identity change starts a new run.
    if (!user || source.userID() != user || !source.query()) {
        co_return;
    }
    const std::string uid = *user;
    const app_composition::UserConfigLocalSource::Query query = *source.query();
    const std::shared_ptr<UserConfigStore> store = self->makeStore(uid);
    if (!store || !current()) {
        co_return;
    }
    // The key is compared so that a replaced store which still reports a change cannot overwrite
    // the display settings.
    store->onChange = [self, key](std::optional<firestore::UserConfig> config) {
        if (self && self->storeKey() == key && self->display_ != nullptr) {
            self->display_->receiveSyncedConfig(std::move(config));
        }
    };
    self->store_ = store;
    self->environment_.setUserConfigStore(store.get());
    // The registration takes a raw pointer and is not cleared when the next run resets `store_`,
    // so this second owner has to hold the store.
    self->registered_ = store;
    ActiveUserConfig::set(ActiveUserConfig{.userID = uid, .store = store.get()});

    auto firstRead = app_logic::read(query);
    const auto first = co_await std::move(firstRead);
    if (!current()) {
        co_await store->stopForPurge();
        co_return;
    }
    // An empty `first` means the read gave no result, an empty `*first` that there is no document.
    // Either way the store starts from the display settings' cache, or from defaults when there
    // are no display settings.
    const firestore::UserDisplayConfig cachedDisplay = first && *first ? (*first)->config.display
                                                       : self->display_ != nullptr
                                                           ? self->display_->cachedDisplay()
                                                           : firestore::UserDisplayConfig{};
    try {
        auto starting = store->start(domain::UserId{uid}, cachedDisplay);
        co_await std::move(starting);
    } catch (...) {
        // Published but never started: it keeps its pending change until the next run.
        co_return;
    }
    // Needs a read that gave a result, as it dereferences it unchecked. A missing document is
    // delivered as no configuration, while callers skip a failed read altogether.
    const auto receive =
        [&store](const app_composition::UserConfigLocalSource::Query::Result& read) {
            if (*read) {
                store->receive((*read)->config, (*read)->updatedAt);
            } else {
                store->receive(std::nullopt, std::nullopt);
            }
        };
    if (first) {
        receive(first);
    }
    if (!current()) {
        co_await store->stopForPurge();
        co_return;
    }

    auto [changes, continuation] = runtime::AsyncStream<std::monostate>::create();
    // The stream carries bare signals and no data; each one makes the loop read the query again.
    // The signal is moved to the main thread before it enters the stream.
    const RootUserConfigChangesEnd end{
        .subscription = query.subscribe([continuation] {
            runtime::runOnMainThread([continuation] { continuation.yield({}); });
        }),
        .continuation = continuation,
    };
    // A change made between the first read and the subscription raises no signal, so this one
    // forces another read to catch it.
    continuation.yield({});
    // Connected only after the start has succeeded, so that no display edit reaches a store that
    // has not started.
    self->connectDisplay(store);
    try {
        while (co_await changes.next(token)) {
            if (!current()) {
                break;
            }
            auto reading = app_logic::read(query);
            const auto next = co_await std::move(reading);
            // The read may outlast the host or the key, so both are checked again before the
            // result is delivered.
            if (next && self && self->storeKey() == key) {
                receive(next);
            }
        }
    } catch (const runtime::CancellationError&) {
        // A new key or the content's disappearance ended the run.
    }
    // The change registration ends just after this, when `end` leaves scope.
    store->stop();
}

}  // namespace quorla::app
