// The widget process's surroundings in a test: "u1"'s account database (its personal workspace
// "w1") made by the application's open in the group folder of a temporary containers root, the
// signed-in user as one record in an in-memory secure store, and a gate whose resumes and suspends
// are counted.
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QNetworkAccessManager>

#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/SettableDisplayTimeZoneSource.h"
#include "AppLogic/testing/Widget/WidgetDatabaseFixtures.h"
#include "FirebaseAdapters/Auth/CloudAuthUser.h"
#include "FirebaseAdapters/Configuration/FirebaseRuntime.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "QuorlaWidget/Data/WidgetServices.h"
#include "RPC/Metadata/SystemInfo.h"
#include "Runtime/AppGroupContainer.h"
#include "Runtime/testing/FakeClock.h"
#include "Secrets/testing/InMemorySecretBackend.h"
#include "Secrets/testing/PrivateSessionBus.h"

namespace quorla::widget::testing {

inline constexpr char kAccessGroup[] = "quorla-widget-test-auth";

// An open task of list "l1" ("Errands") in "w1".
inline domain::Task taskOfL1(const std::string& id) {
    domain::Task task = app_logic::testing::widgetTask(id, "l1", "w1");
    task.title = domain::TaskTitle{"Task " + id};
    return task;
}

// A desktop whose metadata reads the same on every machine the tests run on.
struct FixedSystemInfo final : rpc::SystemInfo {
    std::string kernelRelease() const override { return "6.1.0-18-amd64"; }
    std::optional<std::string> productName() const override { return "Test Machine"; }
    std::string machine() const override { return "x86_64"; }
    std::string timeZoneId() const override { return "UTC"; }
    std::vector<std::string> uiLanguages() const override { return {"en-US"}; }
    std::string localeName() const override { return "en_US"; }
};

// Qt connects the session bus once per process: every test of this executable talks to one
// private bus of its own, never to the desktop's.
inline void useTestSessionBus() {
    static const secrets::testing::SessionBusAddress address(
        secrets::testing::PrivateSessionBus::bare().address());
}

class WidgetTestProcess {
public:
    explicit WidgetTestProcess(const std::vector<domain::Task>& tasks = {})
        : WidgetTestProcess({app_logic::testing::widgetList("l1", "Errands", "w1")}, tasks) {}
    // With `lists` of "w1" in place of "l1".
    WidgetTestProcess(const std::vector<domain::List>& lists,
                      const std::vector<domain::Task>& tasks)
        : account(lists, tasks, true) {
        std::ofstream(account.file("cloud-config.json"))
            << R"({"projectId": "quorla-tests", "apiKey": "test-key"})";
        services.database = persistence::testing::accountDatabaseTestEnvironment(
            account.file("containers"), account.clock());
        services.database.bundle.values.emplace(std::string(runtime::kAuthAccessGroupInfoKey),
                                                std::string(kAccessGroup));
        services.gate =
            std::make_shared<WidgetDatabaseGate>([this] { ++resumes; }, [this] { ++suspends; });
        services.firebase = std::make_shared<firebase_adapters::FirebaseRuntime>(
            firebase_adapters::FirebaseRuntimeServices{
                .bundle = services.database.bundle,
                .configEnvironment = {.cloudConfigFile =
                                          account.file("cloud-config.json").string()},
                .http = {.network = &network, .clock = account.clock().get()},
                .wallClock = account.clock().get(),
                .documentsClock = account.clock().get(),
                .secretBackend = secrets,
                .openBrowser = [](const std::string&) { return false; }});
        services.preferredLanguages = [] { return std::vector<std::string>{"en-US"}; };
        services.timeZone = timeZone;
        services.monotonicClock = monotonicClock;
        useTestSessionBus();
        signIn(app_composition::testing::kUserID);
    }

    // `uid` is the user the application signed in, from now on.
    void signIn(const std::string& uid) {
        secrets->plant(kAccessGroup, firebase_adapters::kCloudAuthUserKey,
                       firebase_adapters::encodeCloudAuthUser({.uid = uid,
                                                               .isAnonymous = true,
                                                               .refreshToken = "refresh-" + uid,
                                                               .idToken = "token-" + uid,
                                                               .expiresAtMilliseconds = 1e15}));
    }
    void signOut() { secrets->remove(kAccessGroup, firebase_adapters::kCloudAuthUserKey); }

    // The group's folder, where the application keeps the account databases and preferences.
    [[nodiscard]] std::filesystem::path groupFolder() const {
        return *runtime::appGroupContainer(services.database.containersRoot,
                                           persistence::testing::kTestAppGroup);
    }

    app_composition::testing::LocalAccountFixture account;
    QNetworkAccessManager network;
    std::shared_ptr<secrets::testing::InMemorySecretBackend> secrets =
        std::make_shared<secrets::testing::InMemorySecretBackend>();
    std::shared_ptr<app_composition::testing::SettableDisplayTimeZoneSource> timeZone =
        std::make_shared<app_composition::testing::SettableDisplayTimeZoneSource>("UTC");
    // The clock that never steps: completions' allowances, the window placement's quiet time.
    std::shared_ptr<runtime::FakeClock> monotonicClock = std::make_shared<runtime::FakeClock>(0);
    int resumes = 0;
    int suspends = 0;
    WidgetServices services;
};

}  // namespace quorla::widget::testing
