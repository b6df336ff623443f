/*
 * Stands between the analytics engine and the interface: consent calls go to the engine, and
 * publish() turns their answers into a property with a change signal. initialize() and
 * setConsent() share consent_ and the prompt flag, and hold the store while they wait. track() and
 * report() hold just the engine and touch no published state, so an event under way does not
 * depend on the store living on.
 */
#include "AppComposition/Analytics/ProductAnalyticsStore.h"

#include <exception>
#include <utility>

#include <QVariantMap>

#include "AppLogic/Analytics/AnalyticsConsentPolicy.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

std::shared_ptr<ProductAnalyticsStore> ProductAnalyticsStore::create(
    std::shared_ptr<app_logic::ScopedProductAnalytics> analytics) {
    // The constructor is private, so std::make_shared cannot reach it; shared ownership is needed
    // for shared_from_this() in the coroutines.
    return std::shared_ptr<ProductAnalyticsStore>(new ProductAnalyticsStore(std::move(analytics)));
}

ProductAnalyticsStore::ProductAnalyticsStore(
    std::shared_ptr<app_logic::ScopedProductAnalytics> analytics)
    : analytics_(std::move(analytics)) {}

QVariant ProductAnalyticsStore::consentValue() const {
    if (!consent_) {
        return {};
    }
    return QVariantMap{
        {QStringLiteral("enabled"), consent_->enabled},
        {QStringLiteral("mode"), QString::fromUtf8(domain::toRawValue(consent_->mode))},
        {QStringLiteral("source"), QString::fromUtf8(domain::toRawValue(consent_->source))},
    };
}

void ProductAnalyticsStore::setConsentPromptPresented(bool presented) {
    if (presented == consentPromptPresented_) {
        return;
    }
    consentPromptPresented_ = presented;
    Q_EMIT consentPromptPresentedChanged();
}

void ProductAnalyticsStore::publish(
    const std::optional<app_logic::ResolvedAnalyticsConsent>& consent) {
    if (consent == consent_) {
        return;
    }
    consent_ = consent;
    Q_EMIT consentChanged();
}

QCoro::Task<app_logic::ResolvedAnalyticsConsent> ProductAnalyticsStore::initialize() {
    const auto self = shared_from_this();
    const auto consent = co_await analytics_->initialize();
    publish(consent);
    // Set after a success alone, so a failed first call leaves the prompt to the next one. A later
    // call does not reopen a prompt that was closed meanwhile.
    if (!initialized_) {
        initialized_ = true;
        setConsentPromptPresented(app_logic::AnalyticsConsentPolicy::shouldPrompt(consent));
    }
    co_return consent;
}

QCoro::Task<app_logic::ResolvedAnalyticsConsent> ProductAnalyticsStore::setConsent(bool enabled) {
    const auto self = shared_from_this();
    const auto before = consent_;
    // C++ allows no co_await inside a catch handler, so the error is kept here and the recovery
    // runs after the try block.
    std::exception_ptr failure;
    try {
        const auto consent = co_await analytics_->setConsent(enabled);
        publish(consent);
        setConsentPromptPresented(false);
        co_return consent;
    } catch (...) {
        failure = std::current_exception();
    }
    // What is in force after the failure; when that cannot be had either, what was shown before.
    std::optional<app_logic::ResolvedAnalyticsConsent> inForce = before;
    try {
        // A second failure is swallowed: inForce still holds the earlier consent, and the caller
        // gets the error of setConsent(), not this one.
        inForce = co_await analytics_->initialize();
    } catch (...) {
    }
    publish(inForce);
    std::rethrow_exception(failure);
}

QCoro::Task<app_logic::ProductAnalyticsTrackResult> ProductAnalyticsStore::track(
    app_logic::ProductEvent event) {
    // A copy in the frame keeps the engine alive if the store goes during the wait.
    const auto analytics = analytics_;
    co_return co_await analytics->track(std::move(event));
}

QCoro::Task<app_logic::ProductAnalyticsTrackResult> ProductAnalyticsStore::track(
    app_logic::ProductEvent event, std::shared_ptr<app_logic::ProductAnalyticsEventScope> scope) {
    const auto analytics = analytics_;
    co_return co_await analytics->track(std::move(event), std::move(scope));
}

void ProductAnalyticsStore::report(const app_logic::ProductEvent& event) {
    runtime::spawn([analytics = analytics_, event]() -> QCoro::Task<void> {
        try {
            co_await analytics->track(event);
        } catch (...) {
            // Reporting never fails for the reporter; the outcome is not wanted.
        }
    });
}

void ProductAnalyticsStore::report(const app_logic::ProductEvent& event,
                                   std::shared_ptr<app_logic::ProductAnalyticsEventScope> scope) {
    // The scope must not be null. The task holds it along with the event, so it lives until the
    // tracking ends.
    if (!scope->isActive()) {
        return;
    }
    runtime::spawn([analytics = analytics_, event, scope]() -> QCoro::Task<void> {
        try {
            co_await analytics->track(event, scope);
        } catch (...) {
            // As above.
        }
    });
}

}  // namespace quorla::app_composition
