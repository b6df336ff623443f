// A cache failure thrown through the file-store port, which the cache store answers unchanged.
#pragma once

#include <exception>

#include "AppLogic/Attachments/AttachmentCacheFailure.h"

namespace quorla::app_logic {

class AttachmentCacheFailureError final : public std::exception {
public:
    explicit AttachmentCacheFailureError(AttachmentCacheFailure failure) : failure_(failure) {}

    [[nodiscard]] AttachmentCacheFailure failure() const { return failure_; }
    [[nodiscard]] const char* what() const noexcept override {
        return domain::toRawValue(failure_).data();
    }

private:
    AttachmentCacheFailure failure_;
};

}  // namespace quorla::app_logic
