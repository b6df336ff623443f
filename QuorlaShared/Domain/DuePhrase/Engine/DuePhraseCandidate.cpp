#include "Domain/DuePhrase/Engine/DuePhraseCandidate.h"

#include <algorithm>
#include <utility>

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

std::vector<DuePhraseCandidate> rankDuePhraseCandidates(
    std::vector<RankedDuePhraseCandidate> ranked) {
    return rankDuePhraseCandidates(std::span(ranked));
}

std::vector<DuePhraseCandidate> rankDuePhraseCandidates(
    std::span<RankedDuePhraseCandidate> ranked) {
    // Keys with their places, sorted: the place breaks ties. A stable sort of the candidates
    // themselves would allocate a buffer on every call; this one is kept per thread.
    thread_local std::vector<std::pair<std::array<std::int64_t, 3>, std::size_t>> order;
    order.clear();
    for (std::size_t place = 0; place < ranked.size(); ++place) {
        order.emplace_back(ranked[place].key, place);
    }
    std::ranges::sort(order);
    std::vector<DuePhraseCandidate> result;
    result.reserve(ranked.size());
    // Candidates are few, so a duplicate is found by comparing with those already kept.
    for (const auto& [key, place] : order) {
        DuePhraseCandidate& candidate = ranked[place].candidate;
        if (std::ranges::find(result, candidate) == result.end()) {
            result.push_back(std::move(candidate));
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
