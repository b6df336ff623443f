#include "AppComposition/LocalMCP/LocalMCPToolExecutor.h"

#include <utility>

#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalMCP/Tools/LocalMCPToolService.h"
#include "Domain/Time/SystemTimeZoneIdentifier.h"
#include "RPCContract/Common/UuidV4.h"

namespace quorla::app_composition {

LocalMCPToolExecutor::LocalMCPToolExecutor(
    std::shared_ptr<app_logic::AccountDataController> accountData, Now now,
    IdentifierSource generateID, TimeZone timeZone)
    : accountData_(std::move(accountData)),
      now_(std::move(now)),
      generateID_(std::move(generateID)),
      timeZone_(std::move(timeZone)),
      paginationKey_(rpc_contract::makeUuidV4(&rpc_contract::systemUuidRandomBytes,
                                              rpc_contract::UuidLetterCase::upper)) {}

LocalMCPToolExecutor::TimeZone LocalMCPToolExecutor::systemTimeZone() {
    return [] { return domain::systemTimeZoneIdentifier(); };
}

QCoro::Task<app_logic::LocalMCPToolResult> LocalMCPToolExecutor::execute(
    std::string name, std::string arguments, app_logic::LocalMCPToolLimits limits,
    runtime::CancellationToken token) {
    // Fetched before queueing and kept here: a call that waited still runs against the account
    // that was open when it arrived, and the service decides what that account allows by then.
    const std::shared_ptr<app_logic::LocalMCPToolService> service =
        accountData_->localMCPToolService(now_, generateID_, paginationKey_, timeZone_());
    if (!service) {
        co_return app_logic::LocalMCPToolResult::error("ACCOUNT_NOT_AVAILABLE");
    }
    if (executing_) {
        // Resumed by the call before it, which hands the slot on without clearing it.
        const runtime::Promise<void> turn;
        waiters_.push_back(turn);
        auto waiting = turn.wait();
        co_await std::move(waiting);
    } else {
        executing_ = true;
    }
    if (token.isCancelled()) {
        releaseSlot();
        co_return app_logic::LocalMCPToolResult::error("STOPPED");
    }
    auto running =
        service->execute(std::move(name), std::move(arguments), limits, std::move(token));
    app_logic::LocalMCPToolResult result = co_await std::move(running);
    releaseSlot();
    co_return result;
}

void LocalMCPToolExecutor::releaseSlot() {
    if (waiters_.empty()) {
        executing_ = false;
        return;
    }
    const runtime::Promise<void> next = std::move(waiters_.front());
    waiters_.pop_front();
    next.resolve();
}

}  // namespace quorla::app_composition
