// The in-memory file every attachment upload starts from.
#pragma once

#include <cstdint>
#include <string>

namespace quorla::files {

// No check is built in: the importer and the compressor keep `byteSize` equal to the length of
// `bytes`.
struct AttachmentImportedFile {
    std::string bytes;
    std::int64_t byteSize = 0;
    // The name shown for the attachment and sent with it.
    std::string fileName;
    std::string mimeType;

    bool operator==(const AttachmentImportedFile&) const = default;
};

}  // namespace quorla::files
