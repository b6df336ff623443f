// Runs admitted local MCP tool calls against the open account's tool service, one at a time, in
// the order they arrive.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/LocalMCP/Foundations/LocalMCPToolLimits.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolResult.h"
#include "Domain/Time/Instant.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic {
class AccountDataController;
}

namespace quorla::app_composition {

// Main thread only; must outlive its calls. The slot is a flag and a queue of waiting callers,
// not a lock: a waiting caller suspends and lets the loop run.
class LocalMCPToolExecutor {
public:
    using Now = std::function<domain::Instant()>;
    using IdentifierSource = std::function<std::string()>;
    // The identifier of the zone a call's times default to, read at each call.
    using TimeZone = std::function<std::string()>;

    // The page-token key is new for each executor, so page tokens last one run of the
    // application.
    LocalMCPToolExecutor(std::shared_ptr<app_logic::AccountDataController> accountData, Now now,
                         IdentifierSource generateID, TimeZone timeZone = systemTimeZone());

    // "ACCOUNT_NOT_AVAILABLE" without an open account, "STOPPED" when `token` was cancelled by
    // the time the slot came; else the service's result. The service is the one open when the
    // call arrived. Never throws.
    [[nodiscard]] QCoro::Task<app_logic::LocalMCPToolResult> execute(
        std::string name, std::string arguments, app_logic::LocalMCPToolLimits limits,
        runtime::CancellationToken token);

private:
    [[nodiscard]] static TimeZone systemTimeZone();
    void releaseSlot();

    std::shared_ptr<app_logic::AccountDataController> accountData_;
    Now now_;
    IdentifierSource generateID_;
    TimeZone timeZone_;
    std::string paginationKey_;
    bool executing_ = false;
    std::deque<runtime::Promise<void>> waiters_;
};

}  // namespace quorla::app_composition
