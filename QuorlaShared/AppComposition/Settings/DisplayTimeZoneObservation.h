// The notification observers of one display time zone store.
#pragma once

#include <utility>
#include <vector>

#include "Runtime/NotificationCenter.h"

namespace quorla::app_composition {

// Removes every observer it holds from its centre when destroyed; its store owns it, so the
// observers live exactly as long as the store.
class DisplayTimeZoneObservation {
public:
    explicit DisplayTimeZoneObservation(std::vector<runtime::NotificationCenter::Token> tokens)
        : tokens_(std::move(tokens)) {}

private:
    std::vector<runtime::NotificationCenter::Token> tokens_;
};

}  // namespace quorla::app_composition
