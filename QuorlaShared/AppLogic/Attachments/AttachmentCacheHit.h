// What a successful cache lookup answers.
#pragma once

#include <filesystem>
#include <string>

namespace quorla::app_logic {

// The committed file to open, and its key to read it back through the port for verification.
struct AttachmentCacheHit {
    std::filesystem::path fileReference;
    std::string verificationFileKey;

    bool operator==(const AttachmentCacheHit&) const = default;
};

}  // namespace quorla::app_logic
