// The application's holder of the signed-in user's account deletion store: built on demand, kept
// while the same user is prepared again, dropped when the user changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QObject>

#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {
class AccountDeletionAuthPort;
class AccountDeletionLocalPurgePort;
class AccountDeletionRemotePort;
}  // namespace quorla::app_logic

namespace quorla::app_composition {

class AccountDeletionStore;

// Main thread only. At most one build runs per session, joined by every `prepare` of the same
// user; a change of user cancels it and a generation (wrapping) discards its late result, so a
// store built for a user who is no longer the prepared one is never shown. A failed build is
// dropped silently and the next `prepare` builds again. `storeChanged` fires only on a real
// change.
class AccountDeletionSessionStore final : public QObject {
    Q_OBJECT

public:
    // The local purge of a user; may throw.
    using LocalPurgeFactory =
        std::function<std::shared_ptr<app_logic::AccountDeletionLocalPurgePort>(
            const std::string&)>;
    // Builds a user's store; may throw.
    using MakeStore = std::function<QCoro::Task<std::shared_ptr<AccountDeletionStore>>(
        std::string, std::optional<LocalPurgeFactory>)>;

    // Builds with `makeStore`, never passing on a local-purge factory.
    explicit AccountDeletionSessionStore(
        std::function<QCoro::Task<std::shared_ptr<AccountDeletionStore>>(std::string)> makeStore,
        QObject* parent = nullptr);
    // Builds each user's controller over `auth`, `makeRemote(user)` and the installed factory's
    // purge (`makeLocal(user)` without one).
    AccountDeletionSessionStore(
        std::shared_ptr<app_logic::AccountDeletionAuthPort> auth,
        std::function<
            QCoro::Task<std::shared_ptr<app_logic::AccountDeletionRemotePort>>(std::string)>
            makeRemote,
        LocalPurgeFactory makeLocal, QObject* parent = nullptr);
    ~AccountDeletionSessionStore() override;

    [[nodiscard]] const std::shared_ptr<AccountDeletionStore>& store() const { return store_; }

    // Used by the builds started from now on; stores already built keep their purge.
    void configureLocalPurge(LocalPurgeFactory factory);

    // The user's store, built if needed; none when the user changed meanwhile, the build failed or
    // the token is cancelled. Without a user: the current store while it is deleting, none
    // otherwise (ending the session).
    QCoro::Task<std::shared_ptr<AccountDeletionStore>> prepare(
        std::optional<std::string> userID, runtime::CancellationToken token = {});

Q_SIGNALS:
    void storeChanged();

private:
    void changeUser(std::optional<std::string> userID);
    void setStore(std::shared_ptr<AccountDeletionStore> store);

    std::shared_ptr<AccountDeletionStore> store_;
    MakeStore makeStore_;
    std::optional<LocalPurgeFactory> localPurgeFactory_;
    std::optional<std::string> userID_;
    std::uint64_t generation_ = 0;
    std::optional<runtime::TaskHandle<std::shared_ptr<AccountDeletionStore>>> initialization_;
};

}  // namespace quorla::app_composition
