// Whatever can bring the signed-in account to a usable state at start.
#pragma once

#include <QCoro/QCoroTask>

#include "AppLogic/Bootstrap/BootstrapResult.h"
#include "RPCContract/Common/BootstrapLocale.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

class BootstrapProbing {
public:
    virtual ~BootstrapProbing() = default;

    // Signs in, bootstraps and opens the account as far as it can; never throws, every failure is
    // a result. Server calls run under `context`.
    [[nodiscard]] virtual QCoro::Task<BootstrapResult> probe(
        rpc_contract::BootstrapLocale initialLocale, runtime::CallContext context) = 0;
};

}  // namespace quorla::app_logic
