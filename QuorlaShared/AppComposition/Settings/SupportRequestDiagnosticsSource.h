// The diagnostics a support request carries, gathered from whichever account the per-account
// composition has installed and from what the notification and user-configuration stores recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QUuid>

#include "AppLogic/Support/SupportRequestDiagnostics.h"
#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/Support/SupportRequestLocalSummary.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::app_composition {

// Main thread only. One process-wide instance (`shared()`); tests build their own.
class SupportRequestDiagnosticsSource final {
public:
    // What the installed account reads of its local data.
    struct LocalState {
        local_db::SupportRequestLocalSummary summary;
        app_logic::SupportRequestSyncState sync;
        std::uint64_t sizeBytes = 0;

        bool operator==(const LocalState&) const = default;
    };
    using LocalStateRead = std::function<QCoro::Task<LocalState>()>;
    using UserConfigPushRecorder = std::function<QCoro::Task<void>(bool succeeded)>;
    // The system's notification authorisation status without asking the user: 0 not determined,
    // 1 denied, 2 authorized, 3 provisional, 4 ephemeral.
    using AuthorizationStatusRead = std::function<QCoro::Task<std::int64_t>()>;

    // `clock` gives `generatedAt`.
    SupportRequestDiagnosticsSource(std::shared_ptr<runtime::Clock> clock,
                                    AuthorizationStatusRead authorizationStatus);
    ~SupportRequestDiagnosticsSource();
    SupportRequestDiagnosticsSource(const SupportRequestDiagnosticsSource&) = delete;
    SupportRequestDiagnosticsSource& operator=(const SupportRequestDiagnosticsSource&) = delete;

    // Made on first use over the real clock; its authorisation read answers "not determined"
    // until the composition root wires the system's through `setAuthorizationStatusRead`.
    [[nodiscard]] static SupportRequestDiagnosticsSource& shared();

    void setAuthorizationStatusRead(AuthorizationStatusRead authorizationStatus);

    // Installs the open account in place of any earlier one; returns its new identity.
    QUuid install(domain::UserId userId, LocalStateRead read,
                  UserConfigPushRecorder recordUserConfigPush);
    // Removes the installed account only when `identity` is still its identity.
    void clear(const QUuid& identity);

    // Kept whatever account is installed, until the next record.
    void recordRegisteredPushToken(std::string userId, bool registered);
    // Passed to the installed account when it is `userId`'s; dropped otherwise.
    QCoro::Task<void> recordUserConfigPush(domain::UserId userId, bool succeeded);

    // The installed account's figures when it is `userId`'s, else those of no account. Throws the
    // account reader's error, or SupportRequestClientError::unexpected when the installed
    // account changed while it waited or the authorisation status is none of the five.
    QCoro::Task<app_logic::SupportRequestDiagnostics> collect(
        std::optional<std::string> userId, std::optional<domain::WorkspaceId> currentWorkspaceId,
        bool pendingUserConfigMutation);

private:
    struct Account {
        QUuid identity;
        domain::UserId userId;
        LocalStateRead read;
        UserConfigPushRecorder recordUserConfigPush;
    };

    std::optional<QUuid> installedIdentity() const;

    std::shared_ptr<runtime::Clock> clock_;
    AuthorizationStatusRead authorizationStatus_;
    std::optional<Account> account_;
    std::optional<std::string> registeredTokenUserId_;
    bool registeredToken_ = false;
};

}  // namespace quorla::app_composition
