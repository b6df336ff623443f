// An advertising consent port whose asynchronous answers the test gives, now or later.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>

#include "AppLogic/Advertising/AdvertisingConsentPort.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"

namespace quorla::app_composition::testing {

// Every call is journaled by its requirement's name, in call order. Calls still waiting at the
// end are failed by failWaiting(), so no coroutine is left suspended.
class ScriptedAdvertisingConsentPort final : public app_logic::AdvertisingConsentPort {
public:
    using Snapshot = app_logic::AdvertisingConsentSnapshot;

    explicit ScriptedAdvertisingConsentPort(bool canRequestAdsAtOnce)
        : canRequestAdsAtOnce_(canRequestAdsAtOnce) {}

    bool canRequestAds() override {
        journal_->push_back("canRequestAds");
        return canRequestAdsAtOnce_;
    }
    QCoro::Task<Snapshot> gatherConsent() override { return gather.call(); }
    QCoro::Task<Snapshot> presentPrivacyOptionsForm() override { return form.call(); }
    QCoro::Task<void> consentFlowDidComplete() override { return complete.call(); }
    QCoro::Task<bool> startMobileAds() override { return start.call(); }

    void failWaiting() {
        const auto error = std::make_exception_ptr(std::runtime_error("test over"));
        gather.failWaiting(error);
        form.failWaiting(error);
        complete.failWaiting(error);
        start.failWaiting(error);
    }

    [[nodiscard]] const app_logic::testing::CallJournal& journal() const { return *journal_; }

private:
    std::shared_ptr<app_logic::testing::CallJournal> journal_ =
        std::make_shared<app_logic::testing::CallJournal>();
    bool canRequestAdsAtOnce_;

public:
    app_logic::testing::FakeAsyncCall<Snapshot> gather{"gatherConsent", journal_};
    app_logic::testing::FakeAsyncCall<Snapshot> form{"presentPrivacyOptionsForm", journal_};
    app_logic::testing::FakeAsyncCall<void> complete{"consentFlowDidComplete", journal_};
    app_logic::testing::FakeAsyncCall<bool> start{"startMobileAds", journal_};
};

}  // namespace quorla::app_composition::testing
