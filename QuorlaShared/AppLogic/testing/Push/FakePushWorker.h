// A push worker that only logs how its owner drives it, for tests of the lifecycle controller.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/Push/MutationPushWorking.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// Appends "<name>.<operation>" to the shared log as each operation begins. A flush gate makes the
// next flushNow() wait until the test resolves it; "<name>.flushed" is logged when it ends. Main
// thread only.
class FakePushWorker final : public MutationPushWorking {
public:
    FakePushWorker(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : name_(std::move(name)), log_(std::move(log)) {}

    std::optional<runtime::Promise<>> flushGate;

    QCoro::Task<void> start() override {
        record("start");
        co_return;
    }
    QCoro::Task<void> requestPush() override {
        record("requestPush");
        co_return;
    }
    QCoro::Task<void> flushNow() override {
        record("flushNow");
        if (flushGate) {
            auto waiting = flushGate->wait();
            flushGate.reset();
            co_await std::move(waiting);
            record("flushed");
        }
    }
    QCoro::Task<void> stop() override {
        record("stop");
        co_return;
    }

private:
    void record(const char* operation) { log_->push_back(name_ + "." + operation); }

    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

}  // namespace quorla::app_logic::testing
