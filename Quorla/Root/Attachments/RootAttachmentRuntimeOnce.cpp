#include "Quorla/Root/Attachments/RootAttachmentRuntimeOnce.h"

namespace quorla::app {

std::shared_ptr<RootAttachmentRuntime> RootAttachmentRuntimeOnce::get(
    const RootAttachmentRuntime::MakeFiles& makeFiles) {
    std::call_once(once_, [this, &makeFiles] {
        try {
            runtime_ = RootAttachmentRuntime::make(makeFiles);
        } catch (...) {
            // No attachment cache for this process; its users do without.
            runtime_ = nullptr;
        }
    });
    return runtime_;
}

}  // namespace quorla::app
