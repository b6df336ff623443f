// An account exit recovery over a real preferences file in a temporary folder, the account data
// over the fake session opener, and closures that write one shared call log.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QByteArray>
#include <QTemporaryDir>

#include "AppComposition/AccountExit/AccountExitRecovery.h"
#include "AppComposition/AccountExit/SettingsAccountDeletionPurge.h"
#include "AppComposition/testing/AccountDataHarness.h"
#include "Persistence/testing/AccountDatabaseTestEnvironment.h"
#include "Runtime/testing/FakeClock.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition::testing {

// The log holds "persistIncompleteOnboarding", "signOutAuthentication", "resetOnboarding",
// "reloadWidgetTimelines", "releaseAccount(<user>)" and the purges' "purgeUserConfig(<user>)",
// "purgeNotifications" and "purgeBackgroundImages". The signed-in user is the account data's.
struct AccountExitHarness {
    using Log = std::vector<std::string>;

    AccountExitHarness() = default;
    AccountExitHarness(const AccountExitHarness&) = delete;
    AccountExitHarness& operator=(const AccountExitHarness&) = delete;

    // A recovery over the same preferences, as the next run of the application builds it: its
    // local purges are `purgeFor` the record's user and workspaces.
    [[nodiscard]] std::shared_ptr<AccountExitRecovery> makeRecovery() {
        auto made = AccountExitRecovery::create(
            AccountExitProgressStore(preferences),
            {
                .currentUserID = [signedIn = accountData.signedIn] { return *signedIn; },
                .signOutAuthentication =
                    [this] {
                        log->push_back("signOutAuthentication");
                        if (failSignOut) {
                            throw std::runtime_error("the sign-out failed");
                        }
                    },
                .persistIncompleteOnboarding =
                    [log = log] { log->push_back("persistIncompleteOnboarding"); },
                .resetOnboarding = [log = log] { log->push_back("resetOnboarding"); },
                .releaseAccount =
                    [this](const std::string& user) {
                        log->push_back("releaseAccount(" + user + ")");
                        accountData.controller->completeAccountExit(user);
                    },
                .reloadWidgetTimelines = [log = log] { log->push_back("reloadWidgetTimelines"); },
            });
        made->configureLocalPurge([this](const AccountExitProgress& record) {
            std::vector<domain::WorkspaceId> ids;
            for (const auto& id : record.workspaceIDs) {
                ids.push_back({id});
            }
            return purgeFor(record.userID, std::move(ids));
        });
        return made;
    }

    // The user's local purge without workspace artifacts, its database in the temporary folder;
    // its user configuration step fails while `failUserConfig` is set.
    [[nodiscard]] std::shared_ptr<SettingsAccountDeletionPurge> purgeFor(
        const std::string& user, std::optional<std::vector<domain::WorkspaceId>> prepared) {
        auto logged = [log = log](std::string entry) {
            return [log, entry = std::move(entry)]() -> QCoro::Task<void> {
                log->push_back(entry);
                co_return;
            };
        };
        return SettingsAccountDeletionPurge::create({
            .accountData = accountData.controller,
            .userID = user,
            .directory = std::nullopt,
            .environment = environment,
            .workspaceArtifacts = nullptr,
            .preparedWorkspaceIds = std::move(prepared),
            .purgeUserConfig = [this, user]() -> QCoro::Task<void> {
                log->push_back("purgeUserConfig(" + user + ")");
                if (failUserConfig) {
                    throw std::runtime_error("the configuration was not removed");
                }
                co_return;
            },
            .purgeNotifications = logged("purgeNotifications"),
            .purgeBackgroundImages = logged("purgeBackgroundImages"),
        });
    }

    void store(const AccountExitProgress& record) {
        AccountExitProgressStore(preferences).write(record);
    }
    [[nodiscard]] std::optional<AccountExitProgress> stored() const {
        return AccountExitProgressStore(preferences).read();
    }
    [[nodiscard]] std::optional<QByteArray> storedBytes() const {
        return preferences->data(AccountExitProgressStore::key);
    }

    QTemporaryDir folder;
    std::shared_ptr<shared_preferences::PreferencesFile> preferences =
        std::make_shared<shared_preferences::PreferencesFile>(
            std::filesystem::path(folder.filePath("preferences.ini").toStdString()));
    persistence::AccountDatabaseEnvironment environment =
        persistence::testing::accountDatabaseTestEnvironment(
            std::filesystem::path(folder.filePath("containers").toStdString()),
            std::make_shared<runtime::FakeClock>());
    std::shared_ptr<Log> log = std::make_shared<Log>();
    bool failSignOut = false;
    bool failUserConfig = false;
    AccountDataHarness accountData;
    std::shared_ptr<AccountExitRecovery> recovery = makeRecovery();
};

}  // namespace quorla::app_composition::testing
