/*
 * Converts an order key to and from JSON; decoding a non-string throws and leaves the key
 * unchanged.
 */
#include "Domain/List/OrderKey.h"

#include <nlohmann/json.hpp>

namespace quorla::domain {

void to_json(nlohmann::json& json, const OrderKey& key) {
    json = key.value;
}

void from_json(const nlohmann::json& json, OrderKey& key) {
    key.value = json.get<std::string>();
}

}  // namespace quorla::domain
