// The local MCP quota kept in the application's preferences file.
#pragma once

#include <memory>

#include "AppComposition/LocalMCP/LocalMCPQuotaPreferences.h"

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {

// The bytes are stored as bytes (`@ByteArray` in the file).
class PreferencesLocalMCPQuotaPreferences final : public LocalMCPQuotaPreferences {
public:
    explicit PreferencesLocalMCPQuotaPreferences(
        std::shared_ptr<shared_preferences::PreferencesFile> file)
        : file_(std::move(file)) {}

    [[nodiscard]] std::optional<std::string> data(std::string_view key) const override;
    void setData(std::string_view key, const std::string& bytes) override;
    [[nodiscard]] bool synchronize() override;

private:
    std::shared_ptr<shared_preferences::PreferencesFile> file_;
};

}  // namespace quorla::app_composition
