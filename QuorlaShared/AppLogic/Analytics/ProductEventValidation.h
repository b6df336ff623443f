// The registry of product events: every delivery is checked against it before it leaves the
// device, so only registered names with their parameters and allowed values reach the service.
#pragma once

#include <expected>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "AppLogic/Analytics/ProductAnalyticsDelivery.h"
#include "AppLogic/Analytics/ProductAnalyticsValidationError.h"
#include "AppLogic/Analytics/ProductEvent.h"

namespace quorla::app_logic::ProductEventValidation {

using Result = std::expected<ProductAnalyticsDelivery, ProductAnalyticsValidationError>;

// The eight event names, "onboarding_completed" first and "product_error" last.
[[nodiscard]] const std::vector<std::string>& registeredNames();

// validate(json) of {"name": name, "payload": parameters}, a number as an integer: one path for
// typed and untyped input.
[[nodiscard]] Result validate(const std::string& name,
                              const std::map<std::string, ProductAnalyticsValue>& parameters);

// The delivery of {"name": <string>, "payload": <object>}, or the first failure, in this order:
// "Product Analytics event must have a registered name." (no object, no string "name");
// "... event is not registered: <name>"; "... event payload is invalid: <name>" (no object under
// "payload"); "Product Analytics parameter is not allowed: <key>" for the first key (in sorted
// order) that is none of the event's; "... parameter has an invalid value: <parameter>" for the
// first parameter, in the registry's order, that is missing or holds a refused value. A string
// parameter must equal one of its allowed raw values byte for byte; "item_count" must be a number,
// no boolean, finite, integral and within 0 to 2^53 - 1 (3.0 reads as 3, -0.0 as 0).
[[nodiscard]] Result validate(const nlohmann::json& payload);

// The delivery of `event`: its name and parameters from the catalogue, through validate. Only a
// negative "item_count", or one above 2^53 - 1, can fail.
[[nodiscard]] Result validated(const ProductEvent& event);

}  // namespace quorla::app_logic::ProductEventValidation
