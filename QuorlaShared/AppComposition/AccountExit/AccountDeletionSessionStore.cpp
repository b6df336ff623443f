/*
 * Hands out the deletion store of one prepared user, building it asynchronously and sharing a
 * running build between concurrent callers. `prepare` first settles which user is current, then
 * returns the finished store, or else starts or joins the build and installs its result.
 * `generation_` and `userID_` are compared again after the wait, because a change of user in
 * between makes the awaited result worthless.
 */
#include "AppComposition/AccountExit/AccountDeletionSessionStore.h"

#include <utility>
#include <variant>

#include <QPointer>

#include "AppComposition/AccountExit/AccountDeletionStore.h"
#include "AppLogic/Account/Deletion/AccountDeletionController.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

using app_logic::AccountDeletionLocalPurgePort;
using app_logic::AccountDeletionRemotePort;

// The parameters are taken by value because the coroutine suspends while the remote port is made:
// its frame then owns them and no longer depends on the closure that called it.
QCoro::Task<std::shared_ptr<AccountDeletionStore>> buildOverPorts(
    std::shared_ptr<app_logic::AccountDeletionAuthPort> auth,
    std::function<QCoro::Task<std::shared_ptr<AccountDeletionRemotePort>>(std::string)> makeRemote,
    AccountDeletionSessionStore::LocalPurgeFactory makeLocal, std::string userID,
    std::optional<AccountDeletionSessionStore::LocalPurgeFactory> factory) {
    auto making = makeRemote(userID);
    auto remote = co_await std::move(making);
    auto local = factory ? (*factory)(userID) : makeLocal(userID);
    // The callback given here does nothing, since the store built below takes over the
    // controller's state reports.
    auto controller = app_logic::AccountDeletionController::create(
        std::move(auth), std::move(remote), std::move(local),
        [](const app_logic::AccountDeletionState&) {});
    co_return std::make_shared<AccountDeletionStore>(std::move(controller));
}

// The build of a session: none when it throws (the error is dropped) or when it was cancelled.
QCoro::Task<std::shared_ptr<AccountDeletionStore>> buildSessionStore(
    AccountDeletionSessionStore::MakeStore makeStore, std::string userID,
    std::optional<AccountDeletionSessionStore::LocalPurgeFactory> factory,
    runtime::CancellationToken token) {
    std::shared_ptr<AccountDeletionStore> built;
    // The call of `makeStore` is inside the block as well, because it can throw before there is a
    // task to await.
    try {
        auto making = makeStore(std::move(userID), std::move(factory));
        built = co_await std::move(making);
    } catch (...) {
        co_return std::shared_ptr<AccountDeletionStore>();
    }
    // The token is not handed to `makeStore`; it is looked at once the build has ended, and a
    // store built for a cancelled session is let go here.
    if (token.isCancelled()) {
        co_return std::shared_ptr<AccountDeletionStore>();
    }
    co_return built;
}

}  // namespace

AccountDeletionSessionStore::AccountDeletionSessionStore(
    std::function<QCoro::Task<std::shared_ptr<AccountDeletionStore>>(std::string)> makeStore,
    QObject* parent)
    : QObject(parent),
      makeStore_(
          [makeStore = std::move(makeStore)](std::string userID, std::optional<LocalPurgeFactory>) {
              return makeStore(std::move(userID));
          }) {}

AccountDeletionSessionStore::AccountDeletionSessionStore(
    std::shared_ptr<app_logic::AccountDeletionAuthPort> auth,
    std::function<QCoro::Task<std::shared_ptr<AccountDeletionRemotePort>>(std::string)> makeRemote,
    LocalPurgeFactory makeLocal, QObject* parent)
    : QObject(parent),
      makeStore_([auth = std::move(auth), makeRemote = std::move(makeRemote),
                  makeLocal = std::move(makeLocal)](std::string userID,
                                                    std::optional<LocalPurgeFactory> factory) {
          // The captured ports and factories are passed as copies, because this closure serves the
          // builds of later users too.
          return buildOverPorts(auth, makeRemote, makeLocal, std::move(userID), std::move(factory));
      }) {}

AccountDeletionSessionStore::~AccountDeletionSessionStore() = default;

void AccountDeletionSessionStore::configureLocalPurge(LocalPurgeFactory factory) {
    localPurgeFactory_ = std::move(factory);
}

QCoro::Task<std::shared_ptr<AccountDeletionStore>> AccountDeletionSessionStore::prepare(
    std::optional<std::string> userID, runtime::CancellationToken token) {
    if (!userID) {
        // Losing the user does not end a session whose store is deleting: the store and `userID_`
        // stay until a later call without a user finds another state, or a different user is
        // prepared.
        if (store_ && std::holds_alternative<app_logic::AccountDeletionState::Deleting>(
                          store_->state().value)) {
            // A copy: QCoro moves from a field handed to co_return.
            co_return std::as_const(store_);
        }
        if (userID_) {
            changeUser(std::nullopt);
        }
        co_return std::shared_ptr<AccountDeletionStore>();
    }
    // Identifiers compare as their bytes.
    if (userID_ != userID) {
        changeUser(userID);
    }
    if (store_) {
        co_return std::as_const(store_);
    }
    if (!initialization_) {
        // Each build gets its own number, not just each user. If build 2 for "a" fails and its
        // first waiter's caller prepares "a" again, the number becomes 3, and a second waiter
        // still holding 2 returns none instead of interfering with the new build.
        ++generation_;
        // Copies are captured rather than `this`, so the build can go on after this object is
        // destroyed.
        auto body = [makeStore = makeStore_, user = *userID_,
                     factory = localPurgeFactory_](runtime::CancellationToken cancelled) {
            return buildSessionStore(makeStore, user, factory, std::move(cancelled));
        };
        initialization_ = runtime::spawn(std::move(body));
    }
    // What is needed after the wait is held in this coroutine's frame: the handle is copied
    // because the member may be reset meanwhile, and `self` becomes null if this object is
    // destroyed, which is why it is tested before any field is read.
    const std::uint64_t generation = generation_;
    const QPointer self(this);
    const auto building = *initialization_;
    auto result = co_await building.value();
    if (!self || self->generation_ != generation || self->userID_ != userID) {
        co_return std::shared_ptr<AccountDeletionStore>();
    }
    self->initialization_.reset();
    // The first waiter to resume installs the store and later ones find it there. After a failed
    // build `result` is null, so `store_` stays empty and the next call builds again.
    if (!self->store_) {
        self->setStore(std::move(result));
    }
    // The caller's token decides only what this caller receives; the shared build has already been
    // installed for the others.
    if (token.isCancelled()) {
        co_return std::shared_ptr<AccountDeletionStore>();
    }
    co_return std::as_const(self->store_);
}

void AccountDeletionSessionStore::changeUser(std::optional<std::string> userID) {
    // Going from "a" to no user and back to "a" makes `userID_` match again, so only the raised
    // number tells a waiter of the first session that its build is out of date.
    ++generation_;
    if (initialization_) {
        initialization_->cancel();
        initialization_.reset();
    }
    setStore(nullptr);
    userID_ = std::move(userID);
}

void AccountDeletionSessionStore::setStore(std::shared_ptr<AccountDeletionStore> store) {
    runtime::assignIfChanged(store_, std::move(store), [this] { Q_EMIT storeChanged(); });
}

}  // namespace quorla::app_composition
