// The application's one analytics store, built over a new environment, and its hand-off to the
// stores that report events.
#pragma once

#include <memory>

#include "FirebaseAdapters/Config/CloudConfig.h"
#include "RPC/Protocol/HttpExchange.h"

namespace quorla::app_composition {
class ProductAnalyticsStore;
}

namespace quorla::app_logic {
class ProductAnalyticsSinkPort;
}

namespace quorla::app {

class AppEnvironment;

// The engine over the consent kept in the environment's secure store, the live context, the
// desktop locale's region and `sink`, with no install attribution. The context reads the
// environment each time it is asked and holds it weakly: the environment holds the store through
// its settings, and a context asked once the environment is gone throws. Throws when the
// environment has no secure store.
[[nodiscard]] std::shared_ptr<app_composition::ProductAnalyticsStore> makeLaunchAnalytics(
    const std::shared_ptr<AppEnvironment>& environment,
    std::shared_ptr<app_logic::ProductAnalyticsSinkPort> sink);

// The events' way to the analytics service: its measurement protocol as `config` names it, the
// environment's installation identifier as the client. Throws what the metadata throws.
[[nodiscard]] std::shared_ptr<app_logic::ProductAnalyticsSinkPort> makeLaunchAnalyticsSink(
    const firebase_adapters::CloudConfig& config, const AppEnvironment& environment,
    rpc::RPCHttpClient http);

// Makes `analytics` the relay's target and the reporter of the account link, task list and
// account data stores, and the consent the data settings show and change.
void connectLaunchAnalytics(
    AppEnvironment& environment,
    const std::shared_ptr<app_composition::ProductAnalyticsStore>& analytics);

}  // namespace quorla::app
