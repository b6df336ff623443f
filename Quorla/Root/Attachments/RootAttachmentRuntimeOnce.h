// The once-only creation of the process's attachment runtime.
#pragma once

#include <memory>
#include <mutex>

#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"

namespace quorla::app {

// Makes the runtime on the first call only, however that call ends; every later call answers what
// it made, none after a failure. Safe against concurrent first calls.
class RootAttachmentRuntimeOnce {
public:
    [[nodiscard]] std::shared_ptr<RootAttachmentRuntime> get(
        const RootAttachmentRuntime::MakeFiles& makeFiles);

private:
    std::once_flag once_;
    std::shared_ptr<RootAttachmentRuntime> runtime_;
};

}  // namespace quorla::app
