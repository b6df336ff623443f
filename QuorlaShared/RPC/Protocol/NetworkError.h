// The error of a request that did not get an answer from the server.
#pragma once

#include <exception>

namespace quorla::rpc {

// A URL-loading failure. Every case but `cancelled` means the network let the call down.
class NetworkError : public std::exception {
public:
    enum class Code {
        // The request was stopped on purpose; it plays the platform's cancellation code -999.
        cancelled,
        timedOut,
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
