// What the task detail tells the user about an attachment limit it hit.
#pragma once

#include <cstdint>
#include <variant>

#include "Domain/Core/Identifiers.h"

namespace quorla::app_composition {

// Equal when the case and every field are.
struct TaskAttachmentLimitPrompt {
    // The workspace's attachment storage is full.
    struct WorkspaceStorage {
        domain::WorkspaceId workspaceId;
        std::int64_t usedBytes = 0;
        std::int64_t limitBytes = 0;
        bool operator==(const WorkspaceStorage&) const = default;
    };
    // The file is larger than the workspace allows for its kind; `limit` in bytes.
    struct FileTooLarge {
        std::int64_t limit = 0;
        bool operator==(const FileTooLarge&) const = default;
    };

    std::variant<WorkspaceStorage, FileTooLarge> value;

    bool operator==(const TaskAttachmentLimitPrompt&) const = default;
};

}  // namespace quorla::app_composition
