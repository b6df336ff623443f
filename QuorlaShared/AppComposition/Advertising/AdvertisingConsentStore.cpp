/*
 * Turns the consent port's answers into two observable flags and starts the mobile-ads service
 * when ads are allowed. Launch flow, privacy form and ads start each run as a spawned task whose
 * handle is kept, so later callers join it. Snapshots from the flow and the form go through
 * apply(), which records the latest answer and then waits for a start if ads are allowed. Tasks
 * hold the port strongly and the store through a QPointer, tested again after each wait.
 */
#include "AppComposition/Advertising/AdvertisingConsentStore.h"

#include <utility>

#include "AppLogic/Advertising/AdvertisingConsentPort.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

AdvertisingConsentStore::AdvertisingConsentStore(
    std::shared_ptr<app_logic::AdvertisingConsentPort> port, QObject* parent)
    : QObject(parent), port_(std::move(port)) {
    // Set before the start below, whose task combines it with its own result.
    latestCanRequestAds_ = port_->canRequestAds();
    if (latestCanRequestAds_) {
        // Not awaited: canRequestAds turns true when the start has succeeded.
        static_cast<void>(startMobileAdsIfNeeded());
    }
}

QCoro::Task<void> AdvertisingConsentStore::notificationPermissionDidResolve() {
    if (!launchTask_) {
        auto body = [store = QPointer(this), port = port_]() -> QCoro::Task<void> {
            auto gathering = port->gatherConsent();
            const auto snapshot = co_await std::move(gathering);
            if (store) {
                store->setPrivacyOptionsRequired(snapshot.privacyOptionsRequired);
            }
            // The consent service hears of its completed flow even when the store has gone.
            if (snapshot.flowStatus == app_logic::AdvertisingConsentFlowStatus::completed) {
                auto completing = port->consentFlowDidComplete();
                co_await std::move(completing);
            }
            auto applying = apply(store, snapshot);
            co_await std::move(applying);
        };
        launchTask_ = runtime::spawn(std::move(body));
    }
    // The handle is copied into this coroutine, so the wait does not depend on the store's member
    // staying alive.
    const auto launch = *launchTask_;
    co_await launch.value();
}

QCoro::Task<void> AdvertisingConsentStore::presentPrivacyOptions() {
    const QPointer store(this);
    // The launch flow's snapshot decides whether the form is required, so the flag is read after
    // that flow ends.
    if (launchTask_) {
        const auto launch = *launchTask_;
        co_await launch.value();
        if (!store) {
            co_return;
        }
    }
    if (!privacyOptionsRequired_) {
        co_return;
    }
    // A second request joins the form already on screen instead of opening another.
    if (privacyOptionsTask_) {
        const auto running = *privacyOptionsTask_;
        co_await running.value();
        co_return;
    }
    auto body = [store, port = port_]() -> QCoro::Task<void> {
        auto presenting = port->presentPrivacyOptionsForm();
        const auto snapshot = co_await std::move(presenting);
        auto applying = apply(store, snapshot);
        co_await std::move(applying);
    };
    const auto presentation = runtime::spawn(std::move(body));
    privacyOptionsTask_ = presentation;
    co_await presentation.value();
    // Clearing the handle lets a later request show the form again.
    if (store) {
        store->privacyOptionsTask_.reset();
    }
}

runtime::TaskHandle<bool> AdvertisingConsentStore::startMobileAdsIfNeeded() {
    if (mobileAdsStartTask_) {
        return *mobileAdsStartTask_;
    }
    auto body = [store = QPointer(this), port = port_]() -> QCoro::Task<bool> {
        auto starting = port->startMobileAds();
        const bool started = co_await std::move(starting);
        if (store) {
            // Dropping a failed start's handle lets the next snapshot that allows ads try again.
            if (!started) {
                store->mobileAdsStartTask_.reset();
            }
            // The answer is read after the start, not before: if a snapshot denies ads while the
            // start runs, started is true but latestCanRequestAds_ is false, and the flag stays
            // false.
            store->setCanRequestAds(started && store->latestCanRequestAds_);
        }
        co_return started;
    };
    mobileAdsStartTask_ = runtime::spawn(std::move(body));
    return *mobileAdsStartTask_;
}

QCoro::Task<void> AdvertisingConsentStore::apply(QPointer<AdvertisingConsentStore> store,
                                                 app_logic::AdvertisingConsentSnapshot snapshot) {
    if (!store) {
        co_return;
    }
    store->setPrivacyOptionsRequired(snapshot.privacyOptionsRequired);
    store->latestCanRequestAds_ = snapshot.canRequestAds;
    if (!snapshot.canRequestAds) {
        // The mobile-ads service is not stopped.
        store->setCanRequestAds(false);
        co_return;
    }
    // This may be a start already running or finished; a finished one gives its kept result.
    const auto start = store->startMobileAdsIfNeeded();
    const bool started = co_await start.value();
    // A snapshot applied meanwhile wins.
    if (store) {
        store->setCanRequestAds(started && store->latestCanRequestAds_);
    }
}

void AdvertisingConsentStore::setCanRequestAds(bool value) {
    runtime::assignIfChanged(canRequestAds_, value, [this] { Q_EMIT canRequestAdsChanged(); });
}

void AdvertisingConsentStore::setPrivacyOptionsRequired(bool value) {
    runtime::assignIfChanged(privacyOptionsRequired_, value,
                             [this] { Q_EMIT privacyOptionsRequiredChanged(); });
}

}  // namespace quorla::app_composition
