#include "AppComposition/LocalFirstBootstrapProbe.h"

#include <utility>
#include <variant>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/Bootstrap/BootstrapLogic.h"
#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_composition {
namespace {

using app_logic::BootstrapResult;

BootstrapResult authenticationRejected() {
    return BootstrapResult::failed(app_logic::BootstrapFailureReason::authenticationRejected);
}

// What the probe needs after its first suspension, so the probe object may go meanwhile.
struct AuthoritativeSteps {
    std::shared_ptr<app_logic::AccountDataController> controller;
    LocalFirstBootstrapProbe::CurrentUserID currentUserID;
    std::shared_ptr<app_logic::BootstrapProbing> authoritative;
};

QCoro::Task<BootstrapResult> probeAuthoritatively(AuthoritativeSteps steps,
                                                  rpc_contract::BootstrapLocale initialLocale,
                                                  runtime::CallContext context) {
    auto probing = steps.authoritative->probe(initialLocale, std::move(context));
    auto result = co_await std::move(probing);
    const auto* ready = std::get_if<BootstrapResult::Ready>(&result.value);
    if (ready == nullptr) {
        co_return result;
    }
    const std::string userID = ready->userID;
    if (steps.currentUserID() != userID) {
        co_return authenticationRejected();
    }
    std::optional<BootstrapResult> failure;
    try {
        auto connecting = steps.controller->connect(userID, true);
        co_await std::move(connecting);
    } catch (const app_logic::InitialAccountSyncError& error) {
        failure = app_logic::BootstrapLogic::syncFailure(domain::toRawValue(error.reason));
    } catch (...) {
        failure = BootstrapResult::retryable(app_logic::BootstrapRetryReason::serviceUnavailable);
    }
    if (failure) {
        co_return std::move(*failure);
    }
    if (steps.currentUserID() != userID) {
        co_return authenticationRejected();
    }
    co_return result;
}

// Whether the local account data shows `userID` ready or without workspaces. Only those states
// carry a user; loading and no account never do.
bool localDataShows(const AccountDataStore& accountData, const std::string& userID) {
    const auto localUser = accountData.state().local.user();
    return localUser && localUser->id.value == userID;
}

// Whether the opened account's database holds the user though the account data shows loading: an
// account without workspaces is shown so until its first pass has ended, which offline takes
// minutes, while a database without the user shows `noAccount`. Offline is no reason to doubt
// it; a failed read or pass is.
bool knownLocally(const AccountDataStore& accountData) {
    const app_logic::AccountDataState& state = accountData.state();
    return std::holds_alternative<local_db::LocalInitialTaskListState::Loading>(
               state.local.value) &&
           state.syncFailure != app_logic::AccountDataSyncFailure::failed;
}

// The signed-in user's own database first: only when it holds no account of theirs (a first
// start) or cannot be opened does the server decide.
QCoro::Task<BootstrapResult> probeLocalFirst(const AccountDataStore* accountData,
                                             AuthoritativeSteps steps,
                                             rpc_contract::BootstrapLocale initialLocale,
                                             runtime::CallContext context) {
    if (const auto current = steps.currentUserID()) {
        if (localDataShows(*accountData, *current)) {
            co_return BootstrapResult::ready(*current);
        }
        bool opened = false;
        try {
            auto opening = steps.controller->openLocalAccount(*current);
            co_await std::move(opening);
            opened = true;
        } catch (...) {
            // The authoritative path opens it again and maps its failure.
        }
        if (steps.currentUserID() == current &&
            (localDataShows(*accountData, *current) || (opened && knownLocally(*accountData)))) {
            co_return BootstrapResult::ready(*current);
        }
    }
    auto probing = probeAuthoritatively(std::move(steps), initialLocale, std::move(context));
    co_return co_await std::move(probing);
}

}  // namespace

LocalFirstBootstrapProbe::LocalFirstBootstrapProbe(
    const AccountDataStore* accountData, CurrentUserID currentUserID,
    std::shared_ptr<app_logic::BootstrapProbing> authoritative)
    : accountData_(accountData),
      currentUserID_(std::move(currentUserID)),
      authoritative_(std::move(authoritative)) {}

QCoro::Task<BootstrapResult> LocalFirstBootstrapProbe::probe(
    rpc_contract::BootstrapLocale initialLocale, runtime::CallContext context) {
    return probeLocalFirst(accountData_,
                           {.controller = accountData_->controller(),
                            .currentUserID = currentUserID_,
                            .authoritative = authoritative_},
                           initialLocale, std::move(context));
}

}  // namespace quorla::app_composition
