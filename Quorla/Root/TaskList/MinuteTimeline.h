// A date that moves on at every wall-clock minute boundary.
#pragma once

#include <memory>
#include <optional>

#include <QObject>

#include "Runtime/TaskHandle.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::app {

// Main thread only. `date` (milliseconds since 1970) starts as the boundary at or before the
// clock's reading and, from `start()` on, becomes each later boundary as the clock passes it: a
// late wake publishes the latest boundary passed, never a future one. Destroying it stops it.
class MinuteTimeline final : public QObject {
    Q_OBJECT

public:
    static constexpr double kMinuteMilliseconds = 60'000;

    explicit MinuteTimeline(std::shared_ptr<runtime::Clock> clock, QObject* parent = nullptr);
    ~MinuteTimeline() override;

    [[nodiscard]] double date() const { return date_; }
    // Sleeps to the next boundary, again and again; a second call does nothing.
    void start();

    // The minute boundary at or before `milliseconds`.
    [[nodiscard]] static double boundary(double milliseconds);

Q_SIGNALS:
    void dateChanged();

private:
    std::shared_ptr<runtime::Clock> clock_;
    double date_;
    std::optional<runtime::TaskHandle<void>> task_;
};

}  // namespace quorla::app
