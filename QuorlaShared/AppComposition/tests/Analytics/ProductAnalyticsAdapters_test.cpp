/*
 * Checks three adapters that feed product analytics: a consent choice kept as JSON in a secure
 * store, a region code taken from a locale, and a context made by a given function. The tests
 * change the source between calls, so an adapter that remembered an earlier answer would fail.
 * Errors are compared as exception pointers, which are equal only for the very same exception
 * object.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLocale>

#include "AppComposition/Analytics/ProductAnalyticsConsentStorage.h"
#include "AppComposition/Analytics/ProductAnalyticsLiveContext.h"
#include "AppComposition/Analytics/ProductAnalyticsLocaleRegion.h"
#include "AppLogic/testing/SecureStore/InMemorySecureStore.h"
#include "AppLogic/testing/ThrownException.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace product_analytics_adapters_test {

using app_logic::AnalyticsConsentChoice;

constexpr char kKey[] = "quorla.product-analytics-consent.v1";

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ProductAnalyticsConsentStorageTest : public ::testing::Test {
protected:
    std::optional<AnalyticsConsentChoice> read() {
        return runtime::runToCompletion(storage_.read());
    }

    // Kept by the fixture as well, so a test can plant raw records and errors behind the storage's
    // back.
    std::shared_ptr<app_logic::testing::InMemorySecureStore> store_ =
        std::make_shared<app_logic::testing::InMemorySecureStore>();
    ProductAnalyticsConsentStorage storage_{store_, kKey};
};

TEST_F(ProductAnalyticsConsentStorageTest, OnlyAWholeRecordOfVersionOneIsAChoice) {
    EXPECT_EQ(read(), std::nullopt);
    struct Case {
        std::string record;
        std::optional<AnalyticsConsentChoice> choice;
    };
    // Field order and extra fields do not matter. A version on either side of 1, a missing field
    // or a value of the wrong type voids the whole record, and text that is no JSON object reads
    // as no choice instead of throwing.
    const std::vector<Case> cases = {
        {R"({"enabled":true,"version":1})", AnalyticsConsentChoice{true, 1}},
        {R"({"version":1,"enabled":false,"note":"x"})", AnalyticsConsentChoice{false, 1}},
        {R"({"enabled":true,"version":2})", std::nullopt},
        {R"({"enabled":true,"version":0})", std::nullopt},
        {R"({"enabled":true})", std::nullopt},
        {R"({"enabled":"yes","version":1})", std::nullopt},
        {R"({"enabled":true,"version":"1"})", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
        {"[true,1]", std::nullopt},
    };
    for (const auto& [record, choice] : cases) {
        SCOPED_TRACE(record);
        store_->values[kKey] = record;

        EXPECT_EQ(read(), choice);
    }
}

TEST_F(ProductAnalyticsConsentStorageTest, AWrittenChoiceIsItsJsonAndReadsBack) {
    runtime::runToCompletion(storage_.write({.enabled = false, .version = 1}));

    // The exact text is compared, so another field order or added spaces would fail here even if
    // the record still read back.
    EXPECT_EQ(store_->values.at(kKey), R"({"enabled":false,"version":1})");
    EXPECT_EQ(read(), (AnalyticsConsentChoice{false, 1}));
}

TEST_F(ProductAnalyticsConsentStorageTest, TheStoresErrorsPassUnchanged) {
    store_->getError = std::make_exception_ptr(StoreError("get"));
    store_->setError = std::make_exception_ptr(StoreError("set"));

    // A failing store must not look like a missing choice, and a wrapped or newly made error would
    // not compare equal.
    EXPECT_EQ(app_logic::testing::thrownException(storage_.read()), store_->getError);
    EXPECT_EQ(app_logic::testing::thrownException(storage_.write({.enabled = true, .version = 1})),
              store_->setError);
}

TEST(ProductAnalyticsLocaleRegionTest, AnswersTheTerritoryOfTheLocaleAsItIsNow) {
    QLocale locale(QLocale::German, QLocale::Germany);
    // Captured by reference, so the assignments below reach the adapter, which has to ask again on
    // each call.
    const ProductAnalyticsLocaleRegion region([&locale] { return locale; });

    EXPECT_EQ(region.currentRegionCode(), "DE");
    // Latin America has a three-digit area code, so callers cannot count on two letters.
    locale = QLocale(QLocale::Spanish, QLocale::LatinAmerica);
    EXPECT_EQ(region.currentRegionCode(), "419");
    // The C locale belongs to no territory, which gives no code at all.
    locale = QLocale(QLocale::C);
    EXPECT_EQ(region.currentRegionCode(), std::nullopt);
}

TEST(ProductAnalyticsLiveContextTest, RunsItsFunctionOnEveryCallAndPassesItsError) {
    int calls = 0;
    const auto error = std::make_exception_ptr(StoreError("context"));
    // The captures live in the closure and not in the coroutine's frame, so the closure must
    // outlive the tasks it starts; here each task ends within its own statement.
    ProductAnalyticsLiveContext context(
        [&calls, error]() -> QCoro::Task<app_logic::ProductAnalyticsContext> {
            // The counter rises before the throw, so the failed call counts as well: "u1", the
            // error, then "u3". A remembered answer or a silent second try would break that
            // sequence.
            if (++calls == 2) {
                std::rethrow_exception(error);
            }
            co_return app_logic::ProductAnalyticsContext{
                .appVersion = std::nullopt,
                .buildVersion = std::nullopt,
                .firebaseUserID = "u" + std::to_string(calls),
                .installationID = "3f2504e0-4f89-41d3-9a0c-0305e82c3301",
                .locale = "en",
                .platform = app_logic::ProductAnalyticsPlatform::macos,
                .runtimeVersion = std::nullopt,
                .workspaceID = std::nullopt};
        });

    EXPECT_EQ(runtime::runToCompletion(context.current()).firebaseUserID, "u1");
    EXPECT_EQ(app_logic::testing::thrownException(context.current()), error);
    EXPECT_EQ(runtime::runToCompletion(context.current()).firebaseUserID, "u3");
}

}  // namespace product_analytics_adapters_test
}  // namespace quorla::app_composition
