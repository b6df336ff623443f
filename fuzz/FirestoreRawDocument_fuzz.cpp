// The tagged document text kept in the account database: any bytes either fail to decode or
// decode to a body whose text decodes again and is then written identically. (A map shaped like
// a timestamp is written as one, so only the second reading must equal the first.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "FirestoreContract/FirestoreRawDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorla::firestore;
    const auto body =
        decodeFirestoreRawDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!body) {
        return 0;
    }
    const auto text = encodeFirestoreRawDocument(*body);
    if (!text) {
        std::abort();
    }
    const auto again = decodeFirestoreRawDocument(*text);
    if (!again) {
        std::abort();
    }
    const auto textAgain = encodeFirestoreRawDocument(*again);
    if (!textAgain || *textAgain != *text) {
        std::abort();
    }
    const auto third = decodeFirestoreRawDocument(*textAgain);
    if (!third || *third != *again ||
        std::hash<FirestoreMap>{}(*third) != std::hash<FirestoreMap>{}(*again)) {
        std::abort();
    }
    return 0;
}
