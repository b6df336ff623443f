/*
 * Folds the values of a repeated header field into one line, keeping their order: {"a", "b"} gives
 * "a, b".
 */
#include "RPC/Protocol/RPCHeaders.h"

namespace quorla::rpc {

std::string joinedHeaderValues(const std::vector<std::string>& values) {
    std::string joined;
    for (const auto& value : values) {
        joined += joined.empty() ? value : ", " + value;
    }
    return joined;
}

}  // namespace quorla::rpc
