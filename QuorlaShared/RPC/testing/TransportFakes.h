// Stand-ins for the transports' ports: an ID-token provider and a notice handler that record
// what they were asked.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "AppLogic/RPCPolicy/IdentityPorts.h"
#include "AppLogic/RPCPolicy/RPCErrorSessionScope.h"
#include "RPC/Transport/RPCCallSteps.h"
#include "Runtime/Promise.h"

namespace quorla::rpc {

// Answers with `token`, or throws `error`; with `held` set, waits for the test to settle it.
class FakeIDTokenProvider final : public app_logic::IDTokenProvider {
public:
    QCoro::Task<std::string> idToken(bool forceRefresh) override;

    std::string token = "t";
    std::exception_ptr error;
    std::optional<runtime::Promise<std::string>> held;
    std::vector<bool> refreshFlags;
};

// Counts the handlers it makes and keeps every notice they were given, in order.
struct NoticeRecorder {
    MakeRPCNoticeHandler factory();

    // The texts of the server-message notices, and "<failure>" for each failure notice.
    [[nodiscard]] std::vector<std::string> texts() const;

    int handlersMade = 0;
    std::vector<app_logic::RPCErrorNotice> notices;
};

}  // namespace quorla::rpc
