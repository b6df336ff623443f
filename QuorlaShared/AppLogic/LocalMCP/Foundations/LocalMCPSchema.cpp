/*
 * Composes JSON Schema fragments as plain JSON values. Small builders such as object, integer and
 * nullable are nested into larger ones; variant adds tagged kinds, which recurrence joins under
 * "oneOf". The argument-free fragments, apart from recurrence, are function-local statics returned
 * by reference, so one fragment can use another while it is being built, whichever is asked for
 * first. Their callers copy them into larger schemas.
 */
#include "AppLogic/LocalMCP/Foundations/LocalMCPSchema.h"

#include <utility>

namespace quorla::app_logic::LocalMCPSchema {
namespace {

// The largest integer a double holds exactly, the bound of every unbounded count.
constexpr double kMaxExactInteger = 9007199254740991.0;

LocalMCPJSON typed(const char* type) {
    return LocalMCPJSONObject{{"type", type}};
}

}  // namespace

// Each required name should also be a property: the object is closed, so a name found only in
// `required` would be demanded and forbidden at once, and no value could match.
LocalMCPJSON object(LocalMCPJSONObject properties, const std::vector<std::string>& required) {
    LocalMCPJSONArray names(required.begin(), required.end());
    return LocalMCPJSONObject{{"type", "object"},
                              {"properties", std::move(properties)},
                              {"required", std::move(names)},
                              {"additionalProperties", false}};
}

LocalMCPJSON constant(std::string text) {
    return LocalMCPJSONObject{{"type", "string"}, {"enum", LocalMCPJSONArray{std::move(text)}}};
}

LocalMCPJSON integer(double minimum, double maximum) {
    return LocalMCPJSONObject{{"type", "integer"}, {"minimum", minimum}, {"maximum", maximum}};
}

// This allows null as a value but does not make a member optional; that depends on the "required"
// list of the enclosing object.
LocalMCPJSON nullable(LocalMCPJSON schema) {
    return LocalMCPJSONObject{{"oneOf", LocalMCPJSONArray{std::move(schema), typed("null")}}};
}

LocalMCPJSON array(LocalMCPJSON items, std::optional<std::int64_t> maxItems) {
    LocalMCPJSONObject schema{{"type", "array"}, {"items", std::move(items)}};
    // Without a bound the key is left out altogether, not written as null.
    if (maxItems) {
        schema.emplace("maxItems", *maxItems);
    }
    return schema;
}

LocalMCPJSON variant(std::string kind, const LocalMCPJSONObject& properties,
                     const LocalMCPJSONObject& common) {
    // Starts from a copy of the common members, which the kind's own members may then replace.
    LocalMCPJSONObject merged = common;
    for (const auto& [name, schema] : properties) {
        merged.insert_or_assign(name, schema);
    }
    // Set last so that neither map can replace the tag, which is what tells the kinds apart.
    merged.insert_or_assign("kind", constant(std::move(kind)));
    // The map keeps its names in ascending byte order, which is the order "required" wants.
    std::vector<std::string> required;
    // The names must be collected before `merged` is moved into object() below. For
    // "SCHEDULED_DAILY" they are anchorDate, every, kind, localTime, timeZone.
    for (const auto& [name, schema] : merged) {
        required.push_back(name);
    }
    return object(std::move(merged), required);
}

LocalMCPJSON recurrence() {
    const LocalMCPJSONObject common{
        {"every", integer(1, 1000)}, {"localTime", localTime()}, {"timeZone", nonEmptyString()}};
    // The constant "kind" of each option keeps more than one from matching. The options are
    // closed, so a "COMPLETION_BASED" rule with an "anchorDate" is rejected, as is a scheduled one
    // with a "unit". Weekdays run from 1 to 7, with at most 7 entries.
    return LocalMCPJSONObject{
        {"oneOf",
         LocalMCPJSONArray{
             variant("SCHEDULED_DAILY", {{"anchorDate", date()}}, common),
             variant("SCHEDULED_WEEKLY",
                     {{"anchorDate", date()}, {"isoWeekdays", array(integer(1, 7), 7)}}, common),
             variant("SCHEDULED_MONTHLY", {{"anchorDate", date()}, {"monthDay", integer(1, 31)}},
                     common),
             variant("COMPLETION_BASED",
                     {{"unit",
                       LocalMCPJSONObject{{"type", "string"},
                                          {"enum", LocalMCPJSONArray{"DAYS", "WEEKS", "MONTHS"}}}}},
                     common),
         }}};
}

const LocalMCPJSON& string() {
    static const LocalMCPJSON fragment = typed("string");
    return fragment;
}

const LocalMCPJSON& nonEmptyString() {
    static const LocalMCPJSON fragment = LocalMCPJSONObject{{"type", "string"}, {"minLength", 1}};
    return fragment;
}

const LocalMCPJSON& boolean() {
    static const LocalMCPJSON fragment = typed("boolean");
    return fragment;
}

// Only the seconds may be negative; nanoseconds count forward from them. Half a second before zero
// is therefore seconds -1 with nanoseconds 500000000.
const LocalMCPJSON& instant() {
    static const LocalMCPJSON fragment =
        object({{"seconds", integer(-kMaxExactInteger, kMaxExactInteger)},
                {"nanoseconds", integer(0, 999999999)}},
               {"seconds", "nanoseconds"});
    return fragment;
}

// Having no due date is a kind of its own, not null. The "NONE" object is closed, so it may not
// carry "at" or "timeZone"; "SCHEDULED" needs both.
const LocalMCPJSON& due() {
    static const LocalMCPJSON fragment =
        LocalMCPJSONObject{{"oneOf", LocalMCPJSONArray{
                                         object({{"kind", constant("NONE")}}, {"kind"}),
                                         object({{"kind", constant("SCHEDULED")},
                                                 {"at", instant()},
                                                 {"timeZone", nonEmptyString()}},
                                                {"kind", "at", "timeZone"}),
                                     }}};
    return fragment;
}

const LocalMCPJSON& localTime() {
    static const LocalMCPJSON fragment =
        object({{"hour", integer(0, 23)}, {"minute", integer(0, 59)}}, {"hour", "minute"});
    return fragment;
}

// Each part is bounded by itself, so day 31 matches in every month; whether the three form a real
// date is outside this schema.
const LocalMCPJSON& date() {
    static const LocalMCPJSON fragment =
        object({{"year", integer(1, 9999)}, {"month", integer(1, 12)}, {"day", integer(1, 31)}},
               {"year", "month", "day"});
    return fragment;
}

// Zero days is accepted, and the local time is required with it.
const LocalMCPJSON& recurrenceDue() {
    static const LocalMCPJSON fragment =
        object({{"daysAfterAppearance", integer(0, kMaxExactInteger)}, {"localTime", localTime()}},
               {"daysAfterAppearance", "localTime"});
    return fragment;
}

}  // namespace quorla::app_logic::LocalMCPSchema
