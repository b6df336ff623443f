// One validated product-analytics event, as the analytics engine hands it to its sink.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace quorla::app_logic {

// A parameter value: a string or a signed 64-bit integer.
using ProductAnalyticsValue = std::variant<std::string, std::int64_t>;

struct ProductAnalyticsDelivery {
    std::string name;
    std::map<std::string, ProductAnalyticsValue> parameters;

    bool operator==(const ProductAnalyticsDelivery&) const = default;
};

}  // namespace quorla::app_logic
