/*
 * Converts the recurrence form to and from an ordered JSON object whose keys are written in the
 * sequence listed here.
 */
#include "AppLogic/TaskDetail/TaskRecurrenceForm.h"

#include "AppLogic/TaskDetail/TaskScheduleFormFields.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::app_logic {

void to_json(nlohmann::ordered_json& json, const TaskRecurrenceFormInput& input) {
    json = nlohmann::ordered_json{{"date", input.date},         {"kind", input.kind},
                                  {"time", input.time},         {"timeZone", input.timeZone},
                                  {"every", input.every},       {"isoWeekdays", input.isoWeekdays},
                                  {"monthDay", input.monthDay}, {"unit", input.unit}};
}

// Builds a whole new form and then assigns it, so a missing key or a wrong type throws and leaves
// the old form as it was.
void from_json(const nlohmann::ordered_json& json, TaskRecurrenceFormInput& input) {
    input = TaskRecurrenceFormInput{
        .date = json.at("date").get<std::string>(),
        .kind = json.at("kind").get<TaskRecurrenceKind>(),
        .time = json.at("time").get<std::string>(),
        .timeZone = json.at("timeZone").get<std::string>(),
        .every = domain::requireInt64(json, "every"),
        .isoWeekdays = int64ArrayFromJson(nlohmann::json(json.at("isoWeekdays"))),
        .monthDay = domain::requireInt64(json, "monthDay"),
        .unit = json.at("unit").get<domain::RecurrenceUnit>()};
}

}  // namespace quorla::app_logic
