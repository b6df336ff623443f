/*
 * Gathers the facts of a support request from one installed account slot, a notification
 * permission read and the last recorded push token result. An account is installed with closures
 * for its local data and its push recorder, and the identity handed back is what later removes it.
 * Collecting suspends while closures run, so it notes the identity before the first wait and
 * compares it after the last. A replaced account makes the whole collection fail instead of mixing
 * the figures of two accounts.
 */
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"

#include <cmath>
#include <utility>

#include "AppLogic/Support/SupportRequestClientError.h"
#include "AppLogic/Support/SupportRequestDiagnosticsLogic.h"
#include "Domain/Time/Instant.h"
#include "Runtime/RealClock.h"

namespace quorla::app_composition {
namespace {

// Highest raw status accepted. It has to grow with the enum, or a new status is refused as
// unexpected.
constexpr std::int64_t kLastAuthorizationStatus = 4;

// The cast itself checks nothing, so the range is tested first: 4 passes, while -1 and 5 throw.
app_logic::SupportRequestNotificationPermission permissionOf(std::int64_t status) {
    if (status < 0 || status > kLastAuthorizationStatus) {
        throw app_logic::SupportRequestClientError::unexpected;
    }
    return static_cast<app_logic::SupportRequestNotificationPermission>(status);
}

// The clock's reading in whole seconds, the fraction dropped.
domain::Instant wholeSecondsNow(const runtime::Clock& clock) {
    // floor rounds down on both sides of zero: 1999 ms gives 1 and -1 ms gives -1.
    const auto instant =
        domain::InstantLogic::createInstant(std::floor(clock.nowMilliseconds() / 1000.0), 0);
    if (!instant) {
        throw app_logic::SupportRequestClientError::unexpected;
    }
    return *instant;
}

}  // namespace

SupportRequestDiagnosticsSource::SupportRequestDiagnosticsSource(
    std::shared_ptr<runtime::Clock> clock, AuthorizationStatusRead authorizationStatus)
    : clock_(std::move(clock)), authorizationStatus_(std::move(authorizationStatus)) {}

SupportRequestDiagnosticsSource::~SupportRequestDiagnosticsSource() = default;

SupportRequestDiagnosticsSource& SupportRequestDiagnosticsSource::shared() {
    static SupportRequestDiagnosticsSource source(
        std::make_shared<runtime::RealClock>(), []() -> QCoro::Task<std::int64_t> { co_return 0; });
    return source;
}

void SupportRequestDiagnosticsSource::setAuthorizationStatusRead(
    AuthorizationStatusRead authorizationStatus) {
    authorizationStatus_ = std::move(authorizationStatus);
}

QUuid SupportRequestDiagnosticsSource::install(domain::UserId userId, LocalStateRead read,
                                               UserConfigPushRecorder recordUserConfigPush) {
    // Identity and closures are replaced together, so a late clear with the identity of an earlier
    // installation finds no match and leaves this account in place.
    account_ = Account{.identity = QUuid::createUuid(),
                       .userId = std::move(userId),
                       .read = std::move(read),
                       .recordUserConfigPush = std::move(recordUserConfigPush)};
    return account_->identity;
}

void SupportRequestDiagnosticsSource::clear(const QUuid& identity) {
    if (account_ && account_->identity == identity) {
        account_.reset();
    }
}

void SupportRequestDiagnosticsSource::recordRegisteredPushToken(std::string userId,
                                                                bool registered) {
    // The flag is kept with its user so that collect can disregard a token recorded for somebody
    // else.
    registeredTokenUserId_ = std::move(userId);
    registeredToken_ = registered;
}

QCoro::Task<void> SupportRequestDiagnosticsSource::recordUserConfigPush(domain::UserId userId,
                                                                        bool succeeded) {
    if (!account_ || account_->userId != userId) {
        co_return;
    }
    // The account may be replaced while the recorder runs: the frame keeps its own copy.
    const UserConfigPushRecorder recorder = account_->recordUserConfigPush;
    co_await recorder(succeeded);
}

std::optional<QUuid> SupportRequestDiagnosticsSource::installedIdentity() const {
    return account_ ? std::optional(account_->identity) : std::nullopt;
}

QCoro::Task<app_logic::SupportRequestDiagnostics> SupportRequestDiagnosticsSource::collect(
    std::optional<std::string> userId, std::optional<domain::WorkspaceId> currentWorkspaceId,
    bool pendingUserConfigMutation) {
    // Empty when no account is installed, so the comparison below also notices an account that
    // arrives during the waits.
    const std::optional<QUuid> identity = installedIdentity();
    LocalState local;
    if (account_ && userId && *userId == account_->userId.value) {
        // Copied because install or clear may destroy the account, and the closure with it, while
        // the read is suspended.
        const LocalStateRead read = account_->read;
        local = co_await read();
    }
    const AuthorizationStatusRead authorizationStatus = authorizationStatus_;
    const std::int64_t status = co_await authorizationStatus();
    // No wait follows this check, so the account cannot change before the result is assembled.
    // Identities also differ when the same user is installed again, which a comparison of user ids
    // would miss.
    if (installedIdentity() != identity) {
        throw app_logic::SupportRequestClientError::unexpected;
    }
    // Two empty user ids compare equal, but the flag is still false when no token was ever
    // recorded, so that case reports no registration.
    const app_logic::SupportRequestNotificationState notification{
        .permission = permissionOf(status),
        .pushTokenRegistered = registeredTokenUserId_ == userId && registeredToken_};
    co_return app_logic::SupportRequestDiagnosticsLogic::assemble(
        wholeSecondsNow(*clock_), local.summary, currentWorkspaceId, notification, local.sync,
        local.sizeBytes, pendingUserConfigMutation);
}

}  // namespace quorla::app_composition
