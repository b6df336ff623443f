// A launch check for tests, answered by the test in any order with the gate's other work.
#pragma once

#include <memory>

#include "AppLogic/ClientUpdate/LaunchAppProbing.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_logic::testing {

// Records each call's context (its notice policy and cancellation); the journal records "launch".
// A cancelled call still waits for its answer, so a test decides when a stopped probe returns.
class FakeLaunchAppProbing final : public LaunchAppProbing {
public:
    explicit FakeLaunchAppProbing(std::shared_ptr<CallJournal> journal = nullptr)
        : launches("launch", std::move(journal)) {}

    QCoro::Task<LaunchAppResult> launch(runtime::CallContext context) override {
        return launches.call(std::move(context));
    }

    FakeAsyncCall<LaunchAppResult, runtime::CallContext> launches;
};

}  // namespace quorla::app_logic::testing
