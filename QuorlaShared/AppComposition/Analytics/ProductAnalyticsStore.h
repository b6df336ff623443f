// The analytics engine as the screens and stores see it: the published consent, the flag that
// asks for the consent prompt, and fire-and-forget reporting of events.
#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QVariant>

#include "AppLogic/Analytics/ProductAnalytics.h"
#include "AppLogic/Analytics/ScopedProductAnalyticsReporting.h"

namespace quorla::app_composition {

// `consent` is null until the engine answered, then a map {enabled, mode, source} with the modes
// and sources as their raw values ("OPT_IN", "USER_CHOICE"). Both properties notify only on a real
// change. Every report starts its own task and drops the outcome; the engine orders the work.
// Held by `std::shared_ptr`: its coroutines hold it while they run, a report holds the engine
// only. Main thread only.
//
//   ConsentPrompt { visible: analytics.consentPromptPresented }
class ProductAnalyticsStore final : public QObject,
                                    public app_logic::ScopedProductAnalytics,
                                    public app_logic::ScopedProductAnalyticsReporting,
                                    public std::enable_shared_from_this<ProductAnalyticsStore> {
    Q_OBJECT
    Q_PROPERTY(QVariant consent READ consentValue NOTIFY consentChanged)
    Q_PROPERTY(bool consentPromptPresented READ consentPromptPresented WRITE
                   setConsentPromptPresented NOTIFY consentPromptPresentedChanged)

public:
    [[nodiscard]] static std::shared_ptr<ProductAnalyticsStore> create(
        std::shared_ptr<app_logic::ScopedProductAnalytics> analytics);

    [[nodiscard]] const std::optional<app_logic::ResolvedAnalyticsConsent>& consent() const {
        return consent_;
    }
    [[nodiscard]] QVariant consentValue() const;
    [[nodiscard]] bool consentPromptPresented() const { return consentPromptPresented_; }
    void setConsentPromptPresented(bool presented);

    // Publishes the engine's consent; only the first success sets the prompt flag, to whether
    // the consent is still the opt-in region's default. An error changes nothing.
    QCoro::Task<app_logic::ResolvedAnalyticsConsent> initialize() override;
    // Publishes the new consent and hides the prompt. On failure it publishes what the engine's
    // initialize then answers (or, when that fails too, the consent published before) and throws
    // the first error; the prompt flag stays.
    QCoro::Task<app_logic::ResolvedAnalyticsConsent> setConsent(bool enabled) override;
    QCoro::Task<app_logic::ProductAnalyticsTrackResult> track(
        app_logic::ProductEvent event) override;
    QCoro::Task<app_logic::ProductAnalyticsTrackResult> track(
        app_logic::ProductEvent event,
        std::shared_ptr<app_logic::ProductAnalyticsEventScope> scope) override;

    void report(const app_logic::ProductEvent& event) override;
    // Starts nothing while the scope is inactive.
    void report(const app_logic::ProductEvent& event,
                std::shared_ptr<app_logic::ProductAnalyticsEventScope> scope) override;

Q_SIGNALS:
    void consentChanged();
    void consentPromptPresentedChanged();

private:
    explicit ProductAnalyticsStore(std::shared_ptr<app_logic::ScopedProductAnalytics> analytics);

    void publish(const std::optional<app_logic::ResolvedAnalyticsConsent>& consent);

    std::optional<app_logic::ResolvedAnalyticsConsent> consent_;
    bool consentPromptPresented_ = false;
    std::shared_ptr<app_logic::ScopedProductAnalytics> analytics_;
    bool initialized_ = false;
};

}  // namespace quorla::app_composition
