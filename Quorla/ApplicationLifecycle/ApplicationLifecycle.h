// The application's one source of its lifecycle phase, which any number of listeners follow.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "AppLogic/AccountData/AppLifecycleSource.h"

namespace quorla::app {

// The phase moves only through setPhase, and a repeat of the current phase is absorbed, so each
// stream carries real changes only. Every phases() call gets its own unbounded stream, registered
// under a subscriber number (1, 2, ... never reused) until shortly after the stream ends: the
// removal runs on a later turn of the loop, and a change yielded meanwhile is discarded by the
// ended stream. The object never finishes a stream itself; destroying it ends them all. Main
// thread only.
class ApplicationLifecycle final : public app_logic::AppLifecycleSource {
public:
    // `phase` is the platform's state when the composition root builds the object: active or
    // inactive.
    explicit ApplicationLifecycle(app_logic::AppLifecyclePhase phase);

    ApplicationLifecycle(const ApplicationLifecycle&) = delete;
    ApplicationLifecycle& operator=(const ApplicationLifecycle&) = delete;

    [[nodiscard]] app_logic::AppLifecyclePhase currentPhase() const override;

    // A new stream of the later changes; it yields nothing at creation.
    [[nodiscard]] runtime::AsyncStream<app_logic::AppLifecyclePhase> phases() override;

    // Takes `phase` and yields it to every registered stream, in subscriber order; nothing when it
    // is the current phase.
    void setPhase(app_logic::AppLifecyclePhase phase);

    // The numbers of the streams still registered, in increasing order.
    [[nodiscard]] std::vector<std::int64_t> subscriberNumbers() const;

private:
    using Continuation = runtime::AsyncStream<app_logic::AppLifecyclePhase>::Continuation;

    // Held apart so that a stream's termination can find it weakly after the object is gone.
    struct Subscribers {
        std::map<std::int64_t, Continuation> continuations;
        std::int64_t nextID = 0;
    };

    app_logic::AppLifecyclePhase phase_;
    std::shared_ptr<Subscribers> subscribers_;
};

}  // namespace quorla::app
