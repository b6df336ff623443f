#include "AppLogic/Account/Authentication/FederatedCredentialProviders.h"

namespace quorla::app_logic {

QCoro::Task<AcquiredAuthenticationCredential> FederatedCredentialProviders::acquireCredential(
    FederatedAuthProvider provider, runtime::CallContext context) {
    // The chosen provider is kept alive by this frame, whatever happens to the source.
    const auto chosen = provider == FederatedAuthProvider::apple ? apple : google;
    co_return co_await chosen->acquireCredential(std::move(context));
}

}  // namespace quorla::app_logic
