// The push clients of the account's push workers, measuring every push for the account's sync
// analytics and its product events.
#pragma once

#include <memory>
#include <vector>

#include "AppLogic/AccountSession/AccountSyncAnalytics.h"
#include "AppLogic/Analytics/ScopedProductAnalyticsReporting.h"
#include "AppLogic/Push/MutationPushClients.h"

namespace quorla::app_logic {

// Pushes the batch through `client` and hands back its results or rethrows its error, the same
// exception object. A context cancelled before the push throws runtime::CancellationError without
// pushing; one cancelled by the time the push ends records nothing. Otherwise a success records a
// success and a failure "PUSH_FAILED" (an undecodable answer included), each then reported as a
// push of the batch's entry count through `analytics` in the account's `scope`. Main thread only.
template <class Interface, class Entry, class Result>
class AnalyticsMutationPushClient final : public Interface {
public:
    AnalyticsMutationPushClient(std::shared_ptr<Interface> client,
                                std::shared_ptr<ScopedProductAnalyticsReporting> analytics,
                                std::shared_ptr<AccountSyncAnalytics> metrics,
                                std::shared_ptr<ProductAnalyticsEventScope> scope);

    QCoro::Task<std::vector<Result>> push(std::vector<Entry> entries,
                                          runtime::CallContext context) override;

private:
    std::shared_ptr<Interface> client_;
    std::shared_ptr<ScopedProductAnalyticsReporting> analytics_;
    std::shared_ptr<AccountSyncAnalytics> metrics_;
    std::shared_ptr<ProductAnalyticsEventScope> scope_;
};

using AnalyticsTaskPushClient =
    AnalyticsMutationPushClient<TaskMutationPushClient, sync::InFlightTaskOutboxEntry,
                                sync::TaskMutationResult>;
using AnalyticsListPushClient =
    AnalyticsMutationPushClient<ListMutationPushClient, sync::InFlightListOutboxEntry,
                                sync::ListMutationResult>;

extern template class AnalyticsMutationPushClient<
    TaskMutationPushClient, sync::InFlightTaskOutboxEntry, sync::TaskMutationResult>;
extern template class AnalyticsMutationPushClient<
    ListMutationPushClient, sync::InFlightListOutboxEntry, sync::ListMutationResult>;

}  // namespace quorla::app_logic
