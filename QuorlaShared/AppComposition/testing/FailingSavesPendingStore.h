// A pending user-configuration store over a real one whose saves the test can make fail.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

#include "AppLogic/UserConfig/UserConfigSyncPorts.h"

namespace quorla::app_composition::testing {

// Forwards every operation to the real store, except the saves it was told to fail, which throw
// without reaching it. Counts loads and saves. Main thread only.
class FailingSavesPendingStore final : public app_logic::UserConfigPendingPort {
public:
    explicit FailingSavesPendingStore(std::shared_ptr<app_logic::UserConfigPendingPort> real)
        : real_(std::move(real)) {}

    void failNextSaves(std::size_t count) { failingSaves_ = count; }
    [[nodiscard]] std::size_t loads() const { return loads_; }
    [[nodiscard]] std::size_t saves() const { return saves_; }

    QCoro::Task<std::optional<app_logic::PendingUserConfig>> load(domain::UserId userId) override {
        ++loads_;
        return real_->load(std::move(userId));
    }
    QCoro::Task<void> save(app_logic::PendingUserConfig pending) override {
        ++saves_;
        if (failingSaves_ > 0) {
            --failingSaves_;
            return refuse();
        }
        return real_->save(std::move(pending));
    }
    QCoro::Task<void> clear(app_logic::PendingUserConfig pending) override {
        return real_->clear(std::move(pending));
    }
    QCoro::Task<void> purge(domain::UserId userId) override {
        return real_->purge(std::move(userId));
    }

private:
    static QCoro::Task<void> refuse() {
        throw std::runtime_error("save refused");
        co_return;
    }

    std::shared_ptr<app_logic::UserConfigPendingPort> real_;
    std::size_t failingSaves_ = 0;
    std::size_t loads_ = 0;
    std::size_t saves_ = 0;
};

}  // namespace quorla::app_composition::testing
