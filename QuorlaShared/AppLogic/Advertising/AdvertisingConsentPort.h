// The advertising consent service and the mobile-ads service behind one port.
#pragma once

#include <QCoro/QCoroTask>

#include "AppLogic/Advertising/AdvertisingConsentSnapshot.h"

namespace quorla::app_logic {

// None of the requirements fails: each answers, however its service fares. No service exists on
// Linux, so nothing implements the port in the application. Main thread only.
class AdvertisingConsentPort {
public:
    virtual ~AdvertisingConsentPort() = default;

    // Whether ads may be requested now, answered at once without running a flow.
    [[nodiscard]] virtual bool canRequestAds() = 0;
    // Runs the launch consent flow.
    virtual QCoro::Task<AdvertisingConsentSnapshot> gatherConsent() = 0;
    // Shows the privacy-options form.
    virtual QCoro::Task<AdvertisingConsentSnapshot> presentPrivacyOptionsForm() = 0;
    // Told after a launch flow whose snapshot is `completed`.
    virtual QCoro::Task<void> consentFlowDidComplete() = 0;
    // Starts the mobile-ads service; true when it started.
    virtual QCoro::Task<bool> startMobileAds() = 0;
};

}  // namespace quorla::app_logic
