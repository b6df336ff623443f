/*
 * Rethrows the stored error inside a try block to learn its type, and catches everything so that
 * nothing leaves the noexcept function.
 */
#include "AppLogic/RPCPolicy/RPCNoticeHandledError.h"

namespace quorla::app_logic::RPCErrorPresentation {

bool isHandled(const std::exception_ptr& error) noexcept {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const RPCNoticeHandledError& handled) {
        return handled.rpcNoticeHandled();
    } catch (...) {
        return false;
    }
}

}  // namespace quorla::app_logic::RPCErrorPresentation
