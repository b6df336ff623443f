#include "Quorla/Root/TaskDetail/RootTaskDetailHostFactory.h"

#include <chrono>
#include <memory>
#include <optional>

#include <QDBusConnection>

#include "AppComposition/TaskList/PortalReduceMotionSource.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHost.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {
namespace {

constexpr std::chrono::milliseconds kRowDeparture{300};

}  // namespace

MakeRootTaskDetailHost rootTaskDetailHosts(AppEnvironment& environment,
                                           ui::DisplaySettingsStore* displaySettings) {
    const std::weak_ptr<AppEnvironment> weak = environment.weak_from_this();
    const std::shared_ptr<const app_composition::ReduceMotionSource> motion =
        std::make_shared<app_composition::PortalReduceMotionSource>(QDBusConnection::sessionBus());
    return [weak, displaySettings, motion](const app_logic::TaskRoute& route,
                                           QObject* owner) -> RootTaskDetailHost* {
        const auto environment = weak.lock();
        if (!environment) {
            return nullptr;
        }
        TaskListComposition& taskList = environment->taskList(displaySettings);
        return new RootTaskDetailHost(
            {.stores = {.accountData = environment->accountData.get(),
                        .dueTimeHistory = &taskList.dueTimeHistory(),
                        .displayTimeZone = &taskList.displayTimeZone(),
                        .taskList = &taskList.store(),
                        .navigator = environment->navigator(),
                        .notices = environment->notices.get(),
                        .displaySettings = displaySettings,
                        .scenePresentation = nullptr},
             .route = route,
             .wallClock = environment->services().wallClock,
             .waitClock = environment->services().waitClock,
             .rowDepartureDuration = [motion]() -> std::optional<std::chrono::milliseconds> {
                 if (motion->reducesMotion()) {
                     return std::nullopt;
                 }
                 return kRowDeparture;
             },
             // Inviting members comes with the workspace flows.
             .onInviteMembers = {},
             .publicAssetsBaseURL = environment->runtimeConfig.publicAssetsBaseURL},
            owner);
    };
}

}  // namespace quorla::app
