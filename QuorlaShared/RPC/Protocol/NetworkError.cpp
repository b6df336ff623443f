/*
 * Gives each network error code a fixed English text in static storage, so `what()` allocates
 * nothing and its pointer outlives the error.
 */
#include "RPC/Protocol/NetworkError.h"

namespace quorla::rpc {

const char* NetworkError::what() const noexcept {
    // Without a `default` the compiler can warn about a new code; `other` leaves the switch for
    // the general text.
    switch (code_) {
        case Code::cancelled:
            return "request cancelled";
        case Code::timedOut:
            return "request timed out";
        case Code::answerTimedOut:
            return "the server did not answer in time";
        case Code::cannotConnectToHost:
            return "cannot connect to host";
        case Code::cannotFindHost:
            return "cannot find host";
        case Code::networkConnectionLost:
            return "network connection lost";
        case Code::secureConnectionFailed:
            return "secure connection failed";
        case Code::other:
            break;
    }
    return "network request failed";
}

}  // namespace quorla::rpc
