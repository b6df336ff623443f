/*
 * Checks which of several places the cloud configuration is read from: the named file, the user's
 * config folder, the installed file and last a local run's folder. Each test writes small files
 * below a temporary folder and passes the places in as a CloudConfigEnvironment, and the projectId
 * that comes back tells which file was read. The later tests cover the questions asked about a
 * local run, and the rule that a place which is named or present but cannot be used ends the
 * search with a CloudConfigError.
 */
#include "FirebaseAdapters/Config/CloudConfigLookup.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace quorla::firebase_adapters {
namespace {

namespace fs = std::filesystem;

// Every place lies below one temporary folder that goes away with the test object, so tests do not
// see each other's files.
class CloudConfigLookupTest : public ::testing::Test {
protected:
    // Writes a configuration naming `projectId` at `relative` below the temporary folder.
    fs::path writeConfig(const std::string& relative, const std::string& projectId) {
        const auto file = root() / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it.
        std::ofstream(file) << R"({"projectId": ")" << projectId << R"(", "apiKey": "k"})";
        return file;
    }

    fs::path root() const { return fs::path(folder_.path().toStdString()); }

    // None of these paths exists until a test writes it. localRunFolder is left unset, so a test
    // of the local run has to add it.
    CloudConfigEnvironment environment() const {
        return {.cloudConfigFile = std::nullopt,
                .xdgConfigHome = (root() / "xdg").string(),
                .home = (root() / "home").string(),
                .installedConfigFile = root() / "share/quorla/cloud-config.json"};
    }

private:
    QTemporaryDir folder_;
};

TEST_F(CloudConfigLookupTest, TheEnvironmentsFileComesBeforeTheUsersConfigFolder) {
    auto places = environment();
    // The file lies outside the folders that are searched, so it can be found only through its
    // explicit path.
    places.cloudConfigFile = writeConfig("named.json", "named").string();
    writeConfig("xdg/quorla/cloud-config.json", "xdg");

    EXPECT_EQ(loadCloudConfig(places).projectId, "named");
}

TEST_F(CloudConfigLookupTest, TheUsersConfigFolderComesBeforeTheInstalledFile) {
    writeConfig("xdg/quorla/cloud-config.json", "xdg");
    writeConfig("share/quorla/cloud-config.json", "installed");

    EXPECT_EQ(loadCloudConfig(environment()).projectId, "xdg");
}

TEST_F(CloudConfigLookupTest, WithoutAnAbsoluteXdgFolderTheHomesConfigFolderIsRead) {
    writeConfig("home/.config/quorla/cloud-config.json", "home");
    auto places = environment();
    // Unset, empty and relative values are treated alike: each one falls back to .config below the
    // home folder.
    for (const auto& xdg : {std::optional<std::string>(), std::optional<std::string>(""),
                            std::optional<std::string>("relative/xdg")}) {
        places.xdgConfigHome = xdg;

        EXPECT_EQ(loadCloudConfig(places).projectId, "home");
    }
}

TEST_F(CloudConfigLookupTest, TheInstalledFileIsTheLastPlace) {
    writeConfig("share/quorla/cloud-config.json", "installed");

    EXPECT_EQ(loadCloudConfig(environment()).projectId, "installed");
}

TEST_F(CloudConfigLookupTest, TheLocalRunsFileComesAfterEveryPlaceOfTheUsers) {
    auto places = environment();
    places.localRunFolder = root() / "run/quorla-local";
    writeConfig("run/quorla-local/cloud-config.json", "local");

    EXPECT_EQ(loadCloudConfig(places).projectId, "local");

    // The environment is unchanged; adding the installed file alone is enough to push the local
    // run's file out.
    writeConfig("share/quorla/cloud-config.json", "installed");

    EXPECT_EQ(loadCloudConfig(places).projectId, "installed");
}

TEST_F(CloudConfigLookupTest, OnlyTheLocalRunsFileReadAsTheConfigurationIsTheLocalRunsOwn) {
    auto places = environment();
    EXPECT_FALSE(readsLocalRunConfig(places)) << "no local run";
    places.localRunFolder = root() / "run/quorla-local";
    EXPECT_FALSE(readsLocalRunConfig(places)) << "a local run that wrote nothing";
    writeConfig("run/quorla-local/cloud-config.json", "local");
    EXPECT_TRUE(readsLocalRunConfig(places));

    // The local file is still there and still valid, but it is no longer the one that is read, so
    // the answer turns to false.
    writeConfig("xdg/quorla/cloud-config.json", "xdg");
    EXPECT_FALSE(readsLocalRunConfig(places)) << "the user's own comes first";
}

TEST_F(CloudConfigLookupTest, OnlyALocalRunWithoutTheServersSignInPageLacksGoogleSignIn) {
    auto places = environment();
    places.localRunFolder = root() / "run/quorla-local";
    // The configuration written here has no endpoints, and so no googleAuthorize, which is what
    // makes the answer true.
    const auto file = writeConfig("run/quorla-local/cloud-config.json", "local");
    EXPECT_TRUE(localRunLacksGoogleSignIn(places)) << "an earlier run's server";
    std::ofstream(file, std::ios::trunc)
        << R"({"projectId": "local", "apiKey": "k", "endpoints": {"googleAuthorize": )"
           R"("http://127.0.0.1:18880/oauth/authorize"}})";
    EXPECT_FALSE(localRunLacksGoogleSignIn(places)) << "the server's own sign-in page";
    // An unfinished object does not parse. The question is then answered with false instead of an
    // exception.
    std::ofstream(file, std::ios::trunc) << "{";
    EXPECT_FALSE(localRunLacksGoogleSignIn(places)) << "a file that does not read";
    // Puts back the file that gave true above, so the false that follows can come only from the
    // user's own file taking its place.
    writeConfig("run/quorla-local/cloud-config.json", "local");
    writeConfig("xdg/quorla/cloud-config.json", "xdg");
    EXPECT_FALSE(localRunLacksGoogleSignIn(places)) << "the user's own configuration";
}

TEST_F(CloudConfigLookupTest, ANamedFileThatIsMissingIsNotReplacedByAnother) {
    // A usable file in the next place, so a lookup that fell through would succeed and reach the
    // FAIL() below.
    writeConfig("xdg/quorla/cloud-config.json", "xdg");
    auto places = environment();
    places.cloudConfigFile = (root() / "missing.json").string();

    try {
        (void)loadCloudConfig(places);
        FAIL() << "a missing named file was replaced";
    } catch (const CloudConfigError& error) {
        EXPECT_EQ(error.reason(), CloudConfigError::Reason::notFound);
        // The error carries the path that was asked for, so the user can see which setting points
        // nowhere.
        EXPECT_EQ(error.subject(), (root() / "missing.json").string());
    }
}

TEST_F(CloudConfigLookupTest, RefusesAFileLargerThanAnyConfiguration) {
    const auto file = root() / "xdg/quorla/cloud-config.json";
    fs::create_directories(file.parent_path());
    // The JSON is valid and has both keys, so size is the only ground for refusal: the padding
    // alone is 64 * 1024 = 65,536 bytes, and the text around it takes the file past that.
    std::ofstream(file) << R"({"projectId": "p", "apiKey": "k", "pad": ")"
                        << std::string(64 * 1024, 'x') << R"("})";

    try {
        (void)loadCloudConfig(environment());
        FAIL() << "a larger file was read";
    } catch (const CloudConfigError& error) {
        EXPECT_EQ(error.reason(), CloudConfigError::Reason::unreadable);
        EXPECT_EQ(error.file(), file.string());
    }
}

TEST_F(CloudConfigLookupTest, AFileThatDoesNotReadIsRefusedNotSkipped) {
    // A good file in a later place, which would hide the broken one if the search went on.
    writeConfig("share/quorla/cloud-config.json", "installed");
    const auto file = root() / "xdg/quorla/cloud-config.json";
    fs::create_directories(file.parent_path());
    // Valid JSON without a projectId, so the reason is missingKey and not a failure to parse.
    std::ofstream(file) << R"({"apiKey": "k"})";

    try {
        (void)loadCloudConfig(environment());
        FAIL() << "a broken file was skipped";
    } catch (const CloudConfigError& error) {
        EXPECT_EQ(error.reason(), CloudConfigError::Reason::missingKey);
        EXPECT_EQ(error.file(), file.string()) << "the file at fault is named";
    }
}

}  // namespace
}  // namespace quorla::firebase_adapters
