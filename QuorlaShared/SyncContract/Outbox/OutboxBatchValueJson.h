// The JSON form of a batch. Include from .cpp files only: it pulls in the whole JSON library.
#pragma once

#include <utility>
#include <vector>

#include "Domain/Core/Json.h"
#include "Domain/Core/JsonCoding.h"
#include "SyncContract/Outbox/OutboxBatchValue.h"

namespace quorla::sync {

// {"encodedByteLength": integer, "entries": [each entry in its own form]}, both keys required.
template <class Entry>
void to_json(nlohmann::ordered_json& json, const OutboxBatchValue<Entry>& batch) {
    auto entries = nlohmann::ordered_json::array();
    for (const Entry& entry : batch.entries) {
        entries.push_back(domain::toOrderedJson(entry));
    }
    json = nlohmann::ordered_json{{"encodedByteLength", batch.encodedByteLength},
                                  {"entries", std::move(entries)}};
}

template <class Entry>
void from_json(const nlohmann::ordered_json& json, OutboxBatchValue<Entry>& batch) {
    OutboxBatchValue<Entry> decoded{domain::requireInt64(json, "encodedByteLength"),
                                    json.at("entries").get<std::vector<Entry>>()};
    batch = std::move(decoded);
}

}  // namespace quorla::sync
