/*
 * Compares, hashes and codes zone strings; comparison ignores differences in Unicode composition,
 * while JSON carries the spelling untouched.
 */
#include "Domain/Time/IanaTimeZone.h"

#include <nlohmann/json.hpp>

#include "Domain/Text/UnicodeText.h"

namespace quorla::domain {

bool IanaTimeZone::operator==(const IanaTimeZone& other) const {
    return canonicallyEquivalent(value, other.value);
}

void to_json(nlohmann::json& json, const IanaTimeZone& zone) {
    json = zone.value;
}

void from_json(const nlohmann::json& json, IanaTimeZone& zone) {
    zone.value = json.get<std::string>();
}

}  // namespace quorla::domain

// Hashes the NFC form because zones that operator== calls equal must share a hash.
std::size_t std::hash<quorla::domain::IanaTimeZone>::operator()(
    const quorla::domain::IanaTimeZone& zone) const noexcept {
    return std::hash<std::string>{}(quorla::domain::toNfc(zone.value));
}
