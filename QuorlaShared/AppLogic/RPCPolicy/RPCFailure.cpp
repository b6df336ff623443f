/*
 * Sorts a failed call into one reason by testing the network flag, then the status code, then the
 * details, with the first match deciding. The reason is kept in the object and later selects the
 * fixed text that what() returns.
 */
#include "AppLogic/RPCPolicy/RPCFailure.h"

#include <utility>

#include "RPCContract/ErrorDetails.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::app_logic {

RPCFailure::RPCFailure(Reason reason) : reason_(std::move(reason)) {}

RPCFailure RPCFailure::classify(std::optional<RPCStatusCode> statusCode,
                                const std::vector<taskapp::v1::TaskAppErrorDetail>& details,
                                std::exception_ptr underlying, bool isNetworkFailure) {
    // Tested first, so a status code, details or underlying error that came with a network failure
    // are dropped.
    if (isNetworkFailure) {
        return RPCFailure(Offline{});
    }
    if (statusCode == RPCStatusCode::invalidArgument) {
        if (details.empty()) {
            return RPCFailure(InvalidRequest{});
        }
        return RPCFailure(InvalidRequest{
            std::make_shared<const taskapp::v1::TaskAppErrorDetail>(details.front())});
    }
    if (statusCode == RPCStatusCode::permissionDenied ||
        statusCode == RPCStatusCode::unauthenticated) {
        return RPCFailure(AuthenticationRejected{statusCode});
    }
    // Without a usable update requirement this case falls through to ServiceUnavailable, which
    // keeps the code and the details.
    if (statusCode == RPCStatusCode::failedPrecondition) {
        if (auto requirement =
                rpc_contract::clientUpdateRequirement("failed_precondition", details)) {
            return RPCFailure(
                ClientUpdateRequired{std::move(requirement->minimumSupportedAppVersion),
                                     std::move(requirement->storeURL)});
        }
    }
    // A missing status code equals none of the codes above and ends here too. An empty list still
    // gives a non-null pointer, to an empty vector.
    return RPCFailure(ServiceUnavailable{
        .underlying = std::move(underlying),
        .statusCode = statusCode,
        .details = std::make_shared<const std::vector<taskapp::v1::TaskAppErrorDetail>>(details)});
}

// The texts are string literals, so the pointer outlives the failure. Describe has no catch-all
// overload, so a new alternative in Reason does not compile until it gets a text.
const char* RPCFailure::what() const noexcept {
    struct Describe {
        const char* operator()(const AuthenticationRejected&) const {
            return "server call failed: authentication rejected";
        }
        const char* operator()(const InvalidRequest&) const {
            return "server call failed: invalid request";
        }
        const char* operator()(const ClientUpdateRequired&) const {
            return "server call failed: client update required";
        }
        const char* operator()(const ServiceUnavailable&) const {
            return "server call failed: service unavailable";
        }
        const char* operator()(const Offline&) const { return "server call failed: offline"; }
    };
    return std::visit(Describe{}, reason_);
}

}  // namespace quorla::app_logic
