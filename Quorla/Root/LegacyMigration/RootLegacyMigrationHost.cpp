/*
 * Runs the migration screen: it makes a store for the current user and link, feeds the store's
 * state to the model and passes the model's actions back to the store. An appearance or a change
 * of user leads through follow() to prepare(), which replaces the store when the identity differs.
 * The store's stateChanged then drives showState(). Disappearing ends all this, unless the
 * screen's route is still in the navigation path.
 */
#include "Quorla/Root/LegacyMigration/RootLegacyMigrationHost.h"

#include <algorithm>
#include <utility>
#include <variant>

#include <QPointer>

#include "AppComposition/AccountLinkStore.h"
#include "AppComposition/LegacyMigrationStore.h"
#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/SecureStore/SecureStore.h"
#include "Quorla/Root/LegacyMigration/LegacyMigrationIDTokenProvider.h"
#include "RPC/LegacyMigration/LegacyMigrationRESTClient.h"
#include "Runtime/TaskHandle.h"
#include "Secrets/LegacyMigrationResumeState.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {

using app_logic::LegacyMigrationControllerState;

RootLegacyMigrationHost::RootLegacyMigrationHost(
    RootLegacyMigrationInputs inputs, std::optional<app_logic::LegacyMigrationInput> input,
    QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), input_(std::move(input)) {
    model_.setNotices(inputs_.notices);
    // The model's callbacks hold the host weakly and look up store_ when they are called, so a
    // press while no store is ready does nothing.
    const QPointer<RootLegacyMigrationHost> self(this);
    model_.setOnToggleGroup([self](const std::string& group) {
        if (self && self->store_) {
            self->store_->toggleGroup(group);
        }
    });
    model_.setOnToggleMember([self](const std::string& group, const std::string& member) {
        if (self && self->store_) {
            // The model reports group then member, while the store takes member then group.
            self->store_->toggleMember(member, group);
        }
    });
    model_.setOnPrimary([self] {
        // The store is picked at the moment of the press and shared with the closure, so a store
        // that replaces it later does not receive this action.
        runtime::spawn([store = self ? self->store_ : nullptr]() -> QCoro::Task<void> {
            if (store) {
                co_await store->primary();
            }
        });
    });
    model_.setOnRetry([self] {
        runtime::spawn([store = self ? self->store_ : nullptr]() -> QCoro::Task<void> {
            if (store) {
                co_await store->retry();
            }
        });
    });
    model_.setOnContact([self] {
        if (self && self->inputs_.navigator != nullptr) {
            self->inputs_.navigator->navigate(
                app_logic::SupportRoute{.source = app_logic::RouteSupportSource::legacyMigration,
                                        .kind = app_logic::SupportRequestKind::problem,
                                        .contextReference = self->contextReference()});
        }
    });
    model_.setOnClose([self] {
        if (self && self->inputs_.navigator != nullptr) {
            self->inputs_.navigator->setPath({});
        }
    });
    setAccountLink(inputs_.accountLink);
}

RootLegacyMigrationHost::~RootLegacyMigrationHost() {
    preparation_.cancel();
    if (store_) {
        store_->dispose();
    }
}

// The old connection is cut first, so that only the current account link triggers follow(). Null
// is accepted and leaves the identity without a user. The closing follow() is needed because the
// new link may already have a different user.
void RootLegacyMigrationHost::setAccountLink(app_composition::AccountLinkStore* accountLink) {
    disconnect(accountLinkConnection_);
    inputs_.accountLink = accountLink;
    if (accountLink != nullptr) {
        accountLinkConnection_ =
            connect(accountLink, &app_composition::AccountLinkStore::userChanged, this,
                    &RootLegacyMigrationHost::follow);
    }
    follow();
}

// Worked out afresh on each call, so comparing it with an earlier copy shows whether the user
// changed in between. Having no user is an identity too: a store is still prepared, with a token
// provider that rejects each request.
LegacyMigrationPresentationIdentity RootLegacyMigrationHost::identity() const {
    std::optional<std::string> uid;
    if (inputs_.accountLink != nullptr && inputs_.accountLink->user()) {
        uid = inputs_.accountLink->user()->uid;
    }
    return {.userID = std::move(uid), .input = input_};
}

// A store's own state comes first, then a failed preparation; otherwise the default state is
// shown, as it is while a store is being prepared.
LegacyMigrationControllerState RootLegacyMigrationHost::screenState() const {
    if (store_) {
        return store_->state();
    }
    if (configurationFailed_) {
        return LegacyMigrationControllerState::failed(
            app_logic::LegacyMigrationClientError::configuration, std::nullopt,
            app_logic::LegacyMigrationOperation::preview, false);
    }
    return {};
}

// The first four states carry loaded data, while Failed and Rejected may have none. A failure
// before anything was loaded, for example, opens the support request without a reference. A state
// type not named here also gives none.
std::optional<std::string> RootLegacyMigrationHost::contextReference() const {
    if (!store_) {
        return std::nullopt;
    }
    return std::visit(
        [](const auto& state) -> std::optional<std::string> {
            using Case = std::decay_t<decltype(state)>;
            if constexpr (std::is_same_v<Case, LegacyMigrationControllerState::Ready> ||
                          std::is_same_v<Case, LegacyMigrationControllerState::Executing> ||
                          std::is_same_v<Case, LegacyMigrationControllerState::InProgress> ||
                          std::is_same_v<Case, LegacyMigrationControllerState::Complete>) {
                return state.loaded.migrationId;
            } else if constexpr (std::is_same_v<Case, LegacyMigrationControllerState::Failed> ||
                                 std::is_same_v<Case, LegacyMigrationControllerState::Rejected>) {
                return state.loaded ? std::optional(state.loaded->migrationId) : std::nullopt;
            } else {
                return std::nullopt;
            }
        },
        store_->state().value);
}

void RootLegacyMigrationHost::showState() {
    model_.setState(screenState());
}

void RootLegacyMigrationHost::appeared() {
    // Set before follow(), which returns at once while the screen is not shown.
    shown_ = true;
    // A new appearance prepares again, unless the store of this identity is held.
    if (!store_ || preparedIdentity_ != identity()) {
        preparation_.cancel();
    }
    follow();
}

void RootLegacyMigrationHost::disappeared() {
    shown_ = false;
    if (inputs_.navigator != nullptr) {
        const std::vector<app_logic::Route>& path = inputs_.navigator->state().path;
        const app_logic::Route route = app_logic::LegacyMigrationRoute{.input = input_};
        // The route is compared with its input, so the route of another link does not count. If it
        // is found, the screen is merely covered and the store stays with its state. Changes of
        // user are not followed meanwhile; appeared() notices them by comparing identities.
        if (std::ranges::find(path, route) != path.end()) {
            return;
        }
    }
    // Cancelled before the store goes, so a preparation still waiting in begin() finds its token
    // cancelled. The identity is cleared so the next appearance does not take itself for prepared.
    preparation_.cancel();
    disposeStore();
    preparedIdentity_.reset();
    showState();
}

void RootLegacyMigrationHost::disposeStore() {
    if (store_) {
        // Disconnected before dispose(), so that a state change sent while disposing does not
        // reach the model. The reset gives up only the host's share: a running prepare() still
        // holds its own.
        disconnect(store_.get(), nullptr, this, nullptr);
        store_->dispose();
        store_.reset();
    }
}

void RootLegacyMigrationHost::follow() {
    if (!shown_) {
        return;
    }
    preparation_.run(identity(), [self = QPointer(this)](runtime::CancellationToken token) {
        return prepare(self, std::move(token));
    });
}

// Static and holding the host weakly, as the host may be destroyed during the await. There is no
// await between the check of self and begin(), and after it only the store and the token are used.
QCoro::Task<void> RootLegacyMigrationHost::prepare(QPointer<RootLegacyMigrationHost> self,
                                                   runtime::CancellationToken token) {
    if (!self) {
        co_return;
    }
    const LegacyMigrationPresentationIdentity identity = self->identity();
    // The identity alone is not enough: it is also recorded when preparation fails, and then there
    // is no store to keep.
    if (self->preparedIdentity_ == identity && self->store_) {
        co_return;
    }
    // The old store goes and the emptied state is shown before the new one is built, so the data
    // of one user or link does not stay on screen for the next.
    self->disposeStore();
    self->configurationFailed_ = false;
    self->preparedIdentity_ = identity;
    self->showState();

    const RootLegacyMigrationInputs& inputs = self->inputs_;
    const auto provider = std::make_shared<LegacyMigrationIDTokenProvider>(
        inputs.authentication ? inputs.authentication() : nullptr, self->identity().userID);
    const auto client = std::make_shared<rpc::LegacyMigrationRESTClient>(
        inputs.serverBaseURL, provider,
        inputs.makeHttpClient ? inputs.makeHttpClient() : rpc::RPCHttpClient{});
    std::shared_ptr<app_logic::SecureStore> keychain;
    try {
        keychain = inputs.makeKeychain ? inputs.makeKeychain() : nullptr;
    } catch (...) {
        keychain = nullptr;
    }
    // A missing factory, one that throws and one that returns null all end here as a configuration
    // failure. It is shown only if the identity is still the one prepared for.
    if (keychain == nullptr) {
        if (self->identity() == identity) {
            self->configurationFailed_ = true;
            self->showState();
        }
        co_return;
    }
    const auto store = std::make_shared<app_composition::LegacyMigrationStore>(
        client, std::make_shared<secrets::LegacyMigrationResumeState>(keychain),
        inputs.nowUnixSeconds, inputs.createRequestId);
    // The factories above may have run code that changed the user or cancelled the token. A store
    // not yet handed to the host is disposed here, since nothing else would do it.
    if (self->identity() != identity || token.isCancelled()) {
        store->dispose();
        co_return;
    }
    self->store_ = store;
    // The host is the connection's context, so Qt drops the connection when the host is destroyed
    // and the raw pointer is not used afterwards. Connecting before begin() lets its state changes
    // reach the screen.
    connect(store.get(), &app_composition::LegacyMigrationStore::stateChanged, self.data(),
            [host = self.data()] { host->showState(); });
    self->showState();
    // Named, not a temporary of the awaited call: g++ 12 destroys such a temporary twice.
    std::optional<app_logic::LegacyMigrationInput> input = identity.input;
    QCoro::Task<void> beginning = store->begin(std::move(input));
    co_await std::move(beginning);
    // If disappeared() cancelled this run, it has disposed the store already, so dispose() has to
    // bear a second call.
    if (token.isCancelled()) {
        store->dispose();
    }
}

}  // namespace quorla::app
