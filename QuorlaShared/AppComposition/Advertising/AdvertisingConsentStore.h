// Whether advertisements may be requested now and whether an advertising privacy-options entry
// must be offered, over the advertising consent and mobile-ads services.
#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include "AppLogic/Advertising/AdvertisingConsentSnapshot.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {
class AdvertisingConsentPort;
}

namespace quorla::app_composition {

// Main thread only. Runs the launch consent flow once per store, shows the privacy-options form
// on request, and starts the mobile-ads service when consent allows it: one start at a time, kept
// once it succeeded, made again after a failed one. Callers that arrive while a flow, a
// presentation or a start runs wait for that one. `canRequestAds` is true only while the latest
// answer allows ads and a start has succeeded. Nothing throws; releasing the store cancels
// nothing, and its running tasks then leave it alone.
class AdvertisingConsentStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canRequestAds READ canRequestAds NOTIFY canRequestAdsChanged)
    Q_PROPERTY(bool privacyOptionsRequired READ privacyOptionsRequired NOTIFY
                   privacyOptionsRequiredChanged)

public:
    // Starts the mobile-ads service at once (without waiting) when the port's synchronous answer
    // allows ads.
    explicit AdvertisingConsentStore(std::shared_ptr<app_logic::AdvertisingConsentPort> port,
                                     QObject* parent = nullptr);

    [[nodiscard]] bool canRequestAds() const { return canRequestAds_; }
    [[nodiscard]] bool privacyOptionsRequired() const { return privacyOptionsRequired_; }

    // Once the notification-permission question has been answered: runs the launch consent flow
    // unless it has begun, and returns when it has finished.
    QCoro::Task<void> notificationPermissionDidResolve();
    // After a running launch flow, shows the privacy-options form when the consent service
    // requires one (else calls nothing), and returns when it and the snapshot it gave are done.
    QCoro::Task<void> presentPrivacyOptions();

Q_SIGNALS:
    void canRequestAdsChanged();
    void privacyOptionsRequiredChanged();

private:
    [[nodiscard]] runtime::TaskHandle<bool> startMobileAdsIfNeeded();
    static QCoro::Task<void> apply(QPointer<AdvertisingConsentStore> store,
                                   app_logic::AdvertisingConsentSnapshot snapshot);
    void setCanRequestAds(bool value);
    void setPrivacyOptionsRequired(bool value);

    bool canRequestAds_ = false;
    bool privacyOptionsRequired_ = false;
    std::shared_ptr<app_logic::AdvertisingConsentPort> port_;
    // Set by the first notificationPermissionDidResolve() and kept.
    std::optional<runtime::TaskHandle<>> launchTask_;
    // Set while a presentation runs.
    std::optional<runtime::TaskHandle<>> privacyOptionsTask_;
    // Kept after a successful start; cleared after a failed one.
    std::optional<runtime::TaskHandle<bool>> mobileAdsStartTask_;
    // The consent service's latest answer on whether ads may be requested.
    bool latestCanRequestAds_ = false;
};

}  // namespace quorla::app_composition
