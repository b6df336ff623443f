// A lifecycle source a test moves from phase to phase.
#pragma once

#include <utility>

#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "Runtime/Broadcaster.h"

namespace quorla::app_logic::testing {

// Starts active. `setPhase` passes a change to every open stream; a repeat of the current phase
// is not passed on, as the application's source does. `sendRepeat` passes one anyway, for
// consumers that must not count on that.
class FakeAppLifecycleSource final : public AppLifecycleSource {
public:
    explicit FakeAppLifecycleSource(AppLifecyclePhase phase = AppLifecyclePhase::active)
        : phase_(phase) {}

    [[nodiscard]] AppLifecyclePhase currentPhase() const override { return phase_; }

    [[nodiscard]] runtime::AsyncStream<AppLifecyclePhase> phases() override {
        return changes_.subscribe();
    }

    void setPhase(AppLifecyclePhase phase) {
        if (std::exchange(phase_, phase) != phase) {
            changes_.send(phase);
        }
    }

    // Passes the current phase again.
    void sendRepeat() { changes_.send(phase_); }

    // Streams still open: a consumer that stopped iterating has left.
    [[nodiscard]] std::size_t streamCount() const { return changes_.subscriberCount(); }

private:
    AppLifecyclePhase phase_;
    runtime::Broadcaster<AppLifecyclePhase> changes_;
};

}  // namespace quorla::app_logic::testing
