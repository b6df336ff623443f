// Why an attachment call of the server gave no usable answer: a refusal the server sent, or a check
// of this client that the request or the answer failed.
#pragma once

#include <cstdint>
#include <variant>

#include "AppLogic/Attachments/AttachmentGrantLogic.h"
#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "RPCContract/Common/ContractEnumDeclarations.h"

namespace quorla::app_composition {

// Thrown as a value. Two errors are equal when their case and payload are; reasons compare by
// their wire number, unlisted ones included.
class TaskAttachmentRPCError final : public app_logic::RPCNoticeHandledError {
public:
    struct PrepareRejected {
        taskapp::v1::PrepareAttachmentUploadRejectionReason reason{};
        bool operator==(const PrepareRejected&) const = default;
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
    struct GrantRejected {
        taskapp::v1::IssueWorkspaceAttachmentGrantRejectionReason reason{};
        bool operator==(const GrantRejected&) const = default;
    };
    // The grant read well but may not be used for the attachment asked for.
    struct InvalidGrant {
        app_logic::AttachmentGrantFailure failure = app_logic::AttachmentGrantFailure::unexpected;
        bool operator==(const InvalidGrant&) const = default;
    };
    // A declared size outside 1 to 2^53 - 1; nothing was sent.
    struct InvalidRequest {
        bool operator==(const InvalidRequest&) const = default;
    };
    // Any other answer that does not hold together.
    struct InvalidResponse {
        bool operator==(const InvalidResponse&) const = default;
    };

    using Case = std::variant<PrepareRejected, CompleteRejected, WorkspaceStorageLimitExceeded,
                              FileSizeLimitExceeded, GrantRejected, InvalidGrant, InvalidRequest,
                              InvalidResponse>;

    explicit TaskAttachmentRPCError(Case value) noexcept : value_(value) {}

    [[nodiscard]] const Case& value() const noexcept { return value_; }

    // True for the five refusals of the server, whose messages the call layer has offered already;
    // false for the three checks of this client.
    [[nodiscard]] bool rpcNoticeHandled() const noexcept override;
    // The case's name.
    [[nodiscard]] const char* what() const noexcept override;

    bool operator==(const TaskAttachmentRPCError& other) const noexcept {
        return value_ == other.value_;
    }

private:
    Case value_;
};

}  // namespace quorla::app_composition
