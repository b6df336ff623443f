// The counters behind the banner that asks the user to rate the application, kept in preferences
// that the widget also writes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QObject>

namespace quorla::shared_preferences {
class ReviewBannerPersistence;
}

namespace quorla::app_composition {

// Main thread only. The application builds it over its own preferences and connects it to the
// group's once those are available; the widget builds one over the group's. Another process may
// count completions in the same preferences, so `recordTaskCompletion` counts from the stored value
// and `refresh` takes in what others wrote.
class ReviewBannerStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 completionCount READ completionCount NOTIFY completionCountChanged)
    Q_PROPERTY(bool hasRequestedSystemReview READ hasRequestedSystemReview NOTIFY
                   hasRequestedSystemReviewChanged)

public:
    explicit ReviewBannerStore(
        std::shared_ptr<shared_preferences::ReviewBannerPersistence> persistence,
        QObject* parent = nullptr);
    ~ReviewBannerStore() override;

    [[nodiscard]] std::int64_t completionCount() const { return completionCount_; }
    // Milliseconds since 1970 until which the banner stays away; notifies
    // `suppressedUntilMillisecondsChanged`.
    [[nodiscard]] std::optional<double> suppressedUntilMilliseconds() const {
        return suppressedUntilMilliseconds_;
    }
    [[nodiscard]] bool hasRequestedSystemReview() const { return hasRequestedSystemReview_; }

    // Reads the three counters from the persistence again.
    void refresh();
    // Switches to `persistence` and reads its counters.
    void connect(std::shared_ptr<shared_preferences::ReviewBannerPersistence> persistence);
    // One more completion on top of the stored count (saturating), written back.
    void recordTaskCompletion();
    [[nodiscard]] bool shouldShow(double nowMilliseconds) const;
    // Keeps the banner away for a year once rated, for 30 days when put off.
    void suppress(bool rated, double nowMilliseconds);
    void recordSystemReviewRequest();

Q_SIGNALS:
    void completionCountChanged();
    void suppressedUntilMillisecondsChanged();
    void hasRequestedSystemReviewChanged();

private:
    std::shared_ptr<shared_preferences::ReviewBannerPersistence> persistence_;
    std::int64_t completionCount_ = 0;
    std::optional<double> suppressedUntilMilliseconds_;
    bool hasRequestedSystemReview_ = false;
};

}  // namespace quorla::app_composition
