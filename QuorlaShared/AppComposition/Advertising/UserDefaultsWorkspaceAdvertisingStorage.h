// The workspaces' advertising-threshold marks in a preferences file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "AppComposition/Advertising/WorkspaceAdvertisingStorage.h"

namespace quorla::shared_preferences {
class PreferencesFile;
}

namespace quorla::app_composition {

// A truth value under keyPrefix followed directly by the workspace's identifier. Only true, or a
// number whose integer part is not zero, reads as a mark; a missing key or anything else is none.
class UserDefaultsWorkspaceAdvertisingStorage final : public WorkspaceAdvertisingStorage {
public:
    static constexpr std::string_view keyPrefix = "quorla.advertising.thresholdExceeded.";

    explicit UserDefaultsWorkspaceAdvertisingStorage(
        std::shared_ptr<shared_preferences::PreferencesFile> defaults);

    [[nodiscard]] static std::string key(const domain::WorkspaceId& workspaceID);

    [[nodiscard]] bool thresholdExceeded(const domain::WorkspaceId& workspaceID) override;
    void markThresholdExceeded(const domain::WorkspaceId& workspaceID) override;

private:
    std::shared_ptr<shared_preferences::PreferencesFile> defaults_;
};

}  // namespace quorla::app_composition
