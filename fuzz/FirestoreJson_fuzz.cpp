// Document JSON text from the cloud: any bytes either fail to read or read as a value that is
// written and read back unchanged, with the hash of an equal value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "FirestoreContract/FirestoreJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::firestore;
    const auto value =
        firestoreValueFromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) {
        return 0;
    }
    const auto written = jsonString(*value);
    if (!written) {
        std::abort();
    }
    const auto reread = firestoreValueFromJson(*written);
    if (!reread || *reread != *value ||
        std::hash<FirestoreValue>{}(*reread) != std::hash<FirestoreValue>{}(*value)) {
        std::abort();
    }
    const auto rewritten = jsonString(*reread);
    if (!rewritten || *rewritten != *written) {
        std::abort();
    }
    return 0;
}
