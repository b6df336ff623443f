/*
 * Codes a schedule change to and from ordered JSON, keeping apart a key that is left out, a null
 * and a value. The helpers putChange and readChange mirror each other and carry that distinction
 * for the rule and the relative due.
 */
#include "Domain/Recurrence/UpdateTaskScheduleInput.h"

#include <utility>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

template <class T>
void putChange(nlohmann::ordered_json& json, const char* key,
               const std::optional<std::optional<T>>& change) {
    if (!change) {
        return;
    }
    // The outer optional is engaged here, so an empty inner one is written as null.
    json[key] = *change ? toOrderedJson(**change) : nlohmann::ordered_json(nullptr);
}

template <class T>
std::optional<std::optional<T>> readChange(const nlohmann::ordered_json& json, const char* key) {
    const auto member = json.find(key);
    if (member == json.end()) {
        return std::nullopt;
    }
    if (member->is_null()) {
        // An engaged outer optional around an empty inner one; returning std::nullopt here would
        // turn a clear into a keep.
        return std::optional<T>{};
    }
    return std::optional<T>{fromOrderedJson<T>(*member)};
}

}  // namespace

UpdateTaskScheduleInput::UpdateTaskScheduleInput(
    Due due, std::optional<std::optional<RecurrenceRuleValue<IanaTimeZone>>> recurrence,
    std::optional<std::optional<RecurrenceRelativeDue>> recurrenceDue,
    std::vector<Reminder> reminders)
    : due(std::move(due)),
      recurrenceDue(std::move(recurrenceDue)),
      recurrence(std::move(recurrence)),
      reminders(std::move(reminders)) {}

void to_json(nlohmann::ordered_json& json, const UpdateTaskScheduleInput& input) {
    // Ordered JSON keeps insertion order, so the statements below fix the order of the keys.
    json = nlohmann::ordered_json::object();
    json["due"] = toOrderedJson(input.due);
    json["reminders"] = toOrderedJson(input.reminders);
    putChange(json, "recurrence", input.recurrence);
    putChange(json, "recurrenceDue", input.recurrenceDue);
}

void from_json(const nlohmann::ordered_json& json, UpdateTaskScheduleInput& input) {
    // Decoded into a local first, so a read that throws leaves `input` unchanged.
    UpdateTaskScheduleInput decoded;
    decoded.due = fromOrderedJson<Due>(json.at("due"));
    decoded.reminders = fromOrderedJson<std::vector<Reminder>>(json.at("reminders"));
    decoded.recurrence = readChange<RecurrenceRuleValue<IanaTimeZone>>(json, "recurrence");
    decoded.recurrenceDue = readChange<RecurrenceRelativeDue>(json, "recurrenceDue");
    input = std::move(decoded);
}

}  // namespace quorla::domain
