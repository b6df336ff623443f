#include "Domain/Workspace/WorkspaceSharingInvariantError.h"

namespace quorla::domain {

// Every raw value is a string literal, so the returned pointer is null-terminated and lives
// forever.
const char* WorkspaceSharingInvariantError::what() const noexcept {
    return toRawValue(errorCase_).data();
}

}  // namespace quorla::domain
