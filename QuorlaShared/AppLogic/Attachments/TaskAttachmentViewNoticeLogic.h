// The notice the user sees when an attachment cannot be shown.
#pragma once

#include <array>
#include <optional>

#include "AppLogic/Attachments/TaskAttachmentViewFailure.h"
#include "Domain/Core/RawValue.h"

namespace quorla::app_logic {

enum class TaskAttachmentViewNoticeKind {
    corrupt,
    offlineMiss,
    openFailed,
    storageFull,
    temporaryFailure,
    viewerUnavailable,
};

}  // namespace quorla::app_logic

template <>
struct quorla::domain::RawValues<quorla::app_logic::TaskAttachmentViewNoticeKind> {
    using enum quorla::app_logic::TaskAttachmentViewNoticeKind;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_logic::TaskAttachmentViewNoticeKind>>({
            {corrupt, "CORRUPT"},
            {offlineMiss, "OFFLINE_MISS"},
            {openFailed, "OPEN_FAILED"},
            {storageFull, "STORAGE_FULL"},
            {temporaryFailure, "TEMPORARY_FAILURE"},
            {viewerUnavailable, "VIEWER_UNAVAILABLE"},
        });
    static constexpr bool codedInJson = true;
};

namespace quorla::app_logic::TaskAttachmentViewNoticeLogic {

// None for a cancellation (by the user or of the download), which shows nothing.
[[nodiscard]] std::optional<TaskAttachmentViewNoticeKind> resolve(
    const TaskAttachmentViewFailure& failure);

}  // namespace quorla::app_logic::TaskAttachmentViewNoticeLogic
