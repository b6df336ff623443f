// Where the local MCP call gate keeps each user's mutation quota between launches.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorla::app_composition {

// Main thread only.
class LocalMCPQuotaPreferences {
public:
    virtual ~LocalMCPQuotaPreferences() = default;

    // The bytes under `key`; absent when there are none.
    [[nodiscard]] virtual std::optional<std::string> data(std::string_view key) const = 0;
    virtual void setData(std::string_view key, const std::string& bytes) = 0;
    // Writes what is pending to disk now; false when that failed.
    [[nodiscard]] virtual bool synchronize() = 0;
};

}  // namespace quorla::app_composition
