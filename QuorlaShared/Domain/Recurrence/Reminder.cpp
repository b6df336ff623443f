/*
 * Codes reminders to and from JSON, with the offset as a bare number inside the reminder's object.
 * A checked reminder reads its offset as a 32-bit integer, an incoming one as a double for
 * ReminderLogic to check.
 */
#include "Domain/Recurrence/Reminder.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const ReminderOffsetSeconds& offset) {
    json = offset.value;
}

void from_json(const nlohmann::json& json, ReminderOffsetSeconds& offset) {
    offset.value = requireUInt32(json);
}

void to_json(nlohmann::json& json, const Reminder& reminder) {
    json = nlohmann::json{{"id", reminder.id},
                          {"offsetSecondsBeforeDue", reminder.offsetSecondsBeforeDue}};
}

void from_json(const nlohmann::json& json, Reminder& reminder) {
    reminder = Reminder{json.at("id").get<ReminderId>(),
                        json.at("offsetSecondsBeforeDue").get<ReminderOffsetSeconds>()};
}

void to_json(nlohmann::json& json, const ReminderInput& input) {
    json =
        nlohmann::json{{"id", input.id}, {"offsetSecondsBeforeDue", input.offsetSecondsBeforeDue}};
}

void from_json(const nlohmann::json& json, ReminderInput& input) {
    // A fraction such as 1.5 can be read here; createReminder then refuses it.
    input = ReminderInput{json.at("id").get<ReminderId>(),
                          requireNumber(json, "offsetSecondsBeforeDue")};
}

}  // namespace quorla::domain
