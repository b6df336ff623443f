// Preferences in memory for the local MCP call gate: counts every access and can fail to flush.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "AppComposition/LocalMCP/LocalMCPQuotaPreferences.h"

namespace quorla::app_composition::testing {

class FakeLocalMCPQuotaPreferences final : public LocalMCPQuotaPreferences {
public:
    std::map<std::string, std::string, std::less<>> entries;
    // What every synchronize() answers.
    bool synchronizes = true;
    // Reads, writes and flushes so far.
    mutable int accesses = 0;

    [[nodiscard]] std::optional<std::string> data(std::string_view key) const override {
        ++accesses;
        const auto found = entries.find(key);
        return found == entries.end() ? std::nullopt : std::optional(found->second);
    }
    void setData(std::string_view key, const std::string& bytes) override {
        ++accesses;
        entries.insert_or_assign(std::string(key), bytes);
    }
    [[nodiscard]] bool synchronize() override {
        ++accesses;
        return synchronizes;
    }
};

}  // namespace quorla::app_composition::testing
