/*
 * Puts a notification store over recording fakes and takes it apart again without leaving one of
 * its calls suspended. The constructor hands the store callbacks that capture `this` and a pointer
 * to `diagnostics`, so the harness must stay at one address and outlive the store's work. Whatever
 * the store calls lands in a fake's queue or in a plain field, where a test answers or reads it.
 * The destructor stops the store, fails the waiting calls until none is left, and only then lets
 * the store go.
 */
#include "AppComposition/testing/NotificationStoreHarness.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"

namespace quorla::app_composition::testing {

// `diagnostics` copies `clock` here, which works because the header declares `clock` first; with
// the two swapped it would receive an empty pointer.
NotificationStoreHarness::NotificationStoreHarness()
    : clock(std::make_shared<runtime::FakeClock>(1.7e12)),
      diagnostics(clock, []() -> QCoro::Task<std::int64_t> { co_return 2; }) {
    authentication->user = app_logic::AuthenticationUser{.uid = "u1"};
    store = NotificationStore::create({
        .port = port,
        .authentication = authentication,
        .lifecycle = lifecycle,
        .locale = rpc_contract::BootstrapLocale::en,
        .analytics = analytics,
        .registerDevice =
            [this](std::string userID, taskapp::v1::RegisterDeviceRequest request,
                   runtime::CallContext context) {
                return registrations.call(std::move(userID), std::move(request),
                                          std::move(context));
            },
        .readTargetWorkspace =
            [this](std::string workspaceID) { return workspaceReads.call(std::move(workspaceID)); },
        .currentTaskListSelection = [this] { return selection; },
        .readTargetTask =
            [this](app_logic::NotificationTapTarget target) {
                return taskReads.call(std::move(target));
            },
        .selectWorkspace =
            [this](std::string workspaceID) {
                return workspaceSelections.call(std::move(workspaceID));
            },
        .navigate = [this](app_logic::Route route) { routes.push_back(std::move(route)); },
        .onPermissionResolved = [this] { ++permissionResolutions; },
        .diagnostics = &diagnostics,
    });
}

NotificationStoreHarness::~NotificationStoreHarness() {
    store->stop();
    const auto over = std::make_exception_ptr(std::runtime_error("test over"));
    // A failed answer may let the store make its next call, which fails in turn.
    do {
        port->failWaiting(over);
        registrations.failWaiting(over);
        workspaceReads.failWaiting(over);
        taskReads.failWaiting(over);
        workspaceSelections.failWaiting(over);
        // Resumes what the failures woke before the counts below are read. A call made during this
        // run is counted as waiting and brings another round; without the run it would be missed
        // and stay suspended.
        runtime::runUntilIdle();
    } while (port->permissionReads.waiting() + port->tokenReads.waiting() +
                 registrations.waiting() + workspaceReads.waiting() + taskReads.waiting() +
                 workspaceSelections.waiting() >
             0);
    // Drops the harness's own reference while the fakes and fields behind the callbacks still
    // exist, then lets work queued by the release finish.
    store.reset();
    runtime::runUntilIdle();
}

bool NotificationStoreHarness::pushTokenRegistered(const std::string& userID) {
    // Drives the event loop until the collection answers, so other ready work, the store's
    // included, may run during this call.
    return runtime::runToCompletion(diagnostics.collect(userID, std::nullopt, false))
        .pushTokenRegistered;
}

std::vector<std::string> NotificationStoreHarness::sentTokens() const {
    std::vector<std::string> tokens;
    // A recorded call is a tuple of its arguments in callback order: 0 is the user ID, 1 the
    // request, 2 the context.
    for (const auto& call : registrations.calls()) {
        tokens.push_back(std::get<1>(call).fcm_token());
    }
    return tokens;
}

taskapp::v1::RegisterDeviceResponse registrationAnswer(int status) {
    taskapp::v1::RegisterDeviceResponse response;
    response.set_status(static_cast<taskapp::v1::DeviceRegistrationStatus>(status));
    return response;
}

}  // namespace quorla::app_composition::testing
