/*
 * Creates a randomly named folder below the system's temporary directory, so tests running side by
 * side do not share files.
 */
#include "Secrets/testing/TemporaryUserDataRoot.h"

#include <random>
#include <string>
#include <system_error>

namespace quorla::secrets::testing {

TemporaryUserDataRoot::TemporaryUserDataRoot() {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("quorla-secrets-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(root_);
}

TemporaryUserDataRoot::~TemporaryUserDataRoot() {
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace quorla::secrets::testing
