/*
 * Converts recurrence rules to and from JSON, with the "kind" member telling the cases apart.
 * Writing stores the kind, then std::visit picks the writeFields overload that adds the members of
 * the active case. Reading compares the kind with the constant of each case and builds the one
 * that matches. Ranges are not checked here, so a decoded rule still has to go through
 * RecurrenceLogic.
 */
#include "Domain/Recurrence/RecurrenceRule.h"

#include <string>

#include "Domain/Core/JsonCoding.h"
#include "Domain/Time/IanaTimeZone.h"

namespace quorla::domain {
namespace {

// Keeps order and duplicates, and an empty array gives an empty list; normalizeIsoWeekdays deals
// with these when the rule is validated.
std::vector<double> readWeekdays(const nlohmann::json& json) {
    const nlohmann::json& list = json.at("isoWeekdays");
    // Looping over a JSON value that is a bare number yields that number once, so without this
    // check 3 would be read like [3].
    if (!list.is_array()) {
        throw nlohmann::json::type_error::create(302, "member \"isoWeekdays\" is not an array",
                                                 &list);
    }
    std::vector<double> weekdays;
    for (const nlohmann::json& element : list) {
        if (!element.is_number()) {
            throw nlohmann::json::type_error::create(302, "a weekday is not a number", &element);
        }
        weekdays.push_back(element.get<double>());
    }
    return weekdays;
}

// The writeFields overloads add to the object that to_json has started; assigning json as a whole
// here would drop its kind.
template <class Zone>
void writeFields(nlohmann::json& json, const ScheduledDailyRecurrenceValue<Zone>& rule) {
    json["anchorDate"] = rule.anchorDate;
    json["every"] = rule.every;
    json["localTime"] = rule.localTime;
    json["timeZone"] = rule.timeZone;
}

template <class Zone>
void writeFields(nlohmann::json& json, const ScheduledWeeklyRecurrenceValue<Zone>& rule) {
    json["anchorDate"] = rule.anchorDate;
    json["every"] = rule.every;
    json["isoWeekdays"] = rule.isoWeekdays;
    json["localTime"] = rule.localTime;
    json["timeZone"] = rule.timeZone;
}

template <class Zone>
void writeFields(nlohmann::json& json, const ScheduledMonthlyRecurrenceValue<Zone>& rule) {
    json["anchorDate"] = rule.anchorDate;
    json["every"] = rule.every;
    json["localTime"] = rule.localTime;
    json["monthDay"] = rule.monthDay;
    json["timeZone"] = rule.timeZone;
}

template <class Zone>
void writeFields(nlohmann::json& json, const CompletionBasedRecurrenceValue<Zone>& rule) {
    json["every"] = rule.every;
    json["localTime"] = rule.localTime;
    json["timeZone"] = rule.timeZone;
    json["unit"] = rule.unit;
}

}  // namespace

template <class Zone>
void to_json(nlohmann::json& json, const RecurrenceRuleValue<Zone>& rule) {
    // Starts from an empty object, so no member of an earlier value in the target survives.
    json = nlohmann::json::object();
    json["kind"] = rule.kind();
    std::visit([&json](const auto& value) { writeFields(json, value); }, rule.value);
}

template <class Zone>
void from_json(const nlohmann::json& json, RecurrenceRuleValue<Zone>& rule) {
    const auto kind = json.at("kind").get<std::string>();
    if (kind == ScheduledDailyRecurrenceValue<Zone>::kind) {
        // In each branch the new case is complete before it is assigned, so a missing or mistyped
        // member that throws leaves the rule as it was.
        rule.value = ScheduledDailyRecurrenceValue<Zone>{
            json.at("anchorDate").get<RecurrenceLocalDate>(), requireNumber(json, "every"),
            json.at("localTime").get<RecurrenceLocalTime>(), json.at("timeZone").get<Zone>()};
    } else if (kind == ScheduledWeeklyRecurrenceValue<Zone>::kind) {
        rule.value = ScheduledWeeklyRecurrenceValue<Zone>{
            json.at("anchorDate").get<RecurrenceLocalDate>(), requireNumber(json, "every"),
            readWeekdays(json), json.at("localTime").get<RecurrenceLocalTime>(),
            json.at("timeZone").get<Zone>()};
    } else if (kind == ScheduledMonthlyRecurrenceValue<Zone>::kind) {
        // Values go in by position, and every and monthDay are both read as numbers, so swapping
        // them would still compile.
        rule.value = ScheduledMonthlyRecurrenceValue<Zone>{
            json.at("anchorDate").get<RecurrenceLocalDate>(), requireNumber(json, "every"),
            json.at("localTime").get<RecurrenceLocalTime>(), requireNumber(json, "monthDay"),
            json.at("timeZone").get<Zone>()};
    } else if (kind == CompletionBasedRecurrenceValue<Zone>::kind) {
        rule.value = CompletionBasedRecurrenceValue<Zone>{
            requireNumber(json, "every"), json.at("localTime").get<RecurrenceLocalTime>(),
            json.at("timeZone").get<Zone>(), json.at("unit").get<RecurrenceUnit>()};
    } else {
        throwDataCorrupted(json.at("kind"), "Unknown Recurrence kind");
    }
}

// The template bodies are visible only in this file, so other files link against these
// instantiations; a further zone type needs its own pair.
template void to_json(nlohmann::json&, const RecurrenceRuleValue<std::string>&);
template void from_json(const nlohmann::json&, RecurrenceRuleValue<std::string>&);
template void to_json(nlohmann::json&, const RecurrenceRuleValue<IanaTimeZone>&);
template void from_json(const nlohmann::json&, RecurrenceRuleValue<IanaTimeZone>&);

}  // namespace quorla::domain
