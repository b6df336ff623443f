/*
 * Mirrors three stored review banner values in memory and signals their changes. The recording
 * methods update the member and then write the persistence, while shouldShow answers from memory
 * alone, so what another process wrote counts there only once a refresh or the next recorded
 * completion has read it.
 */
#include "AppComposition/StartUp/ReviewBannerStore.h"

#include <limits>
#include <string_view>
#include <utility>

#include <QVariant>

#include "AppLogic/TaskList/ReviewBannerLogic.h"
#include "Runtime/Observation.h"
#include "SharedPreferences/ReviewBannerPersistence.h"

namespace quorla::app_composition {
namespace {

constexpr std::string_view reviewBannerCompletionCountKey = "reviewBanner.completionCount";
constexpr std::string_view reviewBannerSuppressedUntilKey =
    "reviewBanner.suppressedUntilMilliseconds";
constexpr std::string_view reviewBannerRequestedSystemReviewKey =
    "reviewBanner.hasRequestedSystemReview";

}  // namespace

// `persistence` must not be null, as it is read at once. Signals from this first refresh reach no
// one, since nothing can be connected yet.
ReviewBannerStore::ReviewBannerStore(
    std::shared_ptr<shared_preferences::ReviewBannerPersistence> persistence, QObject* parent)
    : QObject(parent), persistence_(std::move(persistence)) {
    refresh();
}

ReviewBannerStore::~ReviewBannerStore() = default;

void ReviewBannerStore::refresh() {
    runtime::assignIfChanged(completionCount_,
                             persistence_->integer(reviewBannerCompletionCountKey),
                             [this] { Q_EMIT completionCountChanged(); });
    // A stored 0 stands for no suppression and becomes an empty optional.
    const double suppressedUntil = persistence_->doubleValue(reviewBannerSuppressedUntilKey);
    runtime::assignIfChanged(
        suppressedUntilMilliseconds_,
        suppressedUntil == 0 ? std::nullopt : std::optional<double>(suppressedUntil),
        [this] { Q_EMIT suppressedUntilMillisecondsChanged(); });
    runtime::assignIfChanged(hasRequestedSystemReview_,
                             persistence_->integer(reviewBannerRequestedSystemReviewKey) != 0,
                             [this] { Q_EMIT hasRequestedSystemReviewChanged(); });
}

// The values in memory are replaced, not merged: 3 completions here and 10 in the new persistence
// give 10. Inside this class the name hides QObject::connect, which has to be qualified.
void ReviewBannerStore::connect(
    std::shared_ptr<shared_preferences::ReviewBannerPersistence> persistence) {
    persistence_ = std::move(persistence);
    refresh();
}

void ReviewBannerStore::recordTaskCompletion() {
    // With 4 in memory and 6 stored by another process, the result is 7. The maximum is kept as it
    // is, because signed overflow is undefined.
    const std::int64_t stored = persistence_->integer(reviewBannerCompletionCountKey);
    const std::int64_t count =
        stored == std::numeric_limits<std::int64_t>::max() ? stored : stored + 1;
    runtime::assignIfChanged(completionCount_, count, [this] { Q_EMIT completionCountChanged(); });
    persistence_->set(QVariant::fromValue<qint64>(count), reviewBannerCompletionCountKey);
}

bool ReviewBannerStore::shouldShow(double nowMilliseconds) const {
    return app_logic::ReviewBannerLogic::shouldShow(completionCount_, suppressedUntilMilliseconds_,
                                                    nowMilliseconds);
}

void ReviewBannerStore::suppress(bool rated, double nowMilliseconds) {
    // The new time replaces an earlier one outright, even a later-lying one.
    const double until = app_logic::ReviewBannerLogic::suppressedUntil(nowMilliseconds, rated);
    runtime::assignIfChanged(suppressedUntilMilliseconds_, std::optional<double>(until),
                             [this] { Q_EMIT suppressedUntilMillisecondsChanged(); });
    persistence_->set(QVariant(until), reviewBannerSuppressedUntilKey);
}

void ReviewBannerStore::recordSystemReviewRequest() {
    runtime::assignIfChanged(hasRequestedSystemReview_, true,
                             [this] { Q_EMIT hasRequestedSystemReviewChanged(); });
    // Written as 1 because refresh reads an integer and takes any value but 0 as true.
    persistence_->set(QVariant(1), reviewBannerRequestedSystemReviewKey);
}

}  // namespace quorla::app_composition
