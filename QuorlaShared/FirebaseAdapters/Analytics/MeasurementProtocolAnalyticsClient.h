// Our analytics library: product events sent to the analytics service's public measurement
// protocol, since no client library of the service exists for Linux.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "AppLogic/Analytics/ProductAnalyticsDelivery.h"
#include "FirebaseAdapters/Config/CloudConfig.h"
#include "RPC/Protocol/HttpExchange.h"
#include "Runtime/TaskHandle.h"

namespace quorla::firebase_adapters {

// Each logged event is one POST of {"client_id", "user_id" while set, "user_properties" while any
// is set, "events": [{"name", "params"}]} to "<analytics endpoint>/mp/collect?measurement_id=..
// &api_secret=..", taken with the identity of the moment it was logged. Posts go one at a time in
// logging order, each abandoned after 30 s on the HTTP client's clock; a failure drops the event,
// nothing is retried or reported. Without "analytics" in the configuration nothing is ever sent.
// Held by a shared_ptr; main thread, except setUserProperty.
class MeasurementProtocolAnalyticsClient
    : public std::enable_shared_from_this<MeasurementProtocolAnalyticsClient> {
public:
    static constexpr double kPostTimeoutSeconds = 30;
    static constexpr char kProductionEndpoint[] = "https://www.google-analytics.com";

    // `clientId` names this installation to the service (the composition root keeps a random one).
    MeasurementProtocolAnalyticsClient(const CloudConfig& config, std::string clientId,
                                       rpc::RPCHttpClient http);
    ~MeasurementProtocolAnalyticsClient();
    MeasurementProtocolAnalyticsClient(const MeasurementProtocolAnalyticsClient&) = delete;
    MeasurementProtocolAnalyticsClient& operator=(const MeasurementProtocolAnalyticsClient&) =
        delete;

    // Queues the event for sending; dropped while collection is off.
    void logEvent(const std::string& name,
                  const std::map<std::string, app_logic::ProductAnalyticsValue>& parameters);
    // On by default. Switching off also drops the events not yet sent.
    void setAnalyticsCollectionEnabled(bool enabled);
    void setUserId(std::optional<std::string> userId);
    // Any thread.
    void setUserProperty(std::optional<std::string> value, const std::string& name);

private:
    void startSending();

    std::optional<std::string> collectUrl_;
    std::string clientId_;
    rpc::RPCHttpClient http_;
    bool collectionEnabled_ = true;
    std::optional<std::string> userId_;
    std::mutex userPropertiesMutex_;
    std::map<std::string, std::string> userProperties_;
    std::deque<std::string> pendingBodies_;
    std::optional<runtime::TaskHandle<>> sender_;
};

}  // namespace quorla::firebase_adapters
