/*
 * Runs one launch's attempt to exchange the platform's token for an install attribution and
 * records how it ended. collect() lets one attempt through per collector, collectLaunch() counts
 * it in the storage, and attributionExchange() asks for the token and posts it. The exchange
 * reports each outcome as a LaunchEnd instead of throwing. A final answer closes the record; a
 * failure leaves it open for the next launch until the launch limit is reached.
 */
#include "AppComposition/Advertising/AppleAdsInstallAttributionCollector.h"

#include <exception>
#include <optional>

#include "AppComposition/Advertising/AppleAdsInstallAttributionTokenError.h"
#include "AppLogic/Advertising/AppleAdsInstallAttributionLogic.h"

namespace quorla::app_composition {
namespace {

// How a launch's exchange ended: with a final answer (and the attribution it gave), or failed.
struct LaunchEnd {
    // True closes the record for good, even without an attribution; false leaves the decision to
    // the launch count.
    bool finalAnswer = false;
    std::optional<app_logic::ProductInstallAttribution> attribution{};
};

// An error thrown by the token, the post or the wait.
LaunchEnd launchEndAfterThrown(const std::exception_ptr& error) {
    // Rethrown to sort it by type: a platform without the service will not gain it by the next
    // launch, while other errors may pass.
    try {
        std::rethrow_exception(error);
    } catch (const AppleAdsInstallAttributionTokenError&) {
        return {.finalAnswer = true};
    } catch (...) {
        return {.finalAnswer = false};
    }
}

// The references point into collectLaunch()'s own parameters, which live until this task has been
// awaited.
QCoro::Task<LaunchEnd> attributionExchange(const AppleAdsInstallAttributionCollector::Token& token,
                                           const AppleAdsInstallAttributionCollector::Post& post,
                                           const AppleAdsInstallAttributionCollector::Wait& wait) {
    using Collector = AppleAdsInstallAttributionCollector;
    std::string tokenText;
    try {
        auto asking = token();
        tokenText = co_await std::move(asking);
    } catch (...) {
        co_return launchEndAfterThrown(std::current_exception());
    }
    // One token serves every retry; post takes the request by value, so each round sends a full
    // copy.
    const AppleAdsInstallAttributionRequest request{
        .path = "/api/v1/",
        .headers = {{"Content-Type", "text/plain"}},
        .body = std::move(tokenText),
        .timeoutSeconds = Collector::kTimeoutSeconds,
    };
    // The count rises after a pause, so 404s at retries 0, 1 and 2 are asked again and one at 3
    // ends the launch: at most four posts and three pauses of 5 seconds.
    for (int retries = 0;; ++retries) {
        AppleAdsInstallAttributionResponse response;
        try {
            auto posting = post(request);
            response = co_await std::move(posting);
        } catch (...) {
            co_return launchEndAfterThrown(std::current_exception());
        }
        switch (response.statusCode) {
            case 200: {
                const auto payload =
                    app_logic::AppleAdsInstallAttributionLogic::decodePayload(response.body);
                // A 200 whose payload does not decode counts as a failed launch, so a later launch
                // may ask again.
                if (!payload) {
                    co_return LaunchEnd{.finalAnswer = false};
                }
                co_return LaunchEnd{
                    .finalAnswer = true,
                    .attribution =
                        app_logic::AppleAdsInstallAttributionLogic::installAttribution(*payload)};
            }
            case 400:
                co_return LaunchEnd{.finalAnswer = true};
            case 404:
                if (retries == Collector::kMaxRetries) {
                    co_return LaunchEnd{.finalAnswer = false};
                }
                break;
            default:
                co_return LaunchEnd{.finalAnswer = false};
        }
        try {
            auto pausing = wait(Collector::kRetryDelaySeconds);
            co_await std::move(pausing);
        } catch (...) {
            co_return launchEndAfterThrown(std::current_exception());
        }
    }
}

}  // namespace

AppleAdsInstallAttributionCollector::AppleAdsInstallAttributionCollector(
    std::shared_ptr<AppleAdsInstallAttributionStorage> storage, Token token, Post post, Wait wait)
    : storage_(std::move(storage)),
      token_(std::move(token)),
      post_(std::move(post)),
      wait_(std::move(wait)) {}

QCoro::Task<void> AppleAdsInstallAttributionCollector::collect() {
    if (started_ || storage_->readAttempted() || storage_->holdsUnreadableRecord()) {
        co_return;
    }
    // Before the first suspension, so a second call never starts a parallel collection.
    started_ = true;
    auto collecting = collectLaunch(storage_, token_, post_, wait_);
    co_await std::move(collecting);
}

QCoro::Task<void> AppleAdsInstallAttributionCollector::collectLaunch(
    std::shared_ptr<AppleAdsInstallAttributionStorage> storage, Token token, Post post, Wait wait) {
    const std::int64_t launches = storage->readLaunchAttempts();
    // Reached when the last allowed launch was counted but ended before its result was written: a
    // stored 5 closes the record without another request.
    if (launches >= kMaxLaunchAttempts) {
        storage->write(true, launches, std::nullopt);
        co_return;
    }
    // Counted before the exchange, so a launch cut off midway still uses up one of the five.
    storage->write(false, launches + 1, std::nullopt);
    auto exchanging = attributionExchange(token, post, wait);
    const LaunchEnd end = co_await std::move(exchanging);
    if (end.finalAnswer) {
        storage->write(true, storage->readLaunchAttempts(), end.attribution);
    } else {
        failLaunch(*storage);
    }
}

void AppleAdsInstallAttributionCollector::failLaunch(AppleAdsInstallAttributionStorage& storage) {
    const std::int64_t launches = storage.readLaunchAttempts();
    // The stored count already includes this launch: the fifth one read 4 and wrote 5, so its
    // failure closes the record here, while a fourth leaves it open.
    if (launches >= kMaxLaunchAttempts) {
        storage.write(true, launches, std::nullopt);
    }
}

}  // namespace quorla::app_composition
