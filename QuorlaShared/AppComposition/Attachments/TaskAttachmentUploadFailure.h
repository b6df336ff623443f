// The last failure of an attachment upload, classified by the step that failed.
#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "AppComposition/Attachments/TaskAttachmentUploadHTTPError.h"
#include "Domain/Core/RawValue.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace quorla::app_composition {

// Why a server call of the upload failed when the server did not refuse it.
enum class TaskAttachmentUploadAPIError { configuration, network, unavailable, unexpected };

}  // namespace quorla::app_composition

template <>
struct quorla::domain::RawValues<quorla::app_composition::TaskAttachmentUploadAPIError> {
    using enum quorla::app_composition::TaskAttachmentUploadAPIError;
    static constexpr auto cases =
        std::to_array<RawValueCase<quorla::app_composition::TaskAttachmentUploadAPIError>>({
            {configuration, "CONFIGURATION"},
            {network, "NETWORK"},
            {unavailable, "UNAVAILABLE"},
            {unexpected, "UNEXPECTED"},
        });
    static constexpr bool codedInJson = false;
};

namespace quorla::app_composition {

// One case per way an upload ends failed; equal when case and payload are (reasons by wire number).
struct TaskAttachmentUploadFailure {
    struct PrepareFailed {
        TaskAttachmentUploadAPIError apiError = TaskAttachmentUploadAPIError::unexpected;
        bool operator==(const PrepareFailed&) const = default;
    };
    struct PrepareRejected {
        taskapp::v1::PrepareAttachmentUploadRejectionReason reason{};
        bool operator==(const PrepareRejected&) const = default;
    };
    struct UploadFailed {
        TaskAttachmentUploadHTTPError error = TaskAttachmentUploadHTTPError::unexpected();
        bool operator==(const UploadFailed&) const = default;
    };
    struct CompleteFailed {
        TaskAttachmentUploadAPIError apiError = TaskAttachmentUploadAPIError::unexpected;
        bool operator==(const CompleteFailed&) const = default;
    };
    struct CompleteRejected {
        taskapp::v1::CompleteAttachmentUploadRejectionReason reason{};
        bool operator==(const CompleteRejected&) const = default;
    };
    struct WorkspaceStorageLimitExceeded {
        std::int64_t usedBytes = 0;
        std::int64_t limitBytes = 0;
        bool operator==(const WorkspaceStorageLimitExceeded&) const = default;
    };
    struct FileSizeLimitExceeded {
        std::int64_t declaredBytes = 0;
        std::int64_t limitBytes = 0;
        bool operator==(const FileSizeLimitExceeded&) const = default;
    };
    // The picked file failed the selection rule.
    struct InvalidSelection {
        bool operator==(const InvalidSelection&) const = default;
    };
    // The picker failed.
    struct SelectionFailed {
        bool operator==(const SelectionFailed&) const = default;
    };

    std::variant<PrepareFailed, PrepareRejected, UploadFailed, CompleteFailed, CompleteRejected,
                 WorkspaceStorageLimitExceeded, FileSizeLimitExceeded, InvalidSelection,
                 SelectionFailed>
        value;

    bool operator==(const TaskAttachmentUploadFailure&) const = default;
};

}  // namespace quorla::app_composition
