/*
 * Supplies the error's text and a token operation that fails with it.
 */
#include "AppComposition/Advertising/AppleAdsInstallAttributionTokenError.h"

namespace quorla::app_composition {

const char* AppleAdsInstallAttributionTokenError::what() const noexcept {
    return "platformNotSupported";
}

QCoro::Task<std::string> unsupportedInstallAttributionToken() {
    throw AppleAdsInstallAttributionTokenError(
        AppleAdsInstallAttributionTokenError::platformNotSupported);
    // Never reached, but it makes this a coroutine, so the error reaches the caller when the task
    // is awaited, not at the call.
    co_return {};
}

}  // namespace quorla::app_composition
