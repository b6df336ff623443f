// The zone a due or a recurrence rule is set in, as the user or the stored row spelled it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace quorla::domain {

// A zone string exactly as accepted: database name in any letter case, "UTC"/"GMT" alias or fixed
// offset such as "+09:00". Only DueLogic::createIanaTimeZone validates; the plain constructor and
// decoding do not. Equal when canonically equivalent, so it is never rewritten to compare.
struct IanaTimeZone {
    std::string value;

    bool operator==(const IanaTimeZone& other) const;
};

// Coded as the bare string; decoding accepts any string.
void to_json(nlohmann::json& json, const IanaTimeZone& zone);
void from_json(const nlohmann::json& json, IanaTimeZone& zone);

}  // namespace quorla::domain

template <>
struct std::hash<quorla::domain::IanaTimeZone> {
    // Hashes the NFC form, as equality compares it.
    std::size_t operator()(const quorla::domain::IanaTimeZone& zone) const noexcept;
};
