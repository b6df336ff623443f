// The error of a request that did not get an answer from the server.
#pragma once

#include <exception>

namespace quorla::rpc {

// A URL-loading failure. Every case but `cancelled` means the network let the call down, though
// with `answerTimedOut` the server was reached: the server calls do not read that one as offline
// (RPCErrorClassification).
class NetworkError : public std::exception {
public:
    enum class Code {
        // The request was stopped on purpose; it plays the platform's cancellation code -999.
        cancelled,
        // No connection made, or the request not yet all sent, when the time ran out.
        timedOut,
        // The server took the whole request and had not answered when the time ran out: it is
        // reachable, only slow.
        answerTimedOut,
        cannotConnectToHost,
        cannotFindHost,
        networkConnectionLost,
        secureConnectionFailed,
        other,
    };

    explicit NetworkError(Code code) : code_(code) {}

    [[nodiscard]] Code code() const noexcept { return code_; }

    // True for every case but `cancelled`.
    [[nodiscard]] bool isNetworkFailure() const noexcept { return code_ != Code::cancelled; }

    [[nodiscard]] const char* what() const noexcept override;

private:
    Code code_;
};

}  // namespace quorla::rpc
