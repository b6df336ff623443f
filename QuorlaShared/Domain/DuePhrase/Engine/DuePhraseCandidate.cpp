#include "Domain/DuePhrase/Engine/DuePhraseCandidate.h"

#include <algorithm>
#include <utility>

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

std::vector<DuePhraseCandidate> rankDuePhraseCandidates(
    std::vector<RankedDuePhraseCandidate> ranked) {
    std::ranges::stable_sort(ranked, {}, &RankedDuePhraseCandidate::key);
    std::vector<DuePhraseCandidate> result;
    result.reserve(ranked.size());
    // Candidates are few, so a duplicate is found by comparing with those already kept.
    for (auto& each : ranked) {
        if (std::ranges::find(result, each.candidate) == result.end()) {
            result.push_back(std::move(each.candidate));
        }
    }
    return result;
}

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
    candidate = DuePhraseCandidate{.date = json.at("date").get<std::string>(),
                                   .end = requireInt64(json, "end"),
                                   .ranges = json.at("ranges").get<std::vector<DuePhraseRange>>(),
                                   .start = requireInt64(json, "start"),
                                   .time = optionalMember<std::string>(json, "time")};
}

}  // namespace quorla::domain
