// The onboarding store over the real controller, whose ports are fakes, keeping its flag in a
// preferences file of a temporary folder.
#pragma once

#include <filesystem>
#include <memory>

#include <QTemporaryDir>

#include "AppComposition/OnboardingStore.h"
#include "AppComposition/PreferencesOnboardingCompletionPersistence.h"
#include "AppLogic/Bootstrap/AuthenticatedAccountBootstrap.h"
#include "AppLogic/Onboarding/OnboardingController.h"
#include "AppLogic/testing/Account/FakeAuthenticationAdapter.h"
#include "AppLogic/testing/Account/FakeCredentialPorts.h"
#include "AppLogic/testing/Account/FakeLocalPurgePorts.h"
#include "AppLogic/testing/Bootstrap/FakeBootstrapProbing.h"
#include "AppLogic/testing/FakeTaskAppRPC.h"
#include "AppLogic/testing/Onboarding/FakeOnboardingAccountPreparing.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition::testing {

// Anonymous starts are answered through `probe`, their account preparation through
// `preparations`. The controller starts in `initial`.
struct OnboardingStoreHarness {
    // The initializer list reads `probe`, `authentication` and the other ports, which their
    // default initializers have filled by then only because `controller` is declared last. Moved
    // above them, it would be built from pointers not yet constructed. The closing callback does
    // nothing.
    explicit OnboardingStoreHarness(app_logic::OnboardingState initial = {})
        : controller(app_logic::OnboardingController::create(
              std::move(initial), probe, authentication, credentials,
              app_logic::AuthenticatedAccountBootstrap(authentication, rpc, accountData),
              preparations, [] {})) {}

    // Asks the persistence and not the controller, so a test sees what was kept under the store's
    // key, whatever state the controller is in.
    [[nodiscard]] bool storedCompletion() const {
        return persistence->boolValue(OnboardingStore::completionKey);
    }

    // Declared first because the path of `preferences` comes from it. Fields go in reverse order,
    // so the folder is removed after the harness has dropped its references to the file object; a
    // test that keeps `preferences` longer holds one whose folder is gone.
    QTemporaryDir folder;
    std::shared_ptr<shared_preferences::PreferencesFile> preferences =
        std::make_shared<shared_preferences::PreferencesFile>(
            std::filesystem::path(folder.filePath("preferences.ini").toStdString()));
    // Works on the same `preferences` object a test can reach, so a flag may be set or read
    // through either.
    std::shared_ptr<PreferencesOnboardingCompletionPersistence> persistence =
        std::make_shared<PreferencesOnboardingCompletionPersistence>(preferences);
    std::shared_ptr<app_logic::testing::FakeBootstrapProbing> probe =
        std::make_shared<app_logic::testing::FakeBootstrapProbing>();
    // The controller and the account bootstrap inside it share this one adapter, so a user set
    // here is seen by both.
    std::shared_ptr<app_logic::testing::FakeAuthenticationAdapter> authentication =
        std::make_shared<app_logic::testing::FakeAuthenticationAdapter>();
    std::shared_ptr<app_logic::testing::FakeFederatedCredentialSource> credentials =
        std::make_shared<app_logic::testing::FakeFederatedCredentialSource>();
    // Reaches the controller only through the account bootstrap, as `accountData` does.
    std::shared_ptr<app_logic::testing::FakeTaskAppRPC> rpc =
        std::make_shared<app_logic::testing::FakeTaskAppRPC>();
    std::shared_ptr<app_logic::testing::FakeAccountDataConnecting> accountData =
        std::make_shared<app_logic::testing::FakeAccountDataConnecting>();
    std::shared_ptr<app_logic::testing::FakeOnboardingAccountPreparing> preparations =
        std::make_shared<app_logic::testing::FakeOnboardingAccountPreparing>();
    // Destroyed first, while the harness still holds the fakes it was given.
    std::shared_ptr<app_logic::OnboardingController> controller;
};

}  // namespace quorla::app_composition::testing
