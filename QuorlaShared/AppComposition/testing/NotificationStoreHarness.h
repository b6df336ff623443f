// A notification store over fakes of everything it calls, for the store's tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppComposition/Notifications/NotificationStore.h"
#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/Notifications/NotificationTapLocalState.h"
#include "AppLogic/Notifications/NotificationTapTarget.h"
#include "AppLogic/testing/Account/FakeAsyncCall.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/AccountData/FakeAppLifecycleSource.h"
#include "AppLogic/testing/Notifications/FakeNotificationPort.h"
#include "AppLogic/testing/Notifications/RecordingNotificationAnalytics.h"
#include "Runtime/CallContext.h"
#include "taskapp/v1/app.pb.h"

namespace quorla::runtime {
class FakeClock;
}

namespace quorla::app_composition::testing {

// Main thread only. "u1" is signed in and the application is active; the store, not started,
// registers in English. Every call the store makes waits for the test's answer; calls still
// waiting when the harness goes fail.
class NotificationStoreHarness {
public:
    NotificationStoreHarness();
    ~NotificationStoreHarness();
    NotificationStoreHarness(const NotificationStoreHarness&) = delete;
    NotificationStoreHarness& operator=(const NotificationStoreHarness&) = delete;

    // Whether the diagnostics report a push token registered for `userID`.
    [[nodiscard]] bool pushTokenRegistered(const std::string& userID);
    // The push token each registration call carried, in call order ("" for none).
    [[nodiscard]] std::vector<std::string> sentTokens() const;

    std::shared_ptr<app_logic::testing::FakeNotificationPort> port =
        std::make_shared<app_logic::testing::FakeNotificationPort>();
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication =
        std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
    std::shared_ptr<app_logic::testing::FakeAppLifecycleSource> lifecycle =
        std::make_shared<app_logic::testing::FakeAppLifecycleSource>();
    std::shared_ptr<app_logic::testing::RecordingNotificationAnalytics> analytics =
        std::make_shared<app_logic::testing::RecordingNotificationAnalytics>();
    app_logic::testing::FakeAsyncCall<taskapp::v1::RegisterDeviceResponse, std::string,
                                      taskapp::v1::RegisterDeviceRequest, runtime::CallContext>
        registrations{"registerDevice"};
    app_logic::testing::FakeAsyncCall<std::optional<app_logic::NotificationTapWorkspace>,
                                      std::string>
        workspaceReads{"readTargetWorkspace"};
    app_logic::testing::FakeAsyncCall<std::optional<app_logic::NotificationTapTask>,
                                      app_logic::NotificationTapTarget>
        taskReads{"readTargetTask"};
    app_logic::testing::FakeAsyncCall<void, std::string> workspaceSelections{"selectWorkspace"};
    app_logic::TaskListRoute::Selection selection = app_logic::TaskListRoute::FirstList{};
    std::vector<app_logic::Route> routes;
    int permissionResolutions = 0;
    std::shared_ptr<runtime::FakeClock> clock;
    SupportRequestDiagnosticsSource diagnostics;
    std::shared_ptr<NotificationStore> store;
};

// A registration answer with `status`, which may be a number the contract does not name.
[[nodiscard]] taskapp::v1::RegisterDeviceResponse registrationAnswer(int status);

}  // namespace quorla::app_composition::testing
