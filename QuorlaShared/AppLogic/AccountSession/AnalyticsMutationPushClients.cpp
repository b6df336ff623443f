/*
 * Wraps a mutation push client so that each push updates the account's sync diagnostics and sends
 * one analytics event. The client's push method copies its collaborators into a coroutine, which
 * runs the inner push, holds back any exception, records the outcome and then returns the results
 * or rethrows. A cancelled push is neither recorded nor reported. The explicit instantiations at
 * the end provide the task and list versions.
 */
#include "AppLogic/AccountSession/AnalyticsMutationPushClients.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "AppLogic/Push/PushErrorCodes.h"

namespace quorla::app_logic {
namespace {

// The decorator's collaborators, copied into the push's frame so that a client released while
// its push runs stays safe.
template <class Interface>
struct MeasuredPushParts {
    std::shared_ptr<Interface> client;
    std::shared_ptr<ScopedProductAnalyticsReporting> analytics;
    std::shared_ptr<AccountSyncAnalytics> metrics;
    // Travels with the report, so the event goes out under the scope this client was built with.
    std::shared_ptr<ProductAnalyticsEventScope> scope;
};

// Result comes first so that a caller can name it alone and let the other two types be deduced.
template <class Result, class Interface, class Entry>
QCoro::Task<std::vector<Result>> measuredPush(MeasuredPushParts<Interface> parts,
                                              std::vector<Entry> entries,
                                              runtime::CallContext context) {
    // Throws outside the try block, so a push cancelled before it starts leaves no trace in the
    // analytics.
    context.cancellation.throwIfCancelled();
    // Must precede the move of the entries. It counts what was sent, not what was accepted: a
    // failed push of 3 entries reports 3.
    const auto count = static_cast<std::int64_t>(entries.size());
    std::vector<Result> results;
    // Recording waits until after the try block: a catch handler cannot await, and the error is
    // rethrown as the same object.
    std::exception_ptr failure;
    try {
        // The context is passed without a move because its cancellation is checked again after the
        // await.
        auto pushing = parts.client->push(std::move(entries), context);
        results = co_await std::move(pushing);
    } catch (...) {
        failure = std::current_exception();
    }
    // Cancellation during the push suppresses only the recording; the results or the exception
    // still reach the caller.
    if (!context.cancellation.isCancelled()) {
        if (failure) {
            // Stores one fixed code whatever was thrown; the exception itself carries the detail
            // to the caller.
            parts.metrics->recordFailure(kPushFailed);
        } else {
            parts.metrics->recordSuccess();
        }
        parts.analytics->report({ProductEvent::SyncCompleted{
                                    .direction = ProductSyncDirection::push,
                                    .itemCount = count,
                                    .result = failure ? ProductOperationResult::failed
                                                      : ProductOperationResult::succeeded,
                                }},
                                parts.scope);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return results;
}

}  // namespace

template <class Interface, class Entry, class Result>
AnalyticsMutationPushClient<Interface, Entry, Result>::AnalyticsMutationPushClient(
    std::shared_ptr<Interface> client, std::shared_ptr<ScopedProductAnalyticsReporting> analytics,
    std::shared_ptr<AccountSyncAnalytics> metrics,
    std::shared_ptr<ProductAnalyticsEventScope> scope)
    : client_(std::move(client)),
      analytics_(std::move(analytics)),
      metrics_(std::move(metrics)),
      scope_(std::move(scope)) {}

template <class Interface, class Entry, class Result>
QCoro::Task<std::vector<Result>> AnalyticsMutationPushClient<Interface, Entry, Result>::push(
    std::vector<Entry> entries, runtime::CallContext context) {
    // This method is not a coroutine itself: the members are copied during the call, so the
    // running task never reads them through this object.
    return measuredPush<Result>(
        MeasuredPushParts<Interface>{
            .client = client_, .analytics = analytics_, .metrics = metrics_, .scope = scope_},
        std::move(entries), std::move(context));
}

// The template bodies live in this source file, so another interface needs its own instantiation
// here or it will not link.
template class AnalyticsMutationPushClient<TaskMutationPushClient, sync::InFlightTaskOutboxEntry,
                                           sync::TaskMutationResult>;
template class AnalyticsMutationPushClient<ListMutationPushClient, sync::InFlightListOutboxEntry,
                                           sync::ListMutationResult>;

}  // namespace quorla::app_logic
