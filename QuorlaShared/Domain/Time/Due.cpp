/*
 * Turns a due, and each of its two alternatives, into JSON and back, with "kind" telling them
 * apart. Encoding visits the variant and hands the active alternative to its own to_json; decoding
 * reads "kind" first and then picks the alternative to build. Templates keep the plain and the
 * ordered JSON forms the same.
 */
#include "Domain/Time/Due.h"

#include <string>

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {
namespace {

template <class Json>
Json encodeScheduledDue(const ScheduledDue& due) {
    return Json{{"at", due.at}, {"kind", ScheduledDue::kind}, {"timeZone", due.timeZone}};
}

template <class Json>
void encodeDue(Json& json, const Due& due) {
    // A ScheduledDue or NoDue matches its own to_json exactly, which beats converting it to Due,
    // so the visit does not call itself again.
    std::visit([&json](const auto& value) { to_json(json, value); }, due);
}

}  // namespace

void to_json(nlohmann::json& json, const ScheduledDue& due) {
    json = encodeScheduledDue<nlohmann::json>(due);
}

void to_json(nlohmann::ordered_json& json, const ScheduledDue& due) {
    json = encodeScheduledDue<nlohmann::ordered_json>(due);
}

void from_json(const nlohmann::json& json, ScheduledDue& due) {
    if (json.at("kind").get<std::string>() != ScheduledDue::kind) {
        throwDataCorrupted(json.at("kind"), "Expected SCHEDULED Due");
    }
    // Both members are decoded before the assignment, so if either get throws, `due` keeps its old
    // value.
    due = ScheduledDue{json.at("at").get<Instant>(), json.at("timeZone").get<IanaTimeZone>()};
}

void to_json(nlohmann::json& json, const NoDue&) {
    json = nlohmann::json{{"kind", NoDue::kind}};
}

void to_json(nlohmann::ordered_json& json, const NoDue&) {
    json = nlohmann::ordered_json{{"kind", NoDue::kind}};
}

void from_json(const nlohmann::json& json, NoDue&) {
    if (json.at("kind").get<std::string>() != NoDue::kind) {
        throwDataCorrupted(json.at("kind"), "Expected NONE Due");
    }
}

void to_json(nlohmann::json& json, const Due& due) {
    encodeDue(json, due);
}

void to_json(nlohmann::ordered_json& json, const Due& due) {
    encodeDue(json, due);
}

void from_json(const nlohmann::json& json, Due& due) {
    const auto kind = json.at("kind").get<std::string>();
    if (kind == NoDue::kind) {
        due = NoDue{};
    } else if (kind == ScheduledDue::kind) {
        due = json.get<ScheduledDue>();
    } else {
        throwDataCorrupted(json.at("kind"), "Unknown Due kind");
    }
}

}  // namespace quorla::domain
