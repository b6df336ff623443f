/*
 * Codes the schedule editor's fields as a JSON object and reads them back, with the offsets going
 * through a strict integer reader that the decoder of TaskScheduleFormValue also uses.
 */
#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {

void to_json(nlohmann::json& json, const TaskScheduleFormFields& fields) {
    json = nlohmann::json{{"date", fields.date},
                          {"enabled", fields.enabled},
                          {"reminderOffsetsSeconds", fields.reminderOffsetsSeconds},
                          {"time", fields.time},
                          {"timeZone", fields.timeZone}};
}

void from_json(const nlohmann::json& json, TaskScheduleFormFields& fields) {
    // The new value is built completely before it is assigned, so a missing key or a wrong type
    // throws while the caller's fields are still unchanged.
    fields = TaskScheduleFormFields{
        .date = json.at("date").get<std::string>(),
        .enabled = json.at("enabled").get<bool>(),
        .reminderOffsetsSeconds = int64ArrayFromJson(json.at("reminderOffsetsSeconds")),
        .time = json.at("time").get<std::string>(),
        .timeZone = json.at("timeZone").get<std::string>()};
}

std::vector<std::int64_t> int64ArrayFromJson(const nlohmann::json& array) {
    if (!array.is_array()) {
        throw nlohmann::json::type_error::create(302, "no array of integers", &array);
    }
    std::vector<std::int64_t> offsets;
    // One bad element rejects the whole array: [600, 12.5] throws rather than returning 600 alone.
    // An empty array gives an empty vector.
    for (const nlohmann::json& offset : array) {
        const auto number = domain::wholeInt64(offset);
        if (!number) {
            throw nlohmann::json::type_error::create(302, "an element is no 64-bit integer",
                                                     &offset);
        }
        offsets.push_back(*number);
    }
    return offsets;
}

}  // namespace quorla::app_logic
