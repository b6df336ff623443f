#include <filesystem>

#include <gtest/gtest.h>

#include "AppLogic/Config/ConfigFile.h"

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace installed_config_file_test {

namespace fs = std::filesystem;

// Where the file is relative to the install, whatever prefix it was put under.
fs::path withinInstall(const fs::path& prefix) {
    return installedConfigFile(prefix / "bin/quorla", "cloud-config.json")
        .lexically_relative(prefix);
}

TEST(InstalledConfigFileTest, LiesInTheInstallOfTheProgramWhereverItWasPut) {
    const fs::path layout = withinInstall("/usr/local");
    ASSERT_FALSE(layout.empty());
    EXPECT_NE(*layout.begin(), "..") << layout;
    EXPECT_EQ(layout.parent_path().filename(), "quorla") << layout;
    EXPECT_EQ(layout.filename(), "cloud-config.json");
    for (const fs::path prefix : {"/opt/quorla", "/home/ada/.local", "/tmp/a b/moved"}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(withinInstall(prefix), layout);
    }
}

}  // namespace installed_config_file_test
}  // namespace quorla::app_logic
