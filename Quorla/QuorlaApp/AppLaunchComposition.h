// The launch recipe: the steps the launch task calls, never their collaborators directly, so a
// test can script them.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

namespace quorla::app_composition {
class ProductAnalyticsStore;
}

namespace quorla::app {

class AppEnvironment;

struct AppLaunchComposition {
    // Configures the cloud clients; throws when the configuration cannot be used.
    std::function<void()> configureFirebase;
    std::function<QCoro::Task<void>()> prepareForeground;
    // Reads the stored sign-in (off the main thread: a keyring may ask to be unlocked first):
    // true when there is a signed-in user to come back to. Throws what the store threw, which
    // fails the start: a returning user is never taken for a new one. None: nothing to read.
    std::function<QCoro::Task<bool>()> readSignedInUser{};
    // The environment, or the error of the step that failed.
    std::function<QCoro::Task<std::shared_ptr<AppEnvironment>>()> makeEnvironment;
    // The one analytics store, over a new environment; throws when it cannot be built.
    std::function<std::shared_ptr<app_composition::ProductAnalyticsStore>(
        const std::shared_ptr<AppEnvironment>&)>
        makeAnalytics;
    // Once the environment is stored: what starts with it (the local MCP server); the launch run
    // awaits it.
    std::function<QCoro::Task<void>(std::shared_ptr<AppEnvironment>)> startEnvironment;
    std::function<void(std::exception_ptr)> reportFailure;
    // A failure found before the launch (a folder the application cannot write): the cloud
    // clients are not configured, and the first run in the active phase shows it.
    std::exception_ptr startupFailure{};
    // Makes and checks the folders again once the person has mended the one that failed; throws
    // StartupFolderError for one that still fails. None: a folder failure is not tried again.
    std::function<void()> prepareFolders{};
};

}  // namespace quorla::app
