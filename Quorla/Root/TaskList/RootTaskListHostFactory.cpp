#include "Quorla/Root/TaskList/RootTaskListHostFactory.h"

#include <utility>

#include <QPointer>

#include "AppComposition/AccountData/AccountDataStore.h"
#include "AppComposition/AccountLinkStore.h"
#include "Quorla/AppEnvironment/AppEnvironment.h"
#include "Quorla/AppEnvironment/TaskListComposition.h"
#include "Quorla/ApplicationLifecycle/ApplicationLifecycle.h"
#include "Quorla/Root/TaskList/RootTaskListHost.h"
#include "UI/Navigation/AppNavigator.h"
#include "UI/Notices/NoticeStore.h"

namespace quorla::app {
namespace {

// The device keeps no AI usage or limits of the workspace: the allowance reads as the most one
// extraction may take, and the server refuses what goes past the real one.
constexpr std::int64_t kRootAIExtractionAllowance = 10;

RootTaskListAIExtraction rootTaskListAIExtraction(AppEnvironment& environment) {
    AppEnvironment* held = &environment;
    return {
        .hasLinkedAccount = [held] { return held->accountLink().hasLinkedAccount(); },
        .makeClient = [held] { return held->aiExtractionClientFactory()(*held); },
        .makeDirectClient = [held] { return held->makeDirectAIClient(); },
        .preferences = environment.services().preferences,
        .remaining = [](app_logic::AIExtractionMode) { return kRootAIExtractionAllowance; },
        .scenePresentation = nullptr,
    };
}

}  // namespace

std::unique_ptr<RootTaskListHost> makeRootTaskListHost(AppEnvironment& environment,
                                                       RootTaskListHostSettings settings,
                                                       QObject* parent) {
    TaskListComposition& taskList = environment.taskList(settings.displaySettings);
    ui::AppNavigator* navigator = environment.services().navigator;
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
                         if (host) {
                             host->setRoute(navigator->state().taskList);
                         }
                     });
    return host;
}

}  // namespace quorla::app
