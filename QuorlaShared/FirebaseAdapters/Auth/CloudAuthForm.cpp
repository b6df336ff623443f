/*
 * Builds the request body of the identity calls by joining name and value pairs, escaping the
 * values alone.
 */
#include "FirebaseAdapters/Auth/CloudAuthForm.h"

#include "RPCContract/Common/UrlPartText.h"

namespace quorla::firebase_adapters {

std::string formValue(std::string_view value) {
    return rpc_contract::percentEncoded(value, "-._~");
}

std::string formEncoded(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string encoded;
    for (const auto& [name, value] : fields) {
        // After the first field `encoded` holds at least "=", so the separator goes only between
        // fields.
        if (!encoded.empty()) {
            encoded += '&';
        }
        encoded += name;
        encoded += '=';
        encoded += formValue(value);
    }
    return encoded;
}

}  // namespace quorla::firebase_adapters
