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

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace local_run_config_test {

namespace fs = std::filesystem;

class LocalRunConfigTest : public ::testing::Test {
protected:
    fs::path root() const { return fs::path(folder_.path().toStdString()); }

    // A user without any cloud configuration whose runtime folder holds an owner-only local run.
    LocalRunConfigEnvironment environment() const {
        return {.xdgRuntimeDir = (root() / "run").string(),
                .cloudConfigFile = std::nullopt,
                .xdgConfigHome = (root() / "xdg").string(),
                .home = (root() / "home").string(),
                .installedCloudConfigFile = root() / "share/quorla/cloud-config.json",
                .userID = static_cast<unsigned>(::getuid())};
    }

    void SetUp() override {
        fs::create_directories(root() / "run/quorla-local");
        fs::permissions(root() / "run/quorla-local", fs::perms::owner_all,
                        fs::perm_options::replace);
    }

    void write(const fs::path& file) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "{}";
    }

private:
    QTemporaryDir folder_;
};

TEST_F(LocalRunConfigTest,
       TheLocalRunStandsInOnlyForAUserWithoutConfigurationAndOnlyWhenOwnerOnly) {
    struct Case {
        const char* name;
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
             fs::create_directory_symlink(local, root() / "elsewhere/quorla-local");
             each.xdgRuntimeDir = (root() / "elsewhere").string();
         },
         false},
        {"no local run", [&](auto&) { fs::remove_all(local); }, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        SetUp();
        fs::remove_all(root() / "xdg");
        fs::remove_all(root() / "home");
        fs::remove_all(root() / "share");
        fs::remove_all(root() / "elsewhere");
        auto given = environment();
        each.arrange(given);

        const auto folder = localRunConfigFolder(given);

        EXPECT_EQ(folder, each.used ? std::optional<fs::path>(local) : std::nullopt);
    }
}

TEST_F(LocalRunConfigTest, WithoutARuntimeFolderTheRunsFallbackInTmpIsTheFolder) {
    auto given = environment();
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

    EXPECT_EQ(configFilePlaces(std::nullopt, (root() / "xdg").string(), std::nullopt,
                               root() / "installed.json", "cloud-config.json", local),
              (std::vector<fs::path>{root() / "xdg/quorla/cloud-config.json",
                                     root() / "installed.json", local / "cloud-config.json"}));
    EXPECT_EQ(configFilePlaces((root() / "named.json").string(), std::nullopt, std::nullopt, {},
                               "cloud-config.json", local),
              std::vector<fs::path>{root() / "named.json"});
}

}  // namespace local_run_config_test
}  // namespace quorla::app_logic
