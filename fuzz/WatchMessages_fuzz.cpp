// Watch messages: whatever a watch sends that reads is written back in the exact text and reads
// back equal; what does not read fails with the JSON reader's error and nothing else.
//
// Input: a byte choosing the reader (snapshot, mutation, receipt, result, completion, by the byte
// modulo 5), then the message's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "AppLogic/Watch/WatchJsonText.h"
#include "AppLogic/Watch/WatchTaskCompletion.h"
#include "AppLogic/Watch/WatchTaskMutation.h"
#include "AppLogic/Watch/WatchTaskMutationReceipt.h"
#include "AppLogic/Watch/WatchTaskSnapshotCoding.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

template <class Decode, class Encode>
void roundTrip(std::string_view bytes, Decode decode, Encode encode) {
    try {
        const auto value = decode(bytes);
        std::string written;
        try {
            written = encode(value);
        } catch (const WatchMessageEncodingError&) {
            // A number beyond the double range reads as infinite and cannot be written back.
            return;
        }
        require(decode(written) == value);
        require(encode(decode(written)) == written);
    } catch (const nlohmann::json::exception&) {
    }
}

}  // namespace
}  // namespace quorla::app_logic

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::app_logic;
    if (size == 0) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            roundTrip(bytes, decodeWatchTaskSnapshot, encodeWatchTaskSnapshot);
            break;
        case 1:
            roundTrip(bytes, decodeWatchTaskMutation, encodeWatchTaskMutation);
            break;
        case 2:
            roundTrip(bytes, decodeWatchTaskMutationReceipt, encodeWatchTaskMutationReceipt);
            break;
        case 3:
            roundTrip(bytes, decodeWatchTaskMutationResult, encodeWatchTaskMutationResult);
            break;
        default:
            roundTrip(bytes, decodeWatchTaskCompletion, encodeWatchTaskCompletion);
            break;
    }
    return 0;
}
