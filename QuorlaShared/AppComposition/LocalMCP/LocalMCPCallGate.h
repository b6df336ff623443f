// Admits each local MCP tool call: the signed-in user's limits, the mutation quota kept per user in
// the preferences, the run through the executor and the return of the units the call did not use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "AppComposition/LocalMCP/LocalMCPLimitValues.h"
#include "AppComposition/LocalMCP/LocalMCPQuotaPreferences.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolLimits.h"
#include "AppLogic/LocalMCP/Foundations/LocalMCPToolResult.h"
#include "Runtime/Cancellation.h"

namespace quorla::app_composition {

// Main thread only. Holds nothing between calls: the quota lives under
// "localMCP.mutationQuota.<user>" in `defaults`. The gate must outlive its calls.
class LocalMCPCallGate {
public:
    using UserID = std::function<std::optional<std::string>()>;
    using LimitValues = std::function<LocalMCPLimitValues(const std::string&)>;
    // Whole seconds since 1970.
    using Now = std::function<std::int64_t()>;
    // The executor's run of one admitted call.
    using Execute = std::function<QCoro::Task<app_logic::LocalMCPToolResult>(
        std::string, std::string, app_logic::LocalMCPToolLimits, runtime::CancellationToken)>;

    LocalMCPCallGate(std::shared_ptr<LocalMCPQuotaPreferences> defaults, UserID userID,
                     LimitValues limitValues, Now now, Execute execute);

    // The signed-in user's response byte limit, 0 when it is unlimited or negative; none without a
    // signed-in user.
    [[nodiscard]] QCoro::Task<std::optional<std::int64_t>> responseByteLimit() const;

    // Never throws: every refusal and failure is a tool error result. `token` is handed on to the
    // executor.
    [[nodiscard]] QCoro::Task<app_logic::LocalMCPToolResult> call(std::string name,
                                                                  std::string arguments,
                                                                  runtime::CancellationToken token);

private:
    struct Admission;

    // Checks the limits and reserves the call's units; an error result when it is refused.
    [[nodiscard]] Admission admit(const std::string& user, const std::string& name,
                                  const std::string& arguments);
    // Gives back the units the call did not commit, on the record as it is stored now.
    void releaseUnused(const std::string& user, std::uint64_t reservation,
                       std::int64_t unusedCount);

    std::shared_ptr<LocalMCPQuotaPreferences> defaults_;
    UserID userID_;
    LimitValues limitValues_;
    Now now_;
    Execute execute_;
};

}  // namespace quorla::app_composition
