// The analytics engine's ports for tests: each records its calls, fails when told, and the consent
// store's writes can be held until the test lets them finish.
#pragma once

#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/Analytics/AnalyticsConsentPort.h"
#include "AppLogic/Analytics/AnalyticsRegionPort.h"
#include "AppLogic/Analytics/ProductAnalyticsContextPort.h"
#include "AppLogic/Analytics/ProductAnalyticsSinkPort.h"
#include "AppLogic/Analytics/ProductInstallAttributionPort.h"
#include "Runtime/Promise.h"

namespace quorla::app_logic::testing {

// Takes the next scripted failure of a call, if any: a null entry lets that call succeed.
inline void throwScripted(std::deque<std::exception_ptr>& failures) {
    if (failures.empty()) {
        return;
    }
    const auto failure = std::move(failures.front());
    failures.pop_front();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Every call in `calls` as text, "setUserId(u1)", "setUserId(none)", "setCollectionEnabled(true)",
// "setUserProperty(ad_campaign=2)", "log(sync_completed)"; deliveries in `logged`. A call whose
// failure list holds an error throws it (and is still recorded).
class RecordingAnalyticsSink final : public ProductAnalyticsSinkPort {
public:
    QCoro::Task<void> log(ProductAnalyticsDelivery delivery) override {
        calls.push_back("log(" + delivery.name + ")");
        logged.push_back(std::move(delivery));
        throwScripted(logFailures);
        co_return;
    }
    QCoro::Task<void> setCollectionEnabled(bool enabled) override {
        calls.push_back(std::string("setCollectionEnabled(") + (enabled ? "true" : "false") + ")");
        throwScripted(collectionFailures);
        co_return;
    }
    QCoro::Task<void> setUserId(std::optional<std::string> userId) override {
        calls.push_back("setUserId(" + userId.value_or("none") + ")");
        throwScripted(userIdFailures);
        co_return;
    }
    void setUserProperty(std::optional<std::string> value, const std::string& name) override {
        calls.push_back("setUserProperty(" + name + "=" + value.value_or("none") + ")");
    }

    std::vector<std::string> calls;
    std::vector<ProductAnalyticsDelivery> logged;
    std::deque<std::exception_ptr> logFailures;
    std::deque<std::exception_ptr> collectionFailures;
    std::deque<std::exception_ptr> userIdFailures;
};

// `stored` is the choice a read answers. While `holdReads` is set, each read first waits for the
// test to resolve its promise in `heldReads`. While `holdWrites` is set, each write waits for the
// test to settle its promise in `heldWrites` (resolve: stored, fail: thrown); otherwise it takes
// the next of `writeFailures`.
class ScriptedConsentPort final : public AnalyticsConsentPort {
public:
    QCoro::Task<std::optional<AnalyticsConsentChoice>> read() override {
        ++reads;
        if (holdReads) {
            runtime::Promise<void> held;
            heldReads.push_back(held);
            auto waiting = held.wait();
            co_await std::move(waiting);
        }
        throwScripted(readFailures);
        co_return stored;
    }
    QCoro::Task<void> write(AnalyticsConsentChoice choice) override {
        writes.push_back(choice);
        if (holdWrites) {
            runtime::Promise<void> held;
            heldWrites.push_back(held);
            auto waiting = held.wait();
            co_await std::move(waiting);
        } else {
            throwScripted(writeFailures);
        }
        stored = choice;
    }

    std::optional<AnalyticsConsentChoice> stored;
    int reads = 0;
    std::vector<AnalyticsConsentChoice> writes;
    std::deque<std::exception_ptr> readFailures;
    std::deque<std::exception_ptr> writeFailures;
    bool holdReads = false;
    std::vector<runtime::Promise<void>> heldReads;
    bool holdWrites = false;
    std::vector<runtime::Promise<void>> heldWrites;
};

class SetRegion final : public AnalyticsRegionPort {
public:
    explicit SetRegion(std::optional<std::string> code) : code(std::move(code)) {}

    [[nodiscard]] std::optional<std::string> currentRegionCode() const override {
        ++reads;
        return code;
    }

    std::optional<std::string> code;
    mutable int reads = 0;
};

// Answers `contexts` in turn and then the last one again; `failures` as the sink's.
class ScriptedContextPort final : public ProductAnalyticsContextPort {
public:
    QCoro::Task<ProductAnalyticsContext> current() override {
        ++reads;
        throwScripted(failures);
        const auto context = contexts.front();
        if (contexts.size() > 1) {
            contexts.pop_front();
        }
        co_return context;
    }

    std::deque<ProductAnalyticsContext> contexts;
    std::deque<std::exception_ptr> failures;
    int reads = 0;
};

class SetInstallAttribution final : public ProductInstallAttributionPort {
public:
    [[nodiscard]] std::optional<ProductInstallAttribution> current() override {
        return attribution;
    }

    std::optional<ProductInstallAttribution> attribution;
};

// A signed-in context that passes the privacy check.
inline ProductAnalyticsContext signedInContext(std::optional<std::string> user) {
    return {.appVersion = "1.0.0",
            .buildVersion = "7",
            .firebaseUserID = std::move(user),
            .installationID = "3f2504e0-4f89-41d3-9a0c-0305e82c3301",
            .locale = "en",
            .platform = ProductAnalyticsPlatform::macos,
            .runtimeVersion = std::nullopt,
            .workspaceID = "w1"};
}

}  // namespace quorla::app_logic::testing
