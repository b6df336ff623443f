/*
 * Drives the consent binding over a real analytics engine, with scripted ports standing in for the
 * stored choice, the region, the signed-in context and the analytics sink. A read or write goes
 * from the binding into the engine, which asks the consent port and then switches collection at
 * the sink, so the tests look at both ends as well as at the answer. makeEngine has to run before
 * binding_ is used, and it takes the ports as they are at that moment. Errors are compared as
 * exception pointers, to show that the binding hands them on untouched.
 */
#include "UI/Settings/Data/ProductAnalyticsConsentBinding.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/Analytics/DefaultProductAnalytics.h"
#include "AppLogic/testing/Analytics/ScriptedAnalyticsPorts.h"
#include "AppLogic/testing/ThrownException.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::ui {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace product_analytics_consent_binding_test {

using app_logic::AnalyticsConsentChoice;
constexpr std::int64_t kVersion = app_logic::kAnalyticsConsentVersion;
using app_logic::testing::thrownException;

// The tests compare the exception_ptr itself, so an equal message is not enough: a rethrown copy
// with the same text would be another object and fail.
struct StorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Not derived from std::exception: a binding that wrapped or translated errors would lose it.
struct SinkRefusal {
    int code;
};

// The binding over the real engine, whose stored choice, region and collection switch are the
// test's ports.
class ProductAnalyticsConsentBindingTest : public ::testing::Test {
protected:
    // Engine and binding are built here and not in the fixture's constructor, because the region
    // differs by test and is fixed at creation. Whoever wants other ports must replace consent_ or
    // sink_ before this call; a later swap would leave the engine on the old ones.
    void makeEngine(std::optional<std::string> region) {
        region_ = std::make_shared<app_logic::testing::SetRegion>(std::move(region));
        engine_ = app_logic::DefaultProductAnalytics::create(consent_, context_, region_, sink_);
        binding_ = std::make_unique<ProductAnalyticsConsentBinding>(engine_);
    }

    std::shared_ptr<app_logic::testing::ScriptedConsentPort> consent_ =
        std::make_shared<app_logic::testing::ScriptedConsentPort>();
    std::shared_ptr<app_logic::testing::ScriptedContextPort> context_ = [] {
        auto port = std::make_shared<app_logic::testing::ScriptedContextPort>();
        port->contexts = {app_logic::testing::signedInContext("u1")};
        return port;
    }();
    std::shared_ptr<app_logic::testing::SetRegion> region_;
    std::shared_ptr<app_logic::testing::RecordingAnalyticsSink> sink_ =
        std::make_shared<app_logic::testing::RecordingAnalyticsSink>();
    // Held beside the binding, so that a test can destroy the binding and still question the
    // engine.
    std::shared_ptr<app_logic::DefaultProductAnalytics> engine_;
    std::unique_ptr<ProductAnalyticsConsentBinding> binding_;
};

TEST_F(ProductAnalyticsConsentBindingTest, ReadAnswersTheConsentTheEngineHasInForce) {
    struct Case {
        const char* name;
        const char* region;
        std::optional<AnalyticsConsentChoice> stored;
        bool enabled;
    };
    // Without a stored choice the region decides: "DE" gives off, "US" gives on. The last two rows
    // store the opposite of their region's default, so a read that ignored the stored choice would
    // fail there.
    const Case cases[] = {
        {"opt-in region without a choice", "DE", std::nullopt, false},
        {"opt-out region without a choice", "US", std::nullopt, true},
        {"opt-in region, the user allowed", "DE",
         AnalyticsConsentChoice{.enabled = true, .version = kVersion}, true},
        {"opt-out region, the user refused", "US",
         AnalyticsConsentChoice{.enabled = false, .version = kVersion}, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // New ports for each row: the count of one read and the sink's last call then belong to
        // this row alone, and no stored choice is carried over from the row before.
        consent_ = std::make_shared<app_logic::testing::ScriptedConsentPort>();
        consent_->stored = each.stored;
        sink_ = std::make_shared<app_logic::testing::RecordingAnalyticsSink>();
        makeEngine(each.region);

        EXPECT_EQ(runtime::runToCompletion(binding_->read()), each.enabled);
        EXPECT_EQ(consent_->reads, 1);
        EXPECT_EQ(sink_->calls.back(),
                  std::string("setCollectionEnabled(") + (each.enabled ? "true" : "false") + ")")
            << "the engine switched its collection to what the read answers";
    }
}

TEST_F(ProductAnalyticsConsentBindingTest, WriteStoresTheAnswerAndTheNextReadGivesIt) {
    makeEngine("DE");
    // Starts from off, the default of "DE", so the true read further down can come from the write
    // alone.
    ASSERT_FALSE(runtime::runToCompletion(binding_->read()));

    runtime::runToCompletion(binding_->write(true));
    // Compares the whole list: one write, carrying the engine's current consent version, and
    // nothing stored by the read before it.
    EXPECT_EQ(consent_->writes,
              (std::vector{AnalyticsConsentChoice{.enabled = true, .version = kVersion}}));
    EXPECT_EQ(sink_->calls.back(), "setCollectionEnabled(true)");
    EXPECT_TRUE(runtime::runToCompletion(binding_->read()));

    runtime::runToCompletion(binding_->write(false));
    EXPECT_EQ(consent_->writes.back(),
              (AnalyticsConsentChoice{.enabled = false, .version = kVersion}));
    EXPECT_EQ(sink_->calls.back(), "setCollectionEnabled(false)");
    EXPECT_FALSE(runtime::runToCompletion(binding_->read()));
    EXPECT_EQ(consent_->reads, 1) << "the engine read its stored choice once, at the first read";
}

TEST_F(ProductAnalyticsConsentBindingTest, TheEnginesErrorsReachTheCallerAsTheSameObjects) {
    makeEngine("US");
    const auto readFailure = std::make_exception_ptr(StorageError("read refused"));
    consent_->readFailures.push_back(readFailure);
    // Equality of exception_ptr means the same exception object. The failure is used up by this
    // call, which is why the next read can succeed.
    EXPECT_EQ(thrownException(binding_->read()), readFailure);

    // After the failed read the engine reads again; this one succeeds.
    EXPECT_TRUE(runtime::runToCompletion(binding_->read()));

    const auto writeFailure = std::make_exception_ptr(StorageError("disk full"));
    consent_->writeFailures.push_back(writeFailure);
    EXPECT_EQ(thrownException(binding_->write(true)), writeFailure);

    // The second kind of failure in a write: the sink refuses to switch collection. SinkRefusal
    // has no std::exception base, so a catch of std::exception on the way would not see it.
    const auto sinkFailure = std::make_exception_ptr(SinkRefusal{7});
    sink_->collectionFailures.push_back(sinkFailure);
    const std::exception_ptr thrown = thrownException(binding_->write(true));
    EXPECT_EQ(thrown, sinkFailure);
    // Pointer equality already shows it is the same object; the rethrow shows that a caller can
    // still catch it by its own type and read the code 7.
    try {
        std::rethrow_exception(thrown);
    } catch (const SinkRefusal& refusal) {
        EXPECT_EQ(refusal.code, 7);
    } catch (...) {
        ADD_FAILURE() << "the sink's error came back as another type";
    }
    // A failed write leaves the consent off, and the read says so.
    EXPECT_FALSE(runtime::runToCompletion(binding_->read()));
}

TEST_F(ProductAnalyticsConsentBindingTest, AWriteInFlightOutlivesTheBindingThatStartedIt) {
    makeEngine("DE");
    consent_->holdWrites = true;
    auto writing = binding_->write(true);
    // Waits until the write has reached the port and is held there. Destroying the binding earlier
    // would not test a write in flight.
    ASSERT_TRUE(runtime::runUntil([&] { return consent_->heldWrites.size() == 1; }));

    // The order matters: the binding goes while the port still holds the write, and the answer
    // comes afterwards. What remains of the write must therefore run without the binding; the
    // engine lives on through engine_.
    binding_.reset();
    consent_->heldWrites.front().resolve();
    runtime::runToCompletion(std::move(writing));

    EXPECT_EQ(consent_->stored, (AnalyticsConsentChoice{.enabled = true, .version = kVersion}));
    EXPECT_EQ(sink_->calls.back(), "setCollectionEnabled(true)");
    // Asked of the engine directly, since there is no binding left to read through.
    EXPECT_TRUE(runtime::runToCompletion(engine_->initialize()).enabled);
}

}  // namespace product_analytics_consent_binding_test
}  // namespace quorla::ui
