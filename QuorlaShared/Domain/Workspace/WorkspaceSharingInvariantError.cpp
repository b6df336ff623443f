/*
 * Gives the sharing exception its text by looking up the raw value of its case.
 */
#include "Domain/Workspace/WorkspaceSharingInvariantError.h"

#include <string>

namespace quorla::domain {

WorkspaceSharingInvariantError::WorkspaceSharingInvariantError(Case errorCase)
    : InvariantError(std::string(toRawValue(errorCase))), errorCase_(errorCase) {}

}  // namespace quorla::domain
