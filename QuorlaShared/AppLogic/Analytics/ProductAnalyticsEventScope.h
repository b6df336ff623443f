// The validity of the analytics events of one opened account session.
#pragma once

#include <string>

#include "AppLogic/Analytics/ProductAnalyticsContext.h"

namespace quorla::app_logic {

// Made active for one session's user, shared by `std::shared_ptr` between every reporter of the
// session and the engine, and invalidated, for good, while the session closes. A later session of
// the same user gets a new scope. Main thread only.
class ProductAnalyticsEventScope final {
public:
    explicit ProductAnalyticsEventScope(std::string userID);

    [[nodiscard]] const std::string& userID() const { return userID_; }
    [[nodiscard]] bool isActive() const { return isActive_; }

    // Idempotent; nothing makes the scope active again.
    void invalidate() { isActive_ = false; }

    // True exactly when the scope is active and the context is signed in as its user (compared
    // byte for byte).
    [[nodiscard]] bool permits(const ProductAnalyticsContext& context) const;

private:
    std::string userID_;
    bool isActive_ = true;
};

}  // namespace quorla::app_logic
