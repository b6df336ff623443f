/*
 * Runs the provider's token lookup in a spawned task and has the caller wait on a promise both
 * sides hold, not on that task, so the wait can end while the provider is still busy. Cancelling
 * the caller's token ends the wait and also cancels the worker through its handle.
 */
#include "RPC/Transport/IDTokenRequest.h"

#include <exception>
#include <utility>

#include "AppLogic/RPCPolicy/IdentityPorts.h"
#include "Runtime/CancellationError.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"

namespace quorla::rpc {

QCoro::Task<std::string> requestIDToken(std::shared_ptr<app_logic::IDTokenProvider> provider,
                                        bool forceRefresh,
                                        runtime::CancellationToken cancellation) {
    cancellation.throwIfCancelled();
    // Only the worker settles the outcome; the first outcome wins and later ones are dropped.
    runtime::Promise<std::string> outcome;
    auto work = [provider = std::move(provider), forceRefresh,
                 outcome](runtime::CancellationToken own) -> QCoro::Task<void> {
        // A worker cancelled before its body ran still settles the promise, and the provider is
        // never asked.
        if (own.isCancelled()) {
            outcome.fail(std::make_exception_ptr(runtime::CancellationError()));
            co_return;
        }
        try {
            auto pending = provider->idToken(forceRefresh);
            outcome.resolve(co_await std::move(pending));
        } catch (...) {
            outcome.fail(std::current_exception());
        }
    };
    const auto worker = runtime::spawn(std::move(work));
    const auto stopWorker = cancellation.onCancel([worker] { worker.cancel(); });
    auto waiting = outcome.wait(cancellation);
    co_return co_await std::move(waiting);
}

}  // namespace quorla::rpc
