// Time of 10,000 `track` calls queued at once under enabled consent, each validated, combined
// with the checked context and delivered in call order to a sink that does nothing (expected
// within 300 ms). Run a Release build:
//   DefaultProductAnalytics_benchmark --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AppLogic/Analytics/DefaultProductAnalytics.h"
#include "AppLogic/testing/Analytics/ScriptedAnalyticsPorts.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace {

using namespace quorla::app_logic;

constexpr int kQueuedCalls = 10000;

// Finishes every operation without suspending, so the time measured belongs to the analytics code
// and not to a sink.
class NoopSink final : public ProductAnalyticsSinkPort {
public:
    QCoro::Task<void> log(ProductAnalyticsDelivery delivery) override {
        // Keeps the compiler from dropping the work that built the delivery.
        benchmark::DoNotOptimize(delivery);
        co_return;
    }
    QCoro::Task<void> setCollectionEnabled(bool) override { co_return; }
    QCoro::Task<void> setUserId(std::optional<std::string>) override { co_return; }
    void setUserProperty(std::optional<std::string>, const std::string&) override {}
};

void queuedTracks(benchmark::State& state) {
    auto consent = std::make_shared<testing::ScriptedConsentPort>();
    auto context = std::make_shared<testing::ScriptedContextPort>();
    context->contexts = {testing::signedInContext("u1")};
    const auto analytics = DefaultProductAnalytics::create(
        consent, context, std::make_shared<testing::SetRegion>("US"), std::make_shared<NoopSink>());
    // Initialisation must finish before the loop, so that the timing covers tracking alone.
    quorla::runtime::runToCompletion(analytics->initialize());
    const ProductEvent event{ProductEvent::SyncCompleted{ProductSyncDirection::pull, 3,
                                                         ProductOperationResult::succeeded}};
    for (auto _ : state) {
        // Holds every task until the iteration ends, because the wait below reads the last one by
        // reference. Reserving up front keeps the vector from moving tasks as it grows.
        std::vector<QCoro::Task<ProductAnalyticsTrackResult>> calls;
        calls.reserve(kQueuedCalls);
        for (int i = 0; i < kQueuedCalls; ++i) {
            calls.push_back(analytics->track(event));
        }
        // Waiting for the last call is enough because delivery follows call order: once call
        // 10,000 is done, the earlier ones have been delivered.
        if (!quorla::runtime::runUntil([&calls] { return calls.back().isReady(); })) {
            state.SkipWithError("the queued calls did not finish");
            break;
        }
        // Lets leftover event loop work run while the tasks still exist, so none of it spills into
        // the next iteration.
        quorla::runtime::runUntilIdle();
    }
}
BENCHMARK(queuedTracks)->Unit(benchmark::kMillisecond);

}  // namespace
