// A workspace's resolved limits as the server reports them: a value per limit key, each a whole
// number or no limit at all.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quorla::domain {

// No value: the workspace has no limit for the key.
struct WorkspaceLimitValue {
    std::optional<std::int64_t> finiteValue;

    [[nodiscard]] static WorkspaceLimitValue finite(std::int64_t value) { return {value}; }
    [[nodiscard]] static WorkspaceLimitValue unlimited() { return {std::nullopt}; }

    bool operator==(const WorkspaceLimitValue&) const = default;
};

// The keys the attachment, list and AI extraction rules read.
namespace WorkspaceLimitKey {
inline constexpr std::string_view taskAttachmentCountPerTask = "taskAttachmentCountPerTask";
inline constexpr std::string_view attachmentImageFileSizeLimitBytes =
    "attachmentImageFileSizeLimitBytes";
inline constexpr std::string_view attachmentPdfFileSizeLimitBytes =
    "attachmentPdfFileSizeLimitBytes";
inline constexpr std::string_view workspaceAttachmentStorageLimitBytes =
    "workspaceAttachmentStorageLimitBytes";
// The lists a workspace may keep writable; the lists past it are locked.
inline constexpr std::string_view workspaceListCountLimit = "workspaceListCountLimit";
// The AI extractions a workspace may run in a month: from text, and from photos or files.
inline constexpr std::string_view aiTextMonthlyCount = "aiTextMonthlyCount";
inline constexpr std::string_view aiImageMonthlyCount = "aiImageMonthlyCount";
}  // namespace WorkspaceLimitKey

// Keys compare exactly; a key the server did not report is absent, which is not the same as
// unlimited.
struct WorkspaceLimits {
    std::map<std::string, WorkspaceLimitValue, std::less<>> values;

    // The value under `key`; none when the key is absent.
    [[nodiscard]] std::optional<WorkspaceLimitValue> value(std::string_view key) const;
    // The whole number under `key`; none when the key is absent or unlimited.
    [[nodiscard]] std::optional<std::int64_t> finite(std::string_view key) const;

    bool operator==(const WorkspaceLimits&) const = default;
};

}  // namespace quorla::domain
