/*
 * Turns each product event into a finished JSON body when it is logged and posts the bodies one at
 * a time from a single coroutine. logEvent queues the body and startSending starts a sender unless
 * one is still running; the sender takes bodies from the front and ends when the queue is empty.
 * The queue, the user identifier and the collection switch have no lock, so the calls that use
 * them and the sender must share one thread. Only the user properties are guarded by a mutex.
 */
#include "FirebaseAdapters/Analytics/MeasurementProtocolAnalyticsClient.h"

#include <utility>

#include "Domain/Core/Json.h"
#include "RPCContract/Common/UrlPartText.h"

namespace quorla::firebase_adapters {
namespace {

// The service answers with an empty body; anything longer is not read.
constexpr std::size_t kMaxAnalyticsAnswerBytes = 64 * 1024;
// With letters and digits, these are the unreserved characters of RFC 3986, which need no escaping
// in a query value.
constexpr std::string_view kQueryValueMarks = "-._~";

std::string endpointBase(const std::optional<CloudEndpoint>& endpoint) {
    if (!endpoint) {
        return MeasurementProtocolAnalyticsClient::kProductionEndpoint;
    }
    // Trailing slashes go because collectUrl appends "/mp/collect": a path "/" becomes empty and
    // "/ga/" becomes "/ga", so no double slash arises.
    std::string path = endpoint->path;
    while (path.ends_with('/')) {
        path.pop_back();
    }
    return std::string(endpoint->plain ? "http" : "https") + "://" + endpoint->host + ":" +
           std::to_string(endpoint->port) + path;
}

// Without a value here logEvent returns early, which is what lets startSending dereference
// collectUrl_ unchecked.
std::optional<std::string> collectUrl(const CloudConfig& config) {
    if (!config.analytics) {
        return std::nullopt;
    }
    return endpointBase(config.endpoints.analytics) + "/mp/collect?measurement_id=" +
           rpc_contract::percentEncoded(config.analytics->measurementId, kQueryValueMarks) +
           "&api_secret=" +
           rpc_contract::percentEncoded(config.analytics->apiSecret, kQueryValueMarks);
}

nlohmann::ordered_json parameterObject(
    const std::map<std::string, app_logic::ProductAnalyticsValue>& parameters) {
    // Starting from an object makes an event without parameters send "params": {} and not null.
    auto params = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) {
        std::visit([&, &key = name](const auto& held) { params[key] = held; }, value);
    }
    return params;
}

}  // namespace

MeasurementProtocolAnalyticsClient::MeasurementProtocolAnalyticsClient(const CloudConfig& config,
                                                                       std::string clientId,
                                                                       rpc::RPCHttpClient http)
    : collectUrl_(collectUrl(config)), clientId_(std::move(clientId)), http_(http) {}

// The sender holds a weak pointer and its own copies of the URL and the HTTP client, so it needs
// nothing from this object once it is gone.
MeasurementProtocolAnalyticsClient::~MeasurementProtocolAnalyticsClient() {
    if (sender_) {
        sender_->cancel();
    }
}

void MeasurementProtocolAnalyticsClient::logEvent(
    const std::string& name,
    const std::map<std::string, app_logic::ProductAnalyticsValue>& parameters) {
    if (!collectUrl_ || !collectionEnabled_) {
        return;
    }
    nlohmann::ordered_json body = {{"client_id", clientId_}};
    if (userId_) {
        body["user_id"] = *userId_;
    }
    {
        // setUserProperty may run on another thread. The "user_properties" key comes into being
        // with the first property written, so an empty map leaves it out of the body.
        const std::lock_guard lock(userPropertiesMutex_);
        for (const auto& [property, value] : userProperties_) {
            body["user_properties"][property] = {{"value", value}};
        }
    }
    // The explicit array keeps a single event a one-element list; plain braces could be read as an
    // object or a nested list.
    body["events"] =
        nlohmann::ordered_json::array({{{"name", name}, {"params", parameterObject(parameters)}}});
    // Text that is not UTF-8 is replaced rather than refused: the event still counts.
    pendingBodies_.push_back(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    startSending();
}

void MeasurementProtocolAnalyticsClient::setAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    // Only bodies still queued are dropped. One the sender has already taken goes out, after which
    // the sender finds the queue empty and ends.
    if (!enabled) {
        pendingBodies_.clear();
    }
}

void MeasurementProtocolAnalyticsClient::setUserId(std::optional<std::string> userId) {
    userId_ = std::move(userId);
}

void MeasurementProtocolAnalyticsClient::setUserProperty(std::optional<std::string> value,
                                                         const std::string& name) {
    const std::lock_guard lock(userPropertiesMutex_);
    if (value) {
        userProperties_[name] = std::move(*value);
    } else {
        userProperties_.erase(name);
    }
}

// One sender drains the queue; it holds the client only between posts, so dropping the client
// ends it (and cancels the post in flight).
void MeasurementProtocolAnalyticsClient::startSending() {
    // A running sender looks at the queue again after each post and will find the new body; a
    // second one would break the one-at-a-time order.
    if (sender_ && !sender_->isFinished()) {
        return;
    }
    // If no shared_ptr owned the client, weak_from_this would be empty and the sender would end
    // without posting.
    sender_ = runtime::spawn([weak = weak_from_this(), url = *collectUrl_,
                              http = http_](runtime::CancellationToken token) -> QCoro::Task<void> {
        while (true) {
            std::string body;
            {
                // The strong reference must end with this block. Held across the await, it would
                // keep the client alive until the post finished, and the destructor could not
                // cancel that post.
                const auto self = weak.lock();
                if (!self || self->pendingBodies_.empty()) {
                    co_return;
                }
                // The body leaves the queue before it is posted, so a failed post is not repeated.
                body = std::move(self->pendingBodies_.front());
                self->pendingBodies_.pop_front();
            }
            rpc::HttpPost post{.url = url,
                               .headers = {{"content-type", {"application/json"}}},
                               .body = std::move(body),
                               .timeoutSeconds = kPostTimeoutSeconds,
                               .maxAnswerBytes = kMaxAnalyticsAnswerBytes};
            // The answer does not matter: a refused or failed event is dropped.
            static_cast<void>(co_await rpc::postOverHttp(http, std::move(post), token));
            if (token.isCancelled()) {
                co_return;
            }
        }
    });
}

}  // namespace quorla::firebase_adapters
