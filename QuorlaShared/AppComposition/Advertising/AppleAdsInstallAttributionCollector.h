// Collects the installation's ad attribution once: the platform's token is sent to the
// ad-attribution endpoint, on at most five launches, and the answer is kept in the storage.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppComposition/Advertising/AppleAdsInstallAttributionStorage.h"

namespace quorla::app_composition {

// The request the collector sends, its path taken under the endpoint's origin by whoever posts it.
struct AppleAdsInstallAttributionRequest {
    std::string path;
    // Sent in order.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The whole exchange is abandoned this long after it starts.
    double timeoutSeconds = 0;

    bool operator==(const AppleAdsInstallAttributionRequest&) const = default;
};

struct AppleAdsInstallAttributionResponse {
    int statusCode = 0;
    std::string body;

    bool operator==(const AppleAdsInstallAttributionResponse&) const = default;
};

// Main thread only. The storage and the three operations are kept by copy in a running
// collection, so the collector may go while one runs.
class AppleAdsInstallAttributionCollector {
public:
    // The installation's attribution token; throws AppleAdsInstallAttributionTokenError where the
    // platform has no ad-attribution service, or any other error when it cannot be had now.
    using Token = std::function<QCoro::Task<std::string>()>;
    // Sends the request and answers whatever status came back; throws when no answer came.
    using Post = std::function<QCoro::Task<AppleAdsInstallAttributionResponse>(
        AppleAdsInstallAttributionRequest)>;
    // Pauses for the given number of seconds.
    using Wait = std::function<QCoro::Task<void>(double)>;

    static constexpr std::int64_t kMaxLaunchAttempts = 5;
    static constexpr int kMaxRetries = 3;
    static constexpr double kRetryDelaySeconds = 5.0;
    static constexpr double kTimeoutSeconds = 60;

    AppleAdsInstallAttributionCollector(std::shared_ptr<AppleAdsInstallAttributionStorage> storage,
                                        Token token, Post post, Wait wait);

    // Does its work at most once per collector, and not at all once the record says "attempted"
    // (or does not read). Counts the launch, then asks for the token and posts it: 200 with a
    // payload that decodes, 400, or the token error end the collection for good (with the
    // attribution of a 200); a 404 is asked again after a pause, up to three times. Any other
    // outcome fails this launch; the fifth failed launch ends the collection too. Never throws.
    QCoro::Task<void> collect();

private:
    // One launch's collection, from counting it to the record's last write.
    static QCoro::Task<void> collectLaunch(
        std::shared_ptr<AppleAdsInstallAttributionStorage> storage, Token token, Post post,
        Wait wait);
    // Ends the collection when this was the last launch allowed; else leaves the record.
    static void failLaunch(AppleAdsInstallAttributionStorage& storage);

    std::shared_ptr<AppleAdsInstallAttributionStorage> storage_;
    Token token_;
    Post post_;
    Wait wait_;
    bool started_ = false;
};

}  // namespace quorla::app_composition
