// An identifier generator for tests that yields the identifiers it was given, in order.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>

#include "AppLogic/Actions/UUIDGenerator.h"

namespace quorla::app_logic::testing {

// Throws std::logic_error once the identifiers are used up.
class ScriptedUUIDGenerator final : public UUIDGenerator {
public:
    explicit ScriptedUUIDGenerator(std::deque<std::string> identifiers)
        : identifiers_(std::move(identifiers)) {}

    std::string generate() override {
        if (identifiers_.empty()) {
            throw std::logic_error("no identifier left");
        }
        auto next = std::move(identifiers_.front());
        identifiers_.pop_front();
        return next;
    }

private:
    std::deque<std::string> identifiers_;
};

}  // namespace quorla::app_logic::testing
