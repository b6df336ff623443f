/*
 * Checks how ApplicationLifecycleSource turns Qt's application states into phases and drops
 * repeats. The test emits Qt's signal by hand and reads the stream only afterwards, through
 * takePhases, so the stream has to hold the phases until then.
 */
#include <optional>
#include <vector>

#include <QGuiApplication>

#include <gtest/gtest.h>

#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Notices/ApplicationLifecycleSource.h"

namespace quorla::ui {
namespace {

using app_logic::AppLifecyclePhase;

// Stops early if the stream ends, and the shorter result then fails the comparison. On a stream
// that stays open it waits until count phases have come.
QCoro::Task<std::vector<AppLifecyclePhase>> takePhases(
    runtime::AsyncStream<AppLifecyclePhase> phases, std::size_t count) {
    std::vector<AppLifecyclePhase> taken;
    while (taken.size() < count) {
        const std::optional<AppLifecyclePhase> phase = co_await phases.next();
        if (!phase) {
            break;
        }
        taken.push_back(*phase);
    }
    co_return taken;
}

TEST(ApplicationLifecycleSourceTest, ItPassesOnEachChangeOfTheApplicationsState) {
    ApplicationLifecycleSource source;
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(source.currentPhase(), AppLifecyclePhase::active);
    auto phases = source.phases();
    // Six states give three phases: the first active repeats the current phase, the second
    // inactive repeats the first, and hidden and suspended are both background.
    for (const Qt::ApplicationState state :
         {Qt::ApplicationActive, Qt::ApplicationInactive, Qt::ApplicationInactive,
          Qt::ApplicationHidden, Qt::ApplicationSuspended, Qt::ApplicationActive}) {
        Q_EMIT qGuiApp->applicationStateChanged(state);
    }
    EXPECT_EQ(source.currentPhase(), AppLifecyclePhase::active);
    const std::vector<AppLifecyclePhase> expected = {
        AppLifecyclePhase::inactive, AppLifecyclePhase::background, AppLifecyclePhase::active};
    // Repeats are not passed on.
    EXPECT_EQ(runtime::runToCompletion(takePhases(std::move(phases), expected.size())), expected);
}

}  // namespace
}  // namespace quorla::ui
