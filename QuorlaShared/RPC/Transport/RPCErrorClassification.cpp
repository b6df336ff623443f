/*
 * Sorts errors by rethrowing the exception_ptr and catching by type, since the pointer itself does
 * not show what it holds. errorNotice builds on rpcFailure, which in turn uses the network check
 * and the details extraction. Pointers passed in must not be null, because std::rethrow_exception
 * requires an exception.
 */
#include "RPC/Transport/RPCErrorClassification.h"

#include "RPC/Protocol/NetworkError.h"
#include "RPC/Protocol/RPCClientError.h"
#include "RPCContract/ErrorDetails.h"
#include "taskapp/v1/common.pb.h"

namespace quorla::rpc {

using app_logic::RPCFailure;

app_logic::RPCFailure rpcFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const RPCFailure& failure) {
        return failure;
    } catch (const RPCClientError& clientError) {
        // authorizationHeaders wraps provider errors this way: an RPCFailure underneath comes back
        // unchanged, while a NetworkError underneath falls through to classify with the wrapper's
        // own code.
        if (clientError.underlying) {
            try {
                std::rethrow_exception(clientError.underlying);
            } catch (const RPCFailure& failure) {
                return failure;
            } catch (...) {
            }
        }
        return RPCFailure::classify(
            app_logic::rpcStatusCode(clientError.code), taskAppErrorDetails(clientError), error,
            clientError.underlying && isNetworkFailure(clientError.underlying));
    } catch (...) {
        return RPCFailure::classify(std::nullopt, {}, error, isNetworkFailure(error));
    }
}

app_logic::RPCErrorNotice errorNotice(const std::exception_ptr& error) {
    std::vector<taskapp::v1::TaskAppErrorDetail> details;
    try {
        std::rethrow_exception(error);
    } catch (const RPCClientError& clientError) {
        details = taskAppErrorDetails(clientError);
    } catch (...) {
    }
    // allFailures is fixed here because offerNotice applies the call's own policy later; the
    // dereference relies on a notice being selected for every failure.
    return *app_logic::RPCNoticeSelection::failureNotice(
        rpcFailure(error), details, runtime::RPCErrorNotificationPolicy::allFailures);
}

bool isNetworkFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const RPCClientError& clientError) {
        // A client error around a NetworkError takes two passes; one with nothing underneath is
        // false at once.
        return clientError.underlying && isNetworkFailure(clientError.underlying);
    } catch (const NetworkError& networkError) {
        // A server that took the request and answered late is slow, not out of reach.
        return networkError.isNetworkFailure() &&
               networkError.code() != NetworkError::Code::answerTimedOut;
    } catch (...) {
        return false;
    }
}

std::vector<taskapp::v1::TaskAppErrorDetail> taskAppErrorDetails(const RPCClientError& error) {
    return rpc_contract::extractTaskAppErrorDetails(error.details);
}

}  // namespace quorla::rpc
