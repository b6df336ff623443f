/*
 * Covers the configuration a locally run server leaves for the app: where its folder is, when the
 * app may use it, how it is prepared, and what the files written there contain. The tests work on
 * a real temporary directory, with the environment passed in as a plain struct, so results do not
 * depend on the user's own settings. Folder ownership and permission bits are part of the
 * contract, since the writer makes the folder owner-only and the reader refuses one that is not.
 * Table cases rebuild the directories before each arrangement.
 */
#include "AppLogic/Config/LocalRunConfig.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "AppLogic/Config/ConfigFile.h"
#include "AppLogic/Config/RuntimeConfig.h"
#include "AppLogic/Config/RuntimeConfigLookup.h"
#include "AppLogic/testing/Config/LocalServerClientConfigSample.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace local_run_config_test {

namespace fs = std::filesystem;

class LocalRunConfigTest : public ::testing::Test {
protected:
    fs::path root() const { return fs::path(folder_.path().toStdString()); }

    // A user without any cloud configuration whose runtime folder holds an owner-only local run.
    LocalRunConfigEnvironment environment() const {
        // All configuration paths point inside the temporary folder, and none of the files exist
        // yet. The user id is the real one, because the code under test compares it with the
        // actual owner of the folder.
        return {.xdgRuntimeDir = (root() / "run").string(),
                .cloudConfigFile = std::nullopt,
                .xdgConfigHome = (root() / "xdg").string(),
                .home = (root() / "home").string(),
                .installedCloudConfigFile = root() / "share/quorla/cloud-config.json",
                .userID = static_cast<unsigned>(::getuid())};
    }

    // Also called by hand between table cases to restore the folder, so it must work when the
    // folder already exists. Replacing the permissions, not adding to them, undoes bits that an
    // earlier case opened up.
    void SetUp() override {
        fs::create_directories(root() / "run/quorla-local");
        fs::permissions(root() / "run/quorla-local", fs::perms::owner_all,
                        fs::perm_options::replace);
    }

    void write(const fs::path& file) const {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the caller goes on. An existing file is truncated.
        std::ofstream(file) << "{}";
    }

private:
    // Deletes the whole tree when the fixture is destroyed, so paths from root() must not be used
    // after that.
    QTemporaryDir folder_;
};

TEST_F(LocalRunConfigTest,
       TheLocalRunStandsInOnlyForAUserWithoutConfigurationAndOnlyWhenOwnerOnly) {
    struct Case {
        const char* name;
        // May change the environment, the directories, or both; it runs after the reset and before
        // the call under test.
        std::function<void(LocalRunConfigEnvironment&)> arrange;
        bool used;
    };
    const fs::path local = root() / "run/quorla-local";
    const std::vector<Case> cases = {
        {"an owner-only folder and no configuration of the user's", [](auto&) {}, true},
        {"a cloud configuration in the config home",
         [&](auto&) { write(root() / "xdg/quorla/cloud-config.json"); }, false},
        {"one in ~/.config without a config home",
         [&](auto& each) {
             // With no config home set, the lookup falls back to .config under the home folder,
             // where the next line puts the file.
             each.xdgConfigHome.reset();
             write(root() / "home/.config/quorla/cloud-config.json");
         },
         false},
        {"the packager's installed one",
         [&](auto&) { write(root() / "share/quorla/cloud-config.json"); }, false},
        {"a file named by the variable, even a missing one",
         [&](auto& each) { each.cloudConfigFile = (root() / "missing.json").string(); }, false},
        {"an empty variable names nothing", [](auto& each) { each.cloudConfigFile = ""; }, true},
        {"a folder others may read",
         [&](auto&) {
             fs::permissions(local, fs::perms::group_read | fs::perms::others_read,
                             fs::perm_options::add);
         },
         false},
        {"a folder of another user",
         [](auto& each) { each.userID = static_cast<unsigned>(::getuid()) + 1; }, false},
        {"a symbolic link to an owner-only folder",
         [&](auto& each) {
             fs::create_directories(root() / "elsewhere");
             // The link's target is owned by the user and owner-only, so the link itself is the
             // sole reason to refuse.
             fs::create_directory_symlink(local, root() / "elsewhere/quorla-local");
             each.xdgRuntimeDir = (root() / "elsewhere").string();
         },
         false},
        {"no local run", [&](auto&) { fs::remove_all(local); }, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Restores the folder and its permissions first, then the lines below drop what earlier
        // cases wrote. Without this a leftover cloud configuration would make later cases pass or
        // fail for the wrong reason.
        SetUp();
        fs::remove_all(root() / "xdg");
        fs::remove_all(root() / "home");
        fs::remove_all(root() / "share");
        fs::remove_all(root() / "elsewhere");
        auto given = environment();
        each.arrange(given);

        const auto folder = localRunConfigFolder(given);

        // When used, the result must be the folder itself, not the configuration file in it.
        EXPECT_EQ(folder, each.used ? std::optional<fs::path>(local) : std::nullopt);
    }
}

TEST_F(LocalRunConfigTest, WithoutARuntimeFolderTheRunsFallbackInTmpIsTheFolder) {
    auto given = environment();
    // Four ways of having no usable runtime folder: unset, empty, a relative path, and an absolute
    // path that does not exist. All lead to the same fallback, whose name holds the user id so
    // that users sharing /tmp do not collide.
    for (const auto& runtime : {std::optional<std::string>(), std::optional<std::string>(""),
                                std::optional<std::string>("relative/run"),
                                std::optional<std::string>((root() / "absent").string())}) {
        given.xdgRuntimeDir = runtime;

        EXPECT_EQ(localRunFolder(given),
                  fs::path("/tmp/quorla-runtime-" + std::to_string(given.userID)) / "quorla-local");
    }
}

TEST_F(LocalRunConfigTest, TheLocalRunsFileIsTheLastPlaceAndNeverBesideANamedFile) {
    const fs::path local = root() / "run/quorla-local";

    // The order is the priority: the user's config home, then the installed file, then the local
    // run. Placing the local run earlier would let it hide a real configuration.
    EXPECT_EQ(configFilePlaces(std::nullopt, (root() / "xdg").string(), std::nullopt,
                               root() / "installed.json", "cloud-config.json", local),
              (std::vector<fs::path>{root() / "xdg/quorla/cloud-config.json",
                                     root() / "installed.json", local / "cloud-config.json"}));
    // A file named explicitly is the sole place, even if it is missing, so a mistyped name cannot
    // silently fall through to another configuration.
    EXPECT_EQ(configFilePlaces((root() / "named.json").string(), std::nullopt, std::nullopt, {},
                               "cloud-config.json", local),
              std::vector<fs::path>{root() / "named.json"});
}

TEST_F(LocalRunConfigTest, TheRunsFolderIsMadeOwnerOnlyAndOnlyAFolderOfTheUsersOwnIsTaken) {
    struct Case {
        const char* name;
        std::function<void(LocalRunConfigEnvironment&)> arrange;
        bool taken;
    };
    const fs::path local = root() / "run/quorla-local";
    std::vector<Case> cases = {
        {"a folder not made yet", [&](auto&) { fs::remove_all(local); }, true},
        {"the user's own that others may enter",
         [&](auto&) {
             // Loose permissions on the user's own folder are tightened here, whereas the read
             // side refuses them. The preparing side may repair what it owns.
             fs::permissions(local, fs::perms::group_all | fs::perms::others_exec,
                             fs::perm_options::add);
         },
         true},
        {"a symbolic link to a folder of the user's",
         [&](auto&) {
             fs::create_directories(root() / "elsewhere");
             // The real folder is moved away and a link put in its place, so the path still leads
             // to a folder the user owns and only the link makes it unacceptable.
             fs::rename(local, root() / "elsewhere/quorla-local");
             fs::create_directory_symlink(root() / "elsewhere/quorla-local", local);
         },
         false},
        {"a file in its place",
         [&](auto&) {
             fs::remove_all(local);
             write(local);
         },
         false},
    };
    // Only root can give a folder to another user.
    if (::geteuid() == 0) {
        cases.push_back({"another user's folder",
                         [&](auto&) { ASSERT_EQ(::chown(local.c_str(), 4242, 4242), 0); }, false});
    }
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        fs::remove_all(root() / "elsewhere");
        // Needed because a case may leave a plain file or a link at this path, and SetUp could not
        // create its folder over a file. For a link, only the link is removed, not its target.
        fs::remove_all(local);
        SetUp();
        auto given = environment();
        each.arrange(given);

        const auto folder = preparedLocalRunFolder(given);

        EXPECT_EQ(folder, each.taken ? std::optional<fs::path>(local) : std::nullopt);
        if (each.taken) {
            // All permission bits are compared, so group or other access left over from before
            // fails the check.
            EXPECT_EQ(fs::status(local).permissions() & fs::perms::all, fs::perms::owner_all);
            // Closes the loop between the two sides: a folder that was just prepared must also
            // pass the stricter check made when reading.
            EXPECT_EQ(localRunConfigFolder(given), local) << "the app reads what is written there";
        }
    }
}

TEST_F(LocalRunConfigTest, TheFilesWrittenForALocalServerNameItsEndpointsOnItsOwnOrigin) {
    const fs::path local = root() / "run/quorla-local";
    auto config = testing::localServerClientConfigSample();
    config.apiKey = "local-key";
    config.invitationWebOrigin = "https://invite.example.org";
    // An earlier run's file is replaced whole.
    write(local / "cloud-config.json");

    // The port given is the base for three addresses: 18880 serves identity, tokens and
    // attachments, 18881 the documents and 18882 the public assets.
    writeLocalRunConfig(local, 18880, config);

    nlohmann::json cloud;
    std::ifstream(local / "cloud-config.json") >> cloud;
    const auto expected = nlohmann::json::parse(R"json({
        "projectId": "quorla-local", "apiKey": "local-key", "databaseId": "(default)",
        "googleClientId": "quorla-local-client",
        "endpoints": {"identity": "http://127.0.0.1:18880/identity",
                      "secureToken": "http://127.0.0.1:18880/securetoken",
                      "googleAuthorize": "http://127.0.0.1:18880/oauth/authorize",
                      "googleToken": "http://127.0.0.1:18880/oauth/token",
                      "documents": "http://127.0.0.1:18881"}})json");
    // The whole document is compared, so an extra or missing key fails as well as a wrong value.
    EXPECT_EQ(cloud, expected);
    const RuntimeConfigEnvironment runtime{.runtimeConfigFile =
                                               (local / "runtime-config.json").string()};
    // Read back through the app's own loader and not as raw JSON, which proves the written file is
    // one the app can use.
    EXPECT_EQ(RuntimeConfig::fromBundle(runtime),
              (RuntimeConfig{.serverBaseURL = "http://127.0.0.1:18880",
                             .publicAssetsBaseURL = "http://127.0.0.1:18882",
                             .attachmentDeliveryBaseURL = "http://127.0.0.1:18880",
                             .legacyMigrationUniversalLinkOrigin = std::nullopt,
                             .invitationWebOrigin = "https://invite.example.org"}));
    for (const char* name : {"cloud-config.json", "runtime-config.json"}) {
        // Owner read and write only, and cloud-config.json is the stronger check: it existed
        // already with the mode the process gave it, so replacing it must also narrow the
        // permissions.
        EXPECT_EQ(fs::status(local / name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
    // Counts directory entries: exactly the two configuration files, so a temporary file used
    // while writing must not remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(local), fs::directory_iterator()), 2)
        << "nothing is left beside them";

    // A server that makes no invitation links: the local origin, as the app needs one.
    config.invitationWebOrigin.reset();
    // The second write goes over files that already exist, and the absent origin has to replace
    // the earlier one instead of leaving it in place.
    writeLocalRunConfig(local, 18880, config);

    EXPECT_EQ(RuntimeConfig::fromBundle(runtime).invitationWebOrigin, kLocalInvitationOrigin);
}

}  // namespace local_run_config_test
}  // namespace quorla::app_logic
