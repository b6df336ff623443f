// The object key an upload PUT names in its path, which decides the file the upload may fill: any
// path names no key, or one of the two forms the server makes, "task-attachments/<attachment id>"
// or "avatars/<22>/<22>", exactly as it follows "/uploads/", with no segment a file system would
// take for a step out of its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "LocalServer/Wire/UploadPath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::local_server;
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const auto key = uploadObjectKeyOf(path);
    if (!key) {
        return 0;
    }
    const bool attachment = key->starts_with("task-attachments/");
    const bool avatar = key->starts_with("avatars/");
    if ("/uploads/" + *key != path || attachment == avatar ||
        key->find("..") != std::string::npos || key->find('\0') != std::string::npos ||
        key->find('%') != std::string::npos || key->find("//") != std::string::npos ||
        key->ends_with('/')) {
        std::abort();
    }
    return 0;
}
