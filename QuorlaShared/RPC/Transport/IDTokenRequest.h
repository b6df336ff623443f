// Obtaining the signed-in user's ID token for one server call, so that the caller can stop
// waiting for a provider that takes long.
#pragma once

#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "Runtime/Cancellation.h"

namespace quorla::app_logic {
class IDTokenProvider;
}

namespace quorla::rpc {

// Asks `provider` once, from a task of its own, with `forceRefresh` as given, and gives its token
// (possibly empty) or rethrows its error. When `cancellation` fires first, the wait ends at once
// with runtime::CancellationError, the provider's task is cancelled and its outcome dropped; a
// caller already cancelled throws without the provider being asked.
[[nodiscard]] QCoro::Task<std::string> requestIDToken(
    std::shared_ptr<app_logic::IDTokenProvider> provider, bool forceRefresh,
    runtime::CancellationToken cancellation);

}  // namespace quorla::rpc
