/*
 * Gives each reason a ShareTaskWriteFailure can hold a fixed text for what(), by visiting the
 * stored variant with one overload per case.
 */
#include "AppComposition/Share/ShareTaskWriteFailure.h"

namespace quorla::app_composition {
namespace {

// A reason added to the variant without an overload here stops std::visit from compiling.
struct ShareTaskWriteFailureName {
    const char* operator()(const ShareTaskWriteFailure::AttachmentCountLimitExceeded&) const {
        return "attachmentCountLimitExceeded";
    }
    const char* operator()(const ShareTaskWriteFailure::FileSizeLimitExceeded&) const {
        return "fileSizeLimitExceeded";
    }
    const char* operator()(const ShareTaskWriteFailure::WorkspaceStorageLimitExceeded&) const {
        return "workspaceStorageLimitExceeded";
    }
    const char* operator()(const ShareTaskWriteFailure::UnsupportedFile&) const {
        return "unsupportedFile";
    }
    const char* operator()(const ShareTaskWriteFailure::InvalidFile&) const {
        return "invalidFile";
    }
};

}  // namespace

// The texts are string literals, so the returned pointer stays valid after the exception is
// destroyed.
const char* ShareTaskWriteFailure::what() const noexcept {
    return std::visit(ShareTaskWriteFailureName{}, reason_);
}

}  // namespace quorla::app_composition
