// The attachment cache's figures the data settings screen shows: the signed-in account's, its
// current workspace's and the whole device's.
#pragma once

#include <cstdint>

namespace quorla::ui {

struct AttachmentCacheUsage {
    std::int64_t accountBytesUsed = 0;
    std::int64_t accountEntryCount = 0;
    std::int64_t workspaceBytesUsed = 0;
    std::int64_t workspaceEntryCount = 0;
    std::int64_t globalBytesUsed = 0;
    std::int64_t globalEntryCount = 0;
    // The byte budget of the whole cache.
    std::int64_t capacityBytes = 0;

    // No field negative, a capacity above 0, workspace <= account <= global <= capacity in bytes
    // and workspace <= account <= global in entries. Entries are never compared with bytes.
    [[nodiscard]] bool isValid() const;

    bool operator==(const AttachmentCacheUsage&) const = default;
};

}  // namespace quorla::ui
