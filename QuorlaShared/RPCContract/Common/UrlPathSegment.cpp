/*
 * Encoding cannot rescue "." or "..", since the dot is in the kept set, so they are refused first.
 */
#include "RPCContract/Common/UrlPathSegment.h"

#include "RPCContract/Common/UrlPartText.h"

namespace quorla::rpc_contract {

std::optional<std::string> urlPathSegment(std::string_view text) {
    if (text.empty() || text == "." || text == "..") {
        return std::nullopt;
    }
    return percentEncoded(text, "-_.!~*'()");
}

}  // namespace quorla::rpc_contract
