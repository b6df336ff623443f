/*
 * Reduces a stored exception to one FirestoreSyncError by rethrowing it and letting the first
 * matching catch clause decide. A client error goes on to a switch over its status code, unless it
 * is marked as a late answer.
 */
#include "FirebaseAdapters/DocumentClient/FirestoreSyncError.h"

#include "AppLogic/RPCPolicy/RPCStatusCode.h"
#include "FirebaseAdapters/DocumentClient/CloudDocumentError.h"

namespace quorla::firebase_adapters {
namespace {

FirestoreSyncError syncErrorOfStatus(int code) {
    using app_logic::RPCStatusCode;
    // A number that rpcStatusCode does not recognise becomes unknown, which has no case of its own
    // and ends in default as syncFailed.
    switch (app_logic::rpcStatusCode(code).value_or(RPCStatusCode::unknown)) {
        case RPCStatusCode::deadlineExceeded:
        case RPCStatusCode::unavailable:
            return FirestoreSyncError::offline;
        case RPCStatusCode::permissionDenied:
        case RPCStatusCode::unauthenticated:
            return FirestoreSyncError::accessDenied;
        default:
            return FirestoreSyncError::syncFailed;
    }
}

}  // namespace

FirestoreSyncError syncError(const std::exception_ptr& error) noexcept {
    // std::rethrow_exception needs a non-null pointer, so an empty one is answered before the try.
    if (!error) {
        return FirestoreSyncError::syncFailed;
    }
    try {
        std::rethrow_exception(error);
    } catch (FirestoreSyncError classified) {
        return classified;
    } catch (const CloudDocumentError& cloudError) {
        // A server that held the connection and answered late is slow, not out of reach.
        if (cloudError.answerTimedOut) {
            return FirestoreSyncError::syncFailed;
        }
        return syncErrorOfStatus(cloudError.code);
    } catch (...) {
        return FirestoreSyncError::syncFailed;
    }
}

}  // namespace quorla::firebase_adapters
