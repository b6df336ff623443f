// The attachment cache's usage, device-wide and for one account and workspace.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace quorla::app_logic {

// Coded with one key per field.
struct AttachmentCacheStorageUsage {
    std::int64_t accountBytesUsed = 0;
    std::int64_t accountEntryCount = 0;
    std::int64_t capacityBytes = 0;
    std::int64_t globalBytesUsed = 0;
    std::int64_t globalEntryCount = 0;
    std::int64_t workspaceBytesUsed = 0;
    std::int64_t workspaceEntryCount = 0;

    bool operator==(const AttachmentCacheStorageUsage&) const = default;
};

void to_json(nlohmann::json& json, const AttachmentCacheStorageUsage& usage);
void from_json(const nlohmann::json& json, AttachmentCacheStorageUsage& usage);

}  // namespace quorla::app_logic
