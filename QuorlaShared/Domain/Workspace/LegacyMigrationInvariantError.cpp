/*
 * Builds the error from its case: the name from caseName becomes the base class's text, and the
 * case itself is kept for comparison and hashing.
 */
#include "Domain/Workspace/LegacyMigrationInvariantError.h"

namespace quorla::domain {
namespace {

const char* caseName(LegacyMigrationInvariantError::Case errorCase) {
    switch (errorCase) {
        case LegacyMigrationInvariantError::Case::invalidPendingProfile:
            return "invalidPendingProfile";
        case LegacyMigrationInvariantError::Case::missingCurrentMembership:
            return "missingCurrentMembership";
    }
    // Reached only by a value that matches no enumerator.
    return "";
}

}  // namespace

LegacyMigrationInvariantError::LegacyMigrationInvariantError(Case errorCase)
    : InvariantError(caseName(errorCase)), errorCase_(errorCase) {}

}  // namespace quorla::domain
