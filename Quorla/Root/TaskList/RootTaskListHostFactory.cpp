/*
 * Builds the window's task list host by gathering stores, clocks, the current route and the AI
 * extraction callbacks from the environment and the settings. The environment's task list
 * composition is obtained first, because the host takes a pointer to its store. The AI callbacks
 * look things up in the environment when they are called, so the linked account, the client and
 * the allowance are those of that moment. A connection made last passes later navigator changes to
 * the host as its new route.
 */
#include "Quorla/Root/TaskList/RootTaskListHostFactory.h"

#include <utility>
#include <variant>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "AppLogic/AIExtraction/AIExtractionUsageLogic.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "Runtime/Clock.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {
namespace {

// What the ready workspace has left this month of the mode's allowance, by its synced usage and
// limits; nothing while no workspace is ready.
std::int64_t remainingAIExtractions(const AppEnvironment& environment,
                                    app_logic::AIExtractionMode mode) {
    const auto* ready = std::get_if<local_db::LocalReadyTaskListState>(
        &environment.accountData->state().local.value);
    if (ready == nullptr) {
        return 0;
    }
    // The time is read on each call, so a window left open into a new month asks with that month's
    // time.
    return app_logic::AIExtractionUsageLogic::remaining(
        ready->workspaceFigures.limits, ready->workspaceFigures.aiExtractionUsage, mode,
        environment.services().wallClock->nowMilliseconds());
}

RootTaskListAIExtraction rootTaskListAIExtraction(AppEnvironment& environment) {
    // The callbacks hold this plain pointer without a guard, so they may run only while the
    // environment lives.
    AppEnvironment* held = &environment;
    return {
        .hasLinkedAccount = [held] { return held->accountLink().hasLinkedAccount(); },
        .makeClient = [held] { return held->aiExtractionClientFactory()(*held); },
        .makeDirectClient = [held] { return held->makeDirectAIClient(); },
        .preferences = environment.services().preferences,
        .remaining =
            [held](app_logic::AIExtractionMode mode) {
                return remainingAIExtractions(*held, mode);
            },
        .scenePresentation = nullptr,
    };
}

}  // namespace

// With a `parent` given, the returned pointer must be destroyed or released before that parent is,
// since a QObject parent deletes its remaining children itself.
std::unique_ptr<RootTaskListHost> makeRootTaskListHost(AppEnvironment& environment,
                                                       RootTaskListHostSettings settings,
                                                       QObject* parent) {
    TaskListComposition& taskList = environment.taskList(settings.displaySettings);
    ui::AppNavigator* navigator = environment.services().navigator;
    // The route is passed at construction because the connection below reports only later changes.
    // `onInviteMembers` is moved out of `settings`; the stores are handed over as plain pointers
    // and stay owned elsewhere.
    auto host = std::make_unique<RootTaskListHost>(
        RootTaskListHost::Inputs{
            .stores = {.taskList = &taskList.store(),
                       .accountData = environment.accountData.get(),
                       .navigator = navigator,
                       .notices = environment.notices.get(),
                       .displaySettings = settings.displaySettings,
                       .announcements = settings.announcements,
                       .userConfig = settings.userConfig,
                       .workspaceBackgrounds = settings.workspaceBackgrounds},
            .wallClock = environment.services().wallClock,
            .monotonicClock = environment.services().waitClock,
            .route = navigator->state().taskList,
            .onInviteMembers = std::move(settings.onInviteMembers),
            .publicAssetsBaseURL = environment.runtimeConfig.publicAssetsBaseURL,
            .lifecycle = environment.lifecycle,
            .aiExtraction = rootTaskListAIExtraction(environment),
        },
        parent);
    // After the host's own handler, which reconciles the route it showed until now.
    QObject::connect(navigator, &ui::AppNavigator::stateChanged, host.get(),
                     [host = QPointer(host.get()), navigator] {
                         // The host is also the connection's context object, so the connection
                         // ends with it.
                         if (host) {
                             host->setRoute(navigator->state().taskList);
                         }
                     });
    return host;
}

}  // namespace quorla::app
