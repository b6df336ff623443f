// Why the PUT of an attachment's bytes failed, as the upload service tells it apart.
#pragma once

#include <exception>

namespace quorla::app_composition {

// Thrown as a value by the upload transfer function and by the upload service itself.
class TaskAttachmentUploadHTTPError final : public std::exception {
public:
    enum class Case {
        // The storage answered with a status outside 200 to 299.
        http,
        // The connection failed.
        network,
        // Anything else: a refused request, no HTTP answer, a local failure, a size that does not
        // match the bytes.
        unexpected,
    };

    [[nodiscard]] static TaskAttachmentUploadHTTPError http(int statusCode) noexcept {
        return {Case::http, statusCode};
    }
    [[nodiscard]] static TaskAttachmentUploadHTTPError network() noexcept {
        return {Case::network, 0};
    }
    [[nodiscard]] static TaskAttachmentUploadHTTPError unexpected() noexcept {
        return {Case::unexpected, 0};
    }

    [[nodiscard]] Case errorCase() const noexcept { return case_; }
    // The status of `http`; 0 for the other cases.
    [[nodiscard]] int statusCode() const noexcept { return statusCode_; }

    [[nodiscard]] const char* what() const noexcept override;

    bool operator==(const TaskAttachmentUploadHTTPError& other) const noexcept {
        return case_ == other.case_ && statusCode_ == other.statusCode_;
    }

private:
    TaskAttachmentUploadHTTPError(Case errorCase, int statusCode) noexcept
        : case_(errorCase), statusCode_(statusCode) {}

    Case case_;
    int statusCode_;
};

}  // namespace quorla::app_composition
