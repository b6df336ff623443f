// An HTTP answer as a server client receives it.
#pragma once

#include <string>

#include "RPC/Protocol/RPCHeaders.h"

namespace quorla::rpc {

// Header names in lower case, values in arrival order.
struct HttpAnswer {
    int httpStatus = 0;
    RPCHeaders headers;
    std::string body;
    // The body passed the request's limit, announced or as it arrived, and was dropped unread:
    // `body` is empty.
    bool bodyTooLarge = false;
};

}  // namespace quorla::rpc
