// A scripted updater for the controller and the driver: it records its starts and checks, and
// makes the replies, cancellations and acknowledgements a test hands the driver, recording each.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MacUpdater/UpdateUserDriver.h"
#include "MacUpdater/Updater.h"
#include "MacUpdater/UpdaterError.h"

namespace quorla::mac_updater::testing {

class FakeUpdater final : public Updater {
public:
    explicit FakeUpdater(UpdateUserDriver& driver) : driver(driver) {}

    void start() override {
        ++starts;
        if (startError) {
            throw UpdaterError(*startError);
        }
    }
    void checkForUpdates() override { ++checks; }
    [[nodiscard]] bool canCheckForUpdates() const override { return canCheck; }
    void observeCanCheck(std::function<void(bool)> observer) override {
        observers.push_back(observer);
        observer(canCheck);
    }

    void setCanCheck(bool value) {
        canCheck = value;
        for (const auto& observer : observers) {
            observer(value);
        }
    }

    // A reply that records its choice under `name`, running `inside` first when given.
    UpdateUserDriver::ChoiceReply reply(std::string name, std::function<void()> inside = {}) {
        return [this, name = std::move(name), inside = std::move(inside)](UpdateUserChoice choice) {
            if (inside) {
                inside();
            }
            choices.emplace_back(name, choice);
        };
    }
    // An action that records its call under `name`.
    UpdateUserDriver::Action action(std::string name) {
        return [this, name = std::move(name)] { actions.push_back(name); };
    }

    UpdateUserDriver& driver;
    int starts = 0;
    int checks = 0;
    std::optional<std::string> startError;
    bool canCheck = false;
    std::vector<std::function<void(bool)>> observers;
    std::vector<std::pair<std::string, UpdateUserChoice>> choices;
    std::vector<std::string> actions;
};

}  // namespace quorla::mac_updater::testing
