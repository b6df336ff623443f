// The process-wide holder of the hooks a background refresh of the widget's data would call.
#pragma once

#include <functional>

#include <QCoro/QCoroTask>

namespace quorla::app {

// Both hooks are empty until the composition root sets them; nothing in the application calls
// them, the launch only makes sure the instance exists. Hooks are set and called on the main
// thread.
class BackgroundWidgetRefreshRuntime final {
public:
    BackgroundWidgetRefreshRuntime(const BackgroundWidgetRefreshRuntime&) = delete;
    BackgroundWidgetRefreshRuntime& operator=(const BackgroundWidgetRefreshRuntime&) = delete;

    // The one instance, made on first use (safe from any thread).
    [[nodiscard]] static BackgroundWidgetRefreshRuntime& shared();

    // Pauses the foreground account session before the refresh.
    std::function<QCoro::Task<void>()> pauseForegroundSession;
    // Told when the refresh is done.
    std::function<void()> finished;

private:
    BackgroundWidgetRefreshRuntime() = default;
};

}  // namespace quorla::app
