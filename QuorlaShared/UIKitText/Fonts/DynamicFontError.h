// The one error of the downloadable fonts: what failed, and the status of a refused answer.
#pragma once

#include <exception>
#include <optional>

namespace quorla::uikit_text {

class DynamicFontError : public std::exception {
public:
    // In declaration order.
    enum class Case {
        httpStatus,
        appGroupUnavailable,
        unknownFont,
        invalidResponse,
        offline,
        cancelled,
        network,
        storage,
        invalidFont,
        registrationFailed,
    };

    // Any case but `httpStatus`, which carries a code: see httpStatus().
    explicit DynamicFontError(Case errorCase);
    [[nodiscard]] static DynamicFontError httpStatus(int statusCode);

    [[nodiscard]] Case errorCase() const { return errorCase_; }
    // Set for `httpStatus` only.
    [[nodiscard]] std::optional<int> statusCode() const { return statusCode_; }

    // The case's name.
    [[nodiscard]] const char* what() const noexcept override;

    bool operator==(const DynamicFontError& other) const {
        return errorCase_ == other.errorCase_ && statusCode_ == other.statusCode_;
    }

private:
    DynamicFontError(Case errorCase, std::optional<int> statusCode);

    Case errorCase_;
    std::optional<int> statusCode_;
};

}  // namespace quorla::uikit_text
