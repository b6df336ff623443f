#include "Domain/Workspace/LegacyMigrationInvariantError.h"

namespace quorla::domain {

const char* LegacyMigrationInvariantError::what() const noexcept {
    switch (errorCase_) {
        case Case::invalidPendingProfile:
            return "invalidPendingProfile";
        case Case::missingCurrentMembership:
            return "missingCurrentMembership";
    }
    return "";
}

}  // namespace quorla::domain
