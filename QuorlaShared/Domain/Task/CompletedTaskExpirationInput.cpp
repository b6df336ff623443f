#include "Domain/Task/CompletedTaskExpirationInput.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

namespace {

constexpr const char* kUnlimited = "unlimited";

template <class Json>
Json encodeExpirationInput(const CompletedTaskExpirationInput& input) {
    Json json = Json::object();
    // The status and the period code as plain values, the same in either kind of JSON.
    json["status"] = Json(nlohmann::json(input.status));
    json["hasRecurrence"] = input.hasRecurrence;
    if (input.completedAt) {
        json["completedAt"] = *input.completedAt;
    }
    json["retentionDays"] = Json(nlohmann::json(input.retentionDays));
    json["now"] = input.now;
    return json;
}

}  // namespace

void to_json(nlohmann::json& json, const RetentionDaysLimit& limit) {
    if (limit.finiteDays) {
        json = *limit.finiteDays;
    } else {
        json = kUnlimited;
    }
}

void from_json(const nlohmann::json& json, RetentionDaysLimit& limit) {
    if (json.is_string() && json.get<std::string>() == kUnlimited) {
        limit = RetentionDaysLimit::unlimited();
        return;
    }
    // An unsigned number above the signed range would otherwise wrap to a negative period, which
    // expires everything at once.
    const bool fits = json.is_number_integer() &&
                      (!json.is_number_unsigned() ||
                       json.get<std::uint64_t>() <=
                           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
    if (!fits) {
        throw nlohmann::json::type_error::create(
            302, "retention days must be a 64-bit integer or \"unlimited\"", &json);
    }
    limit = RetentionDaysLimit::finite(json.get<std::int64_t>());
}

void to_json(nlohmann::json& json, const CompletedTaskExpirationInput& input) {
    json = encodeExpirationInput<nlohmann::json>(input);
}

void to_json(nlohmann::ordered_json& json, const CompletedTaskExpirationInput& input) {
    json = encodeExpirationInput<nlohmann::ordered_json>(input);
}

// Decodes into a fresh value so that a missing or mistyped member leaves `input` untouched.
void from_json(const nlohmann::json& json, CompletedTaskExpirationInput& input) {
    CompletedTaskExpirationInput decoded;
    json.at("status").get_to(decoded.status);
    decoded.hasRecurrence = json.at("hasRecurrence").get<bool>();
    decoded.completedAt = optionalMember<Instant>(json, "completedAt");
    json.at("retentionDays").get_to(decoded.retentionDays);
    json.at("now").get_to(decoded.now);
    input = std::move(decoded);
}

}  // namespace quorla::domain
