// A user configuration transport whose sends wait for the test's answers.
#pragma once

#include <string>
#include <vector>

#include "AppLogic/UserConfig/UserConfigSyncPorts.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_composition::testing {

// Records each send's configuration, paths and context and answers them in order, at once when
// the answer was given first. Main thread only.
class ScriptedUserConfigUpdateClient final : public app_logic::UserConfigUpdatePort {
public:
    QCoro::Task<app_logic::UserConfigUpdateResult> update(firestore::UserConfig config,
                                                          std::vector<std::string> updatedFields,
                                                          runtime::CallContext context) override {
        return sends.call(std::move(config), std::move(updatedFields), std::move(context));
    }

    // Answers a send with the configuration it carried, as the server applied it at `seconds`.
    void acceptNext(const firestore::UserConfig& config, std::int64_t seconds) {
        sends.answer(app_logic::UserConfigUpdateResult::updated(
            {.config = config,
             .updatedAt = domain::Instant{.seconds = seconds, .nanoseconds = 0}}));
    }

    // Fails every send still waiting, so that nothing is left suspended.
    void failWaiting() {
        while (sends.waiting() > 0) {
            sends.answer(app_logic::UserConfigUpdateResult::failed());
        }
    }

    app_logic::testing::FakeAsyncCall<app_logic::UserConfigUpdateResult, firestore::UserConfig,
                                      std::vector<std::string>, runtime::CallContext>
        sends{"update"};
};

}  // namespace quorla::app_composition::testing
