/*
 * Writes a range as a JSON object and reads it back by the same two keys.
 */
#include "Domain/DuePhrase/Engine/DuePhraseRange.h"

#include "Domain/Core/JsonCoding.h"

namespace quorla::domain {

void to_json(nlohmann::json& json, const DuePhraseRange& range) {
    json = nlohmann::json{{"end", range.end}, {"start", range.start}};
}

void from_json(const nlohmann::json& json, DuePhraseRange& range) {
    // Both reads precede the assignment, so one that throws leaves `range` unchanged.
    range = DuePhraseRange{.end = requireInt64(json, "end"), .start = requireInt64(json, "start")};
}

}  // namespace quorla::domain
