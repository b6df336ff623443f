#include "Domain/DuePhrase/Engine/DuePhraseCandidate.h"

#include <utility>

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const DuePhraseCandidate& candidate) {
    json = nlohmann::json{{"date", candidate.date},
                          {"end", candidate.end},
                          {"ranges", candidate.ranges},
                          {"start", candidate.start},
                          {"time", nullptr}};
    if (candidate.time) {
        json["time"] = *candidate.time;
    }
}

void from_json(const nlohmann::json& json, DuePhraseCandidate& candidate) {
    std::optional<std::string> time;
    if (const auto member = json.find("time"); member != json.end() && !member->is_null()) {
        time = member->get<std::string>();
    }
    candidate = DuePhraseCandidate{.date = json.at("date").get<std::string>(),
                                   .end = requireInt64(json, "end"),
                                   .ranges = json.at("ranges").get<std::vector<DuePhraseRange>>(),
                                   .start = requireInt64(json, "start"),
                                   .time = std::move(time)};
}

}  // namespace quorla::domain
