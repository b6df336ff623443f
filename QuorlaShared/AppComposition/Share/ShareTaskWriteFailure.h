// Why a shared file stopped the share tool's add before anything was sent.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>
#include <variant>

namespace quorla::app_composition {

class ShareTaskWriteFailure final : public std::exception {
public:
    // More files than the applicable count limit.
    struct AttachmentCountLimitExceeded {
        std::int64_t limit = 0;
        bool operator==(const AttachmentCountLimitExceeded&) const = default;
    };
    // A prepared file above the workspace's per-file limit of its kind.
    struct FileSizeLimitExceeded {
        std::int64_t byteSize = 0;
        std::int64_t limit = 0;
        bool operator==(const FileSizeLimitExceeded&) const = default;
    };
    // The prepared files do not fit into what is left of the workspace's storage.
    struct WorkspaceStorageLimitExceeded {
        std::int64_t usedBytes = 0;
        std::int64_t limitBytes = 0;
        bool operator==(const WorkspaceStorageLimitExceeded&) const = default;
    };
    // A MIME type outside the seven attachment types, or HEIC/HEIF bytes that match neither.
    struct UnsupportedFile {
        bool operator==(const UnsupportedFile&) const = default;
    };
    // The file cannot be re-encoded, or its size, name or type fails the selection rule.
    struct InvalidFile {
        bool operator==(const InvalidFile&) const = default;
    };

    using Reason = std::variant<AttachmentCountLimitExceeded, FileSizeLimitExceeded,
                                WorkspaceStorageLimitExceeded, UnsupportedFile, InvalidFile>;

    explicit ShareTaskWriteFailure(Reason reason) : reason_(std::move(reason)) {}

    [[nodiscard]] const Reason& reason() const noexcept { return reason_; }

    // The case's name, "invalidFile" for instance.
    [[nodiscard]] const char* what() const noexcept override;

    bool operator==(const ShareTaskWriteFailure& other) const { return reason_ == other.reason_; }

private:
    Reason reason_;
};

}  // namespace quorla::app_composition
