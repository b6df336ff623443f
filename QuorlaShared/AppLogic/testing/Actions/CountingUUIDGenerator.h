// A generator for tests that yields numbered strings and counts its draws.
#pragma once

#include <atomic>
#include <string>
#include <utility>

#include "AppLogic/Actions/UUIDGenerator.h"

namespace quorla::app_logic::testing {

// Yields `prefix` followed by 1, 2, ... ("op1", "op2" for the prefix "op").
class CountingUUIDGenerator final : public UUIDGenerator {
public:
    explicit CountingUUIDGenerator(std::string prefix) : prefix_(std::move(prefix)) {}

    std::string generate() override { return prefix_ + std::to_string(++draws_); }

    [[nodiscard]] int draws() const { return draws_; }

private:
    std::string prefix_;
    std::atomic<int> draws_ = 0;
};

}  // namespace quorla::app_logic::testing
