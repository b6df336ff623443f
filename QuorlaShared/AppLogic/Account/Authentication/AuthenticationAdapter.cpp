#include "AppLogic/Account/Authentication/AuthenticationAdapter.h"

#include "AppLogic/Account/Authentication/AuthAdapterError.h"

namespace quorla::app_logic {

QCoro::Task<std::string> AuthenticationAdapter::idToken(std::string /*forUser*/,
                                                        bool /*forceRefresh*/,
                                                        runtime::CallContext /*context*/) {
    throw AuthAdapterError(AuthAdapterError::Configuration{});
    co_return std::string{};  // makes this a coroutine, so the error reaches the awaiter
}

}  // namespace quorla::app_logic
