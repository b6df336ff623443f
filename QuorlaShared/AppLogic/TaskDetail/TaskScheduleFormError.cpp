/*
 * Writes a form error as a JSON object and reads it back, leaving out the numbers that are not
 * set.
 */
#include "AppLogic/TaskDetail/TaskScheduleFormError.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {
namespace {

// A missing key and an explicit null both read as none; any other value must pass requireInt64.
std::optional<std::int64_t> optionalInt64Member(const nlohmann::json& json, const char* key) {
    const auto member = json.find(key);
    if (member == json.end() || member->is_null()) {
        return std::nullopt;
    }
    return domain::requireInt64(json, key);
}

}  // namespace

void to_json(nlohmann::json& json, const TaskScheduleFormError& error) {
    json = nlohmann::json{{"code", error.code}};
    if (error.maximum) {
        json["maximum"] = *error.maximum;
    }
    if (error.value) {
        json["value"] = *error.value;
    }
}

void from_json(const nlohmann::json& json, TaskScheduleFormError& error) {
    // The code is required: `at` throws when it is missing. `error` is assigned only after all
    // three members were read, so a throw there leaves it unchanged.
    error = TaskScheduleFormError{.code = json.at("code").get<std::string>(),
                                  .maximum = optionalInt64Member(json, "maximum"),
                                  .value = optionalInt64Member(json, "value")};
}

}  // namespace quorla::app_logic
