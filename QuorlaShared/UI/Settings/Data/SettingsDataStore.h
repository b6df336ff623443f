// The store behind the "Data and storage" screen: the product analytics consent and the current
// workspace's attachment cache, two independent sides with their busy guards.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QObject>

#include "UI/Settings/Data/AnalyticsConsentState.h"
#include "UI/Settings/Data/AnalyticsConsentStore.h"
#include "UI/Settings/Data/AttachmentCacheMaintenance.h"
#include "UI/Settings/Data/AttachmentCacheMaintenanceState.h"

namespace quorla::ui {

// Main thread only; one per process, built by the composition root. The two states notify only
// on a real change; the failure revision notifies at every step it takes. No operation throws:
// what a port throws becomes a state (on the cache side `storageFailed`). A side that is busy
// ignores a second request of its kind; nothing is queued. A cache result arriving after the
// cache generation moved on (connect, cancel, refresh) changes nothing. Every operation goes on
// with the consent store or port connected when it reached it, and stops quietly once the store
// is gone.
class SettingsDataStore final : public QObject {
    Q_OBJECT

public:
    // None: nothing was done (no port, or the cache side was busy, or the result came late).
    using ClearResult = std::optional<AttachmentCacheClearOutcome>;

    // The cache side starts idle with a port, else unavailable.
    SettingsDataStore(std::shared_ptr<AnalyticsConsentStore> analyticsConsent,
                      std::shared_ptr<AttachmentCacheMaintenance> attachmentCache,
                      QObject* parent = nullptr);

    [[nodiscard]] const AnalyticsConsentState& analyticsState() const { return analyticsState_; }
    // Grows by one, wrapping, each time a consent change failed.
    [[nodiscard]] std::uint64_t analyticsUpdateFailureRevision() const {
        return analyticsUpdateFailureRevision_;
    }
    [[nodiscard]] const AttachmentCacheMaintenanceState& attachmentCacheState() const {
        return attachmentCacheState_;
    }
    [[nodiscard]] std::uint64_t cacheGeneration() const { return cacheGeneration_; }

    [[nodiscard]] bool analyticsEnabled() const { return analyticsState_.enabled(); }
    [[nodiscard]] bool analyticsBusy() const { return analyticsState_.busy(); }
    [[nodiscard]] bool cacheBusy() const { return attachmentCacheState_.busy(); }
    [[nodiscard]] std::optional<AttachmentCacheUsage> cacheUsage() const {
        return attachmentCacheState_.usage();
    }

    // Replaces the consent store and goes back to idle; reads nothing.
    void connectAnalyticsConsent(std::shared_ptr<AnalyticsConsentStore> analyticsConsent);
    // Replaces the port (never none) and goes back to idle with a new generation; loads nothing
    // and keeps the presentation as it is.
    void connectAttachmentCache(std::shared_ptr<AttachmentCacheMaintenance> attachmentCache);

    // Ready with what was read, or failed with neither value.
    QCoro::Task<void> loadAnalyticsConsent();
    // Updating with the value shown before, then ready with `requested`. A failed write ends in
    // ready with the value read back (or the one shown before when that fails too) and raises
    // the failure revision: it never ends in failed.
    QCoro::Task<void> setAnalyticsConsent(bool requested);
    // From failed only: writes its desired value when it has one, else reads.
    QCoro::Task<void> retryAnalyticsConsent();

    // Begins the presentation and loads; a usage breaking its rules is `indexInvalid`. Nothing
    // without a port.
    QCoro::Task<void> loadAttachmentCache();
    // Ends the presentation and goes back to idle (unavailable without a port) with a new
    // generation.
    void cancelAttachmentCachePresentation();
    // While presented: a new generation, idle, then a load, also when one was running.
    QCoro::Task<void> refreshAttachmentCacheIfPresented();
    // From failed only: clears again after a failed clear, else loads.
    QCoro::Task<void> retryAttachmentCache();
    // Clears the current workspace's cache, showing the usage of before while it runs. A clear
    // that succeeded without a usage afterwards answers success but leaves a failed load.
    QCoro::Task<ClearResult> clearCurrentWorkspaceCache();

Q_SIGNALS:
    void analyticsStateChanged();
    void analyticsUpdateFailureRevisionChanged();
    void attachmentCacheStateChanged();

private:
    void setAnalyticsState(AnalyticsConsentState state);
    void setAttachmentCacheState(AttachmentCacheMaintenanceState state);

    AnalyticsConsentState analyticsState_{AnalyticsConsentState::Idle{}};
    std::uint64_t analyticsUpdateFailureRevision_ = 0;
    AttachmentCacheMaintenanceState attachmentCacheState_;
    std::shared_ptr<AnalyticsConsentStore> analyticsConsent_;
    std::shared_ptr<AttachmentCacheMaintenance> attachmentCache_;
    std::uint64_t cacheGeneration_ = 0;
    bool cachePresentationRequested_ = false;
};

}  // namespace quorla::ui
