// The resume token a local client hands a Listen: any text reads as a point of this store's
// change log or as none; a point read is written again and reads back the same, and no token of
// another store reads.
//
// Input: a store identifier up to the first "\n", then the token.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "LocalServer/Documents/ResumeToken.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::local_server;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto split = bytes.find('\n');
    if (split == std::string_view::npos) {
        return 0;
    }
    const auto storeId = bytes.substr(0, split);
    const auto token = bytes.substr(split + 1);
    const auto sequence = decodeResumeToken(token, storeId);
    if (!sequence) {
        return 0;
    }
    if (*sequence < 0 || !token.starts_with(storeId) ||
        decodeResumeToken(encodeResumeToken(storeId, *sequence), storeId) != sequence ||
        decodeResumeToken(token, std::string(storeId) + "x").has_value()) {
        std::abort();
    }
    return 0;
}
