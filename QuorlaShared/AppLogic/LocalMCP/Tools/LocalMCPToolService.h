// The local MCP tools of one signed-in account: what every call of the account shares, and the
// entry point that runs one call.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "AppLogic/AccountData/AccountActionBundle.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolLimits.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolResult.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_logic {

// Bound to one account for its whole life; main thread only. Owned by a shared_ptr (`create`):
// each call holds the service until it ends, so the owner may let go of it during a call. A call's
// own state (its cancellation, its count of committed changes) lives in that call
// (`LocalMCPToolCall`), so calls may overlap.
class LocalMCPToolService : public std::enable_shared_from_this<LocalMCPToolService> {
public:
    using Clock = std::function<domain::Instant()>;
    using IdentifierSource = std::function<std::string()>;
    // True while the account the service was built for is still the open one.
    using CurrentCheck = std::function<bool()>;

    [[nodiscard]] static std::shared_ptr<LocalMCPToolService> create(
        domain::UserId userID, std::shared_ptr<const local_db::LocalInitialSyncStore> store,
        AccountActionBundle actions, Clock now, IdentifierSource generateID,
        std::string paginationKey, std::string defaultTimeZone, CurrentCheck isCurrent);

    // Runs one call and never throws: an error result {"error": code, "message": ...} for every
    // failure, whose message repeats the code and, once changes were saved, also says how many.
    // The account check precedes the reading of the name; the per-call limit passes a count equal
    // to it; a mutation is reported as a success only while the account is current and the user
    // still belongs to the call's workspace afterwards. `arguments` is read whole: the caller caps
    // its bytes before it calls. `cancellation` is the caller's.
    [[nodiscard]] QCoro::Task<LocalMCPToolResult> execute(
        std::string name, std::string arguments, LocalMCPToolLimits limits,
        runtime::CancellationToken cancellation = {});

    [[nodiscard]] const domain::UserId& userID() const { return userID_; }
    [[nodiscard]] const local_db::LocalInitialSyncStore& store() const { return *store_; }
    [[nodiscard]] const AccountActionBundle& actions() const { return actions_; }
    [[nodiscard]] const std::string& paginationKey() const { return paginationKey_; }
    [[nodiscard]] const std::string& defaultTimeZone() const { return defaultTimeZone_; }
    [[nodiscard]] domain::Instant now() const { return now_(); }
    [[nodiscard]] std::string generateID() const { return generateID_(); }
    [[nodiscard]] bool isCurrent() const { return isCurrent_(); }

private:
    LocalMCPToolService(domain::UserId userID,
                        std::shared_ptr<const local_db::LocalInitialSyncStore> store,
                        AccountActionBundle actions, Clock now, IdentifierSource generateID,
                        std::string paginationKey, std::string defaultTimeZone,
                        CurrentCheck isCurrent);

    domain::UserId userID_;
    std::shared_ptr<const local_db::LocalInitialSyncStore> store_;
    AccountActionBundle actions_;
    Clock now_;
    IdentifierSource generateID_;
    std::string paginationKey_;
    std::string defaultTimeZone_;
    CurrentCheck isCurrent_;
};

}  // namespace quorla::app_logic
