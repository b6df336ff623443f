// A display time zone source whose zone the test sets.
#pragma once

#include <string>
#include <utility>

#include "AppComposition/Settings/DisplayTimeZoneSource.h"

namespace quorla::app_composition::testing {

// Main thread only.
class SettableDisplayTimeZoneSource final : public DisplayTimeZoneSource {
public:
    explicit SettableDisplayTimeZoneSource(std::string identifier)
        : identifier_(std::move(identifier)) {}

    [[nodiscard]] std::string current() const override {
        ++reads_;
        return identifier_;
    }
    void set(std::string identifier) { identifier_ = std::move(identifier); }
    // How often `current()` was called.
    [[nodiscard]] int reads() const { return reads_; }

private:
    std::string identifier_;
    mutable int reads_ = 0;
};

}  // namespace quorla::app_composition::testing
