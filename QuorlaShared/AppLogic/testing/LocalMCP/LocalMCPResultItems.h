// The items a read tool answered, by id.
#pragma once

#include <string>
#include <vector>

#include "AppLogic/LocalMCP/Foundations/LocalMCPJSON.h"

namespace quorla::app_logic::testing {

// The "id" of every item under `key` of a result object; empty when there is no such array.
inline std::vector<std::string> itemIds(const LocalMCPJSON& result, const std::string& key) {
    std::vector<std::string> ids;
    if (const LocalMCPJSONArray* items = result[key] ? result[key]->array() : nullptr) {
        for (const LocalMCPJSON& item : *items) {
            ids.push_back(*item["id"]->string());
        }
    }
    return ids;
}

}  // namespace quorla::app_logic::testing
