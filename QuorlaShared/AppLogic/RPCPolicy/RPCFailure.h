// The one error a failed server call ends with, classified by what the caller can do about it.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"
#include "AppLogic/RPCPolicy/RPCStatusCode.h"

// Generated messages stay out of this widely included header: who reads a detail includes
// "taskapp/v1/common.pb.h".
namespace taskapp::v1 {
class TaskAppErrorDetail;
}  // namespace taskapp::v1

namespace quorla::app_logic {

// A classified failure of a server call. The call layer has always decided on its notice before
// throwing it, so rpcNoticeHandled() is true.
class RPCFailure final : public RPCNoticeHandledError {
public:
    // The server refused the caller's identity; no code when the ID token was empty.
    struct AuthenticationRejected {
        std::optional<RPCStatusCode> statusCode;
    };
    // The server refused the request as malformed, with the answer's first detail when it had one
    // (null otherwise).
    struct InvalidRequest {
        std::shared_ptr<const taskapp::v1::TaskAppErrorDetail> detail;
    };
    // The server serves this version no more; both texts are non-empty.
    struct ClientUpdateRequired {
        std::string minimumSupportedAppVersion;
        std::string storeURL;
    };
    // Every other failure of the server or the transport, with the original error and the
    // answer's details in order (null stands for none).
    struct ServiceUnavailable {
        std::exception_ptr underlying;
        std::optional<RPCStatusCode> statusCode;
        std::shared_ptr<const std::vector<taskapp::v1::TaskAppErrorDetail>> details;
    };
    // The request did not reach the server because of the network.
    struct Offline {};

    using Reason = std::variant<AuthenticationRejected, InvalidRequest, ClientUpdateRequired,
                                ServiceUnavailable, Offline>;

    explicit RPCFailure(Reason reason);

    // The failure of a call that ended with `statusCode` (none when the server gave none) and the
    // unpacked `details`; the first matching rule decides: a network failure is offline whatever
    // the code; invalid argument is an invalid request with the first detail; permission denied
    // and unauthenticated are an authentication rejection; failed precondition with a detail of
    // reason CLIENT_UPDATE_REQUIRED whose version and store link are both non-empty (the first
    // such) requires a client update; everything else is the service being unavailable.
    [[nodiscard]] static RPCFailure classify(
        std::optional<RPCStatusCode> statusCode,
        const std::vector<taskapp::v1::TaskAppErrorDetail>& details, std::exception_ptr underlying,
        bool isNetworkFailure);

    [[nodiscard]] const Reason& reason() const noexcept { return reason_; }

    [[nodiscard]] bool rpcNoticeHandled() const noexcept override { return true; }
    [[nodiscard]] const char* what() const noexcept override;

private:
    Reason reason_;
};

}  // namespace quorla::app_logic
