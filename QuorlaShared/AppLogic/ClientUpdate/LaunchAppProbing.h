// The server's launch check, as the client-update gate runs it.
#pragma once

#include <QCoro/QCoroTask>

#include "AppLogic/ClientUpdate/LaunchAppResult.h"
#include "Runtime/CallContext.h"

namespace quorla::app_logic {

class LaunchAppProbing {
public:
    virtual ~LaunchAppProbing() = default;

    // Asks the server whether it serves this client; never throws, every failure is a result.
    // The call runs under `context` (its cancellation and notice policy).
    [[nodiscard]] virtual QCoro::Task<LaunchAppResult> launch(runtime::CallContext context) = 0;
};

}  // namespace quorla::app_logic
