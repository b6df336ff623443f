// The attachment management screen's accessibility identifiers. Rows and delete buttons append
// the attachment identifier unchanged: valid identifiers are base64url characters only.
#pragma once

#include <string>
#include <string_view>

namespace quorla::ui::AttachmentManagementIdentifiers {

inline constexpr std::string_view screen = "app-shell-attachment-management";
inline constexpr std::string_view usage = "app-shell-attachment-management-usage";
inline constexpr std::string_view progress = "app-shell-attachment-management-progress";
inline constexpr std::string_view state = "app-shell-attachment-management-state";
inline constexpr std::string_view deleteConfirm = "app-shell-attachment-management-delete-confirm";

[[nodiscard]] inline std::string row(std::string_view attachmentId) {
    return std::string("app-shell-attachment-management-row-").append(attachmentId);
}

[[nodiscard]] inline std::string delete_(std::string_view attachmentId) {
    return std::string("app-shell-attachment-management-delete-").append(attachmentId);
}

}  // namespace quorla::ui::AttachmentManagementIdentifiers
