// The flat list of a workspace's attachments, its storage usage and their texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/Task/AttachmentUpload.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskAttachment.h"

namespace quorla::app_logic {

struct AttachmentManagementItem {
    domain::TaskAttachment attachment;
    domain::TaskId taskId;
    std::string taskTitle;

    [[nodiscard]] const std::string& id() const { return attachment.id.value; }
    [[nodiscard]] const domain::Instant& addedAt() const { return attachment.createdAt; }

    bool operator==(const AttachmentManagementItem&) const = default;
};

struct AttachmentStorageUsage {
    std::int64_t usedBytes = 0;
    std::int64_t limitBytes = 0;

    // Using exactly the limit is not exceeding it.
    [[nodiscard]] bool exceedsLimit() const { return limitBytes < usedBytes; }
    // used / limit within 0..1; without a positive limit 1 when anything is used, else 0.
    [[nodiscard]] double progress() const;

    bool operator==(const AttachmentStorageUsage&) const = default;
};

namespace AttachmentManagementLogic {

// One item per attachment of each task, in list order.
[[nodiscard]] std::vector<AttachmentManagementItem> items(const std::vector<domain::Task>& tasks);

// Larger files first; equal sizes by identifier in UTF-16 code unit order.
[[nodiscard]] std::vector<AttachmentManagementItem> sorted(
    std::vector<AttachmentManagementItem> items);

// The bytes the workspace uses against its policy's storage limit, the fraction dropped (NaN
// counts as 0, out of range clamps). The caller resolves the policy.
[[nodiscard]] AttachmentStorageUsage usage(std::int64_t attachmentBytesUsed,
                                           const domain::AttachmentUploadPolicy& policy);

// A byte count in units of 1024: zero as the locale's word and " KB" ("Zero KB"), "1 byte" and
// "N bytes" below 1024, then KB, MB, GB, TB or PB with 0, 1, 2, 2, 2 fraction digits at most,
// rounded half up and one unit up when the rounding reaches 1024. Numbers by ICU for the tag,
// units never translated.
[[nodiscard]] std::string formatBytes(std::int64_t bytes, std::string_view localeIdentifier);
// The same texts in units of 1000, as file sizes are counted ("1.5 MB" for 1,500,000 bytes).
[[nodiscard]] std::string formatFileBytes(std::int64_t bytes, std::string_view localeIdentifier);

// Used bytes + " / " + limit bytes, each as formatBytes writes them.
[[nodiscard]] std::string formatUsage(const AttachmentStorageUsage& usage,
                                      std::string_view localeIdentifier);

// A double as a whole number of 64-bit range: the fraction dropped, NaN as 0, beyond the range
// the nearest end.
[[nodiscard]] std::int64_t clampedInteger(double value);

}  // namespace AttachmentManagementLogic

}  // namespace quorla::app_logic
