/*
 * Runs the consent side and the cache side as coroutines that set a busy state, wait on a port and
 * then write the outcome as the next state. That busy state is also the guard against a second
 * request, so it is set before the first wait. The cache side compares a generation number taken
 * at the start with the current one, which lets a connect, cancel or refresh disown work still
 * running; the consent side has no such number.
 */
#include "UI/Settings/Data/SettingsDataStore.h"

#include <QPointer>

#include "Runtime/Observation.h"

namespace quorla::ui {
namespace {

using CacheState = AttachmentCacheMaintenanceState;
using Failure = AttachmentCacheMaintenanceFailure;
using Operation = AttachmentCacheMaintenanceOperation;

}  // namespace

// The cache state tests the `attachmentCache` parameter, which the last initializer moves from.
// Members are initialized in declaration order, so `attachmentCacheState_` has to stay declared
// before `attachmentCache_`; otherwise the test would see an emptied pointer and start
// unavailable.
SettingsDataStore::SettingsDataStore(std::shared_ptr<AnalyticsConsentStore> analyticsConsent,
                                     std::shared_ptr<AttachmentCacheMaintenance> attachmentCache,
                                     QObject* parent)
    : QObject(parent),
      attachmentCacheState_{attachmentCache ? CacheState{CacheState::Idle{}}
                                            : CacheState{CacheState::Unavailable{}}},
      analyticsConsent_(std::move(analyticsConsent)),
      attachmentCache_(std::move(attachmentCache)) {}

void SettingsDataStore::setAnalyticsState(AnalyticsConsentState state) {
    runtime::assignIfChanged(analyticsState_, std::move(state),
                             [this] { Q_EMIT analyticsStateChanged(); });
}

void SettingsDataStore::setAttachmentCacheState(AttachmentCacheMaintenanceState state) {
    runtime::assignIfChanged(attachmentCacheState_, std::move(state),
                             [this] { Q_EMIT attachmentCacheStateChanged(); });
}

void SettingsDataStore::connectAnalyticsConsent(
    std::shared_ptr<AnalyticsConsentStore> analyticsConsent) {
    analyticsConsent_ = std::move(analyticsConsent);
    setAnalyticsState({AnalyticsConsentState::Idle{}});
}

void SettingsDataStore::connectAttachmentCache(
    std::shared_ptr<AttachmentCacheMaintenance> attachmentCache) {
    // Generation and port are both new before the state signal goes out, so a slot that starts a
    // load from it uses them. A load still waiting on the old port finds its number outdated and
    // drops its result.
    ++cacheGeneration_;
    attachmentCache_ = std::move(attachmentCache);
    setAttachmentCacheState({CacheState::Idle{}});
}

QCoro::Task<void> SettingsDataStore::loadAnalyticsConsent() {
    if (analyticsState_.busy()) {
        co_return;
    }
    setAnalyticsState({AnalyticsConsentState::Loading{}});
    // The store may be destroyed during the wait, so `self` is tested before a member is used
    // again. The local shared pointer keeps the consent store alive even if a connect replaces the
    // member meanwhile.
    const QPointer<SettingsDataStore> self(this);
    const std::shared_ptr<AnalyticsConsentStore> consent = analyticsConsent_;
    std::optional<bool> value;
    try {
        value = co_await consent->read();
    } catch (...) {
        // Shown as the failed state; the error itself tells the screen nothing more.
    }
    if (!self) {
        co_return;
    }
    // Whatever the state is now: a connect meanwhile does not stop this read.
    if (value) {
        setAnalyticsState({AnalyticsConsentState::Ready{.enabled = *value}});
    } else {
        setAnalyticsState({AnalyticsConsentState::Failed{}});
    }
}

QCoro::Task<void> SettingsDataStore::setAnalyticsConsent(bool requested) {
    if (analyticsState_.busy()) {
        co_return;
    }
    // Read before the state is replaced, as the last fallback. With true shown and false
    // requested, the state becomes Updating with true; if the write and the read back both throw,
    // it ends as Ready with true.
    const bool prior = analyticsState_.enabled();
    setAnalyticsState({AnalyticsConsentState::Updating{.enabled = prior}});
    const QPointer<SettingsDataStore> self(this);
    const std::shared_ptr<AnalyticsConsentStore> writer = analyticsConsent_;
    // A handler cannot contain `co_await`, so this flag carries the failure out of the `catch` and
    // the read back follows below it.
    bool written = false;
    try {
        co_await writer->write(requested);
        written = true;
    } catch (...) {
        // The value that holds is read back below.
    }
    if (!self) {
        co_return;
    }
    if (written) {
        setAnalyticsState({AnalyticsConsentState::Ready{.enabled = requested}});
        co_return;
    }
    // Taken afresh from the member: after a connect during the write, the value comes from the
    // store connected now, not from the one whose write failed.
    const std::shared_ptr<AnalyticsConsentStore> reader = analyticsConsent_;
    std::optional<bool> readBack;
    try {
        readBack = co_await reader->read();
    } catch (...) {
        // The value shown before the change is the best guess left.
    }
    if (!self) {
        co_return;
    }
    setAnalyticsState({AnalyticsConsentState::Ready{.enabled = readBack.value_or(prior)}});
    // Raised once the state has settled, so a slot on this signal already sees the value that
    // holds.
    ++analyticsUpdateFailureRevision_;
    Q_EMIT analyticsUpdateFailureRevisionChanged();
}

QCoro::Task<void> SettingsDataStore::retryAnalyticsConsent() {
    const auto* failed = std::get_if<AnalyticsConsentState::Failed>(&analyticsState_.value);
    if (failed == nullptr) {
        co_return;
    }
    // `failed` points into `analyticsState_`, which the calls below replace, so the desired value
    // is copied out first.
    if (const std::optional<bool> desired = failed->desiredEnabled) {
        co_await setAnalyticsConsent(*desired);
    } else {
        co_await loadAnalyticsConsent();
    }
}

QCoro::Task<void> SettingsDataStore::loadAttachmentCache() {
    if (!attachmentCache_ || attachmentCacheState_.busy()) {
        co_return;
    }
    cachePresentationRequested_ = true;
    // If this load starts at generation 4 and a refresh moves the store to 5, the result for 4 is
    // dropped below and the newer load sets the state.
    const std::uint64_t generation = cacheGeneration_;
    setAttachmentCacheState({CacheState::Loading{}});
    const QPointer<SettingsDataStore> self(this);
    const std::shared_ptr<AttachmentCacheMaintenance> port = attachmentCache_;
    std::optional<AttachmentCacheLoadOutcome> outcome;
    try {
        outcome = co_await port->loadUsage();
    } catch (...) {
        // A thrown error is a storage failure.
    }
    if (!self || cacheGeneration_ != generation) {
        co_return;
    }
    const auto failedLoad = [](Failure failure) {
        return CacheState{CacheState::Failed{.operation = Operation::load, .failure = failure}};
    };
    // The layers are opened in turn: no outcome means the port threw, an outcome without a value
    // carries the port's own error, and a value must still pass `isValid()` before it is shown.
    if (!outcome) {
        setAttachmentCacheState(failedLoad(Failure::storageFailed));
    } else if (!outcome->has_value()) {
        setAttachmentCacheState(failedLoad(outcome->error()));
    } else if (!(*outcome)->isValid()) {
        setAttachmentCacheState(failedLoad(Failure::indexInvalid));
    } else {
        setAttachmentCacheState({CacheState::Ready{.usage = **outcome}});
    }
}

void SettingsDataStore::cancelAttachmentCachePresentation() {
    cachePresentationRequested_ = false;
    // The port's running work is not stopped; the new number only makes its result count for
    // nothing.
    ++cacheGeneration_;
    setAttachmentCacheState(attachmentCache_ ? CacheState{CacheState::Idle{}}
                                             : CacheState{CacheState::Unavailable{}});
}

QCoro::Task<void> SettingsDataStore::refreshAttachmentCacheIfPresented() {
    if (!cachePresentationRequested_) {
        co_return;
    }
    ++cacheGeneration_;
    // Idle lifts the busy guard; without it `loadAttachmentCache()` would return at once while a
    // load or clear is running.
    setAttachmentCacheState({CacheState::Idle{}});
    co_await loadAttachmentCache();
}

QCoro::Task<void> SettingsDataStore::retryAttachmentCache() {
    const auto* failed = std::get_if<CacheState::Failed>(&attachmentCacheState_.value);
    if (failed == nullptr) {
        co_return;
    }
    if (failed->operation == Operation::clear) {
        co_await clearCurrentWorkspaceCache();
    } else {
        co_await loadAttachmentCache();
    }
}

QCoro::Task<SettingsDataStore::ClearResult> SettingsDataStore::clearCurrentWorkspaceCache() {
    if (!attachmentCache_ || attachmentCacheState_.busy()) {
        co_return std::nullopt;
    }
    const std::uint64_t generation = cacheGeneration_;
    // Taken before the state changes and put into each failed clear, so the earlier figures
    // survive an error.
    const std::optional<AttachmentCacheUsage> prior = attachmentCacheState_.usage();
    setAttachmentCacheState({CacheState::Clearing{.usage = prior}});
    const QPointer<SettingsDataStore> self(this);
    const std::shared_ptr<AttachmentCacheMaintenance> port = attachmentCache_;
    std::optional<AttachmentCacheClearOutcome> outcome;
    try {
        outcome = co_await port->clearCurrentWorkspace();
    } catch (...) {
        // A thrown error is a storage failure.
    }
    if (!self || cacheGeneration_ != generation) {
        co_return std::nullopt;
    }
    const auto failedClear = [&prior](Failure failure) {
        return CacheState{
            CacheState::Failed{.operation = Operation::clear, .failure = failure, .usage = prior}};
    };
    if (!outcome) {
        setAttachmentCacheState(failedClear(Failure::storageFailed));
        co_return AttachmentCacheClearOutcome{std::unexpected(Failure::storageFailed)};
    }
    if (!outcome->has_value()) {
        setAttachmentCacheState(failedClear(outcome->error()));
        co_return *outcome;
    }
    const std::optional<AttachmentCacheUsage>& after = **outcome;
    if (!after) {
        // Cleared, but the figures afterwards are unknown: a retry loads them.
        setAttachmentCacheState(
            {CacheState::Failed{.operation = Operation::load, .failure = Failure::storageFailed}});
        co_return *outcome;
    }
    // The port reported success, but figures that break their rules turn both the state and the
    // answer into a failure, and a retry then clears again.
    if (!after->isValid()) {
        setAttachmentCacheState(failedClear(Failure::indexInvalid));
        co_return AttachmentCacheClearOutcome{std::unexpected(Failure::indexInvalid)};
    }
    setAttachmentCacheState({CacheState::Ready{.usage = *after}});
    co_return *outcome;
}

}  // namespace quorla::ui
