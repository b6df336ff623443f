// The one error of every product-analytics validation: the context's and the event catalogue's.
#pragma once

#include <string>

namespace quorla::app_logic {

// `description` is the human-readable reason, one of the fixed messages of the check that failed.
struct ProductAnalyticsValidationError {
    std::string description;

    bool operator==(const ProductAnalyticsValidationError&) const = default;
};

}  // namespace quorla::app_logic
