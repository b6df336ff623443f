/*
 * Runs the search for runtime-config.json against real files in a temporary folder. A test writes
 * files at some of the possible places, describes those places in a RuntimeConfigEnvironment and
 * compares what RuntimeConfig::fromBundle returns or throws. Together the tests fix the order of
 * the places, the rule that a faulty file ends the search, the size limit, and which JSON members
 * count as values. The last test alone uses the process's real environment, and puts back the
 * variable it changes.
 */
#include "AppLogic/Config/RuntimeConfigLookup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "AppLogic/Config/RuntimeConfigFileError.h"

namespace quorla::app_logic {
// A namespace of its own: the names below must not meet other sources of a batch.
namespace runtime_config_lookup_test {

namespace fs = std::filesystem;

using FileFault = RuntimeConfigFileError::Reason;
// What fromBundle gave: the configuration, the refused value, or the file's fault and path.
using Outcome = std::variant<RuntimeConfig, RuntimeConfigError, std::pair<FileFault, std::string>>;

// A bare JSON member without braces, so that the tests can join it with others into an object or
// leave the object broken on purpose.
const std::string kServer = R"("QuorlaServerBaseURL": "https://api.example.com")";
const std::string kInvitation = R"("QuorlaInvitationWebOrigin": "https://invite.example.com")";

class RuntimeConfigLookupTest : public ::testing::Test {
protected:
    // Replaces an earlier file at the same place, which lets the table tests reuse one path. The
    // stream is a temporary and closes at the end of its statement, so the text is complete on
    // disk before the path is returned. Binary mode keeps the byte counts exact for the size
    // tests.
    fs::path write(const std::string& relative, const std::string& text) {
        const auto file = root() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    fs::path root() const { return fs::path(folder_.path().toStdString()); }

    // Points every place beneath the temporary folder, so that a configuration file of the user
    // running the tests cannot change a result. No file is named explicitly; tests that need one
    // set runtimeConfigFile on their copy.
    RuntimeConfigEnvironment environment() const {
        return {.runtimeConfigFile = std::nullopt,
                .xdgConfigHome = (root() / "xdg").string(),
                .home = (root() / "home").string(),
                .installedConfigFile = root() / "share/quorla/runtime-config.json"};
    }

    // Turns both kinds of exception into values, so that a table can hold successes and failures
    // side by side. A RuntimeConfigError means the values were refused, a RuntimeConfigFileError
    // that the file itself could not be used. Any other exception passes through.
    static Outcome outcome(const RuntimeConfigEnvironment& places) {
        try {
            return RuntimeConfig::fromBundle(places);
        } catch (RuntimeConfigError error) {
            return error;
        } catch (const RuntimeConfigFileError& error) {
            return std::pair(error.reason(), error.path());
        }
    }

    static RuntimeConfig configWith(std::string server, std::string invitation) {
        return {.serverBaseURL = std::move(server),
                .publicAssetsBaseURL = std::nullopt,
                .attachmentDeliveryBaseURL = std::nullopt,
                .legacyMigrationUniversalLinkOrigin = std::nullopt,
                .invitationWebOrigin = std::move(invitation)};
    }

private:
    QTemporaryDir folder_;
};

TEST_F(RuntimeConfigLookupTest, TheFilesStringMembersAreTheValues) {
    struct Case {
        const char* name;
        std::string text;
        Outcome expected;
    };
    // A required value that is missing, of another JSON type or under a key in another letter case
    // is refused like a bad address, whereas an optional one of another type is simply absent. The
    // empty object lacks both required values and reports the server, which is therefore judged
    // before the invitation origin.
    const std::vector<Case> cases = {
        {"a loopback server and an https invitation origin",
         R"({"QuorlaServerBaseURL":"http://127.0.0.1:8080",)"
         R"("QuorlaInvitationWebOrigin":"https://invite.example.com"})",
         configWith("http://127.0.0.1:8080", "https://invite.example.com")},
        {"every value, and members of no meaning ignored",
         "{" + kServer + "," + kInvitation +
             R"(, "QuorlaPublicAssetsBaseURL": "https://assets.example.com",)"
             R"("QuorlaAttachmentDeliveryBaseURL": "https://files.example.com",)"
             R"("QuorlaLegacyMigrationUniversalLinkOrigin": "https://legacy.example.com",)"
             R"("QuorlaAppleServicesID": "ignored", "other": [1]})",
         RuntimeConfig{.serverBaseURL = "https://api.example.com",
                       .publicAssetsBaseURL = "https://assets.example.com",
                       .attachmentDeliveryBaseURL = "https://files.example.com",
                       .legacyMigrationUniversalLinkOrigin = "https://legacy.example.com",
                       .invitationWebOrigin = "https://invite.example.com"}},
        {"optional values that are no strings are absent",
         "{" + kServer + "," + kInvitation +
             R"(, "QuorlaPublicAssetsBaseURL": {"url": "https://assets.example.com"},)"
             R"("QuorlaLegacyMigrationUniversalLinkOrigin": null})",
         configWith("https://api.example.com", "https://invite.example.com")},
        {"plain http to another host",
         R"({"QuorlaServerBaseURL": "http://example.com", )" + kInvitation + "}",
         RuntimeConfigError::invalidServerBaseURL},
        {"a server that is a number", R"({"QuorlaServerBaseURL": 5, )" + kInvitation + "}",
         RuntimeConfigError::invalidServerBaseURL},
        {"a server read without trimming",
         R"({"QuorlaServerBaseURL": " https://api.example.com", )" + kInvitation + "}",
         RuntimeConfigError::invalidServerBaseURL},
        {"a key in another letter case",
         R"({"quorlaServerBaseURL": "https://api.example.com", )" + kInvitation + "}",
         RuntimeConfigError::invalidServerBaseURL},
        {"no invitation key", "{" + kServer + "}", RuntimeConfigError::invalidInvitationWebOrigin},
        {"an empty object", "{}", RuntimeConfigError::invalidServerBaseURL},
    };
    for (const auto& [name, text, expected] : cases) {
        SCOPED_TRACE(name);
        write("xdg/quorla/runtime-config.json", text);

        EXPECT_EQ(outcome(environment()), expected);
    }
}

TEST_F(RuntimeConfigLookupTest, AFileThatDoesNotReadFailsAndNoOtherPlaceIsTried) {
    const auto file = root() / "xdg/quorla/runtime-config.json";
    // A valid file at a later place: if the search went on after a faulty file, the outcome would
    // be a configuration instead of the fault.
    write("share/quorla/runtime-config.json", "{" + kServer + "," + kInvitation + "}");
    struct Case {
        const char* name;
        std::string text;
        FileFault fault;
    };
    // The last row is two bytes of object and 65535 spaces, 65537 bytes in all. Its JSON is well
    // formed, so the fault has to come from the size, and it is unreadable rather than malformed.
    const std::vector<Case> cases = {
        {"a list", "[1,2]", FileFault::malformed},
        {"a string", R"("https://api.example.com")", FileFault::malformed},
        {"broken JSON", "{" + kServer, FileFault::malformed},
        {"invalid UTF-8 in a string", "{\"QuorlaServerBaseURL\": \"\xff\"}", FileFault::malformed},
        {"empty", "", FileFault::malformed},
        {"one byte over 64 KiB", "{}" + std::string(64 * 1024 - 1, ' '), FileFault::unreadable},
    };
    for (const auto& [name, text, fault] : cases) {
        SCOPED_TRACE(name);
        write("xdg/quorla/runtime-config.json", text);

        EXPECT_EQ(outcome(environment()), Outcome(std::pair(fault, file.string())));
    }

    // A directory at the file's path counts as found but unreadable, so it does not let the
    // installed file take over. The file has to go first, because a directory cannot be created
    // over it.
    fs::remove(file);
    fs::create_directories(file);
    EXPECT_EQ(outcome(environment()), Outcome(std::pair(FileFault::unreadable, file.string())));
}

TEST_F(RuntimeConfigLookupTest, AFileOfExactly64KiBIsRead) {
    const std::string object = "{" + kServer + "," + kInvitation + "}";
    // Trailing spaces fill the object up to 65536 bytes exactly, the largest size still accepted.
    write("xdg/quorla/runtime-config.json", object + std::string(64 * 1024 - object.size(), ' '));

    EXPECT_EQ(outcome(environment()),
              Outcome(configWith("https://api.example.com", "https://invite.example.com")));
}

TEST_F(RuntimeConfigLookupTest, TheFirstPlaceHoldingAFileIsRead) {
    const std::string installed =
        R"({"QuorlaServerBaseURL": "https://installed.example.com", )" + kInvitation + "}";
    const std::string user =
        R"({"QuorlaServerBaseURL": "https://user.example.com", )" + kInvitation + "}";
    const std::string named =
        R"({"QuorlaServerBaseURL": "https://named.example.com", )" + kInvitation + "}";
    // Goes without the catching helper, so a lookup that throws fails the test at once.
    const auto serverOf = [](const RuntimeConfigEnvironment& places) {
        return RuntimeConfig::fromBundle(places).serverBaseURL;
    };

    // The files appear from the last place to the first, so each new one has to win over those
    // already there.
    write("share/quorla/runtime-config.json", installed);
    EXPECT_EQ(serverOf(environment()), "https://installed.example.com");

    write("home/.config/quorla/runtime-config.json", user);
    auto withoutXdg = environment();
    // An absent, an empty and a relative XDG folder are treated alike: the search uses .config in
    // the home folder instead.
    for (const auto& xdg : {std::optional<std::string>(), std::optional<std::string>(""),
                            std::optional<std::string>("relative/xdg")}) {
        withoutXdg.xdgConfigHome = xdg;
        EXPECT_EQ(serverOf(withoutXdg), "https://user.example.com");
    }
    // With an absolute XDG folder the one in the home folder is not looked at, even though a file
    // lies there and the XDG folder holds none. The search goes straight on to the installed file.
    EXPECT_EQ(serverOf(environment()), "https://installed.example.com");

    write("xdg/quorla/runtime-config.json", user);
    EXPECT_EQ(serverOf(environment()), "https://user.example.com");

    auto withNamed = environment();
    // A named file comes before the other places, while an empty name below counts as no name at
    // all.
    withNamed.runtimeConfigFile = write("named.json", named).string();
    EXPECT_EQ(serverOf(withNamed), "https://named.example.com");
    withNamed.runtimeConfigFile = "";
    EXPECT_EQ(serverOf(withNamed), "https://user.example.com");
}

TEST_F(RuntimeConfigLookupTest, NoFileAnywhereLeavesEveryValueAbsent) {
    // Finding no file is not a file fault. It gives an input without values, which then fails on
    // the first required one, the server.
    EXPECT_EQ(readRuntimeConfigInput(environment()), RuntimeConfigInput{});
    EXPECT_EQ(outcome(environment()), Outcome(RuntimeConfigError::invalidServerBaseURL));
}

TEST_F(RuntimeConfigLookupTest, ANamedFileThatIsMissingIsNotReplacedByAnother) {
    write("xdg/quorla/runtime-config.json", "{" + kServer + "," + kInvitation + "}");
    write("share/quorla/runtime-config.json", "{" + kServer + "," + kInvitation + "}");
    auto places = environment();
    places.runtimeConfigFile = (root() / "missing.json").string();

    // Naming a file makes it the only place, so a mistyped path shows up as a missing
    // configuration instead of quietly loading another file. Both other files are valid to prove
    // that they are not used.
    EXPECT_EQ(runtimeConfigPlaces(places), std::vector<fs::path>{root() / "missing.json"});
    EXPECT_EQ(outcome(places), Outcome(RuntimeConfigError::invalidServerBaseURL));
}

TEST_F(RuntimeConfigLookupTest, TheCurrentEnvironmentNamesTheVariablesAndTheInstalledFile) {
    const auto saved = std::getenv("QUORLA_RUNTIME_CONFIG");
    // Copied before the variable is set, because setenv may invalidate the pointer that getenv
    // returned. The optional also keeps an unset variable apart from one set to an empty text.
    const std::optional<std::string> previous =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    const auto named = write("named.json", "{" + kServer + "," + kInvitation + "}").string();
    ::setenv("QUORLA_RUNTIME_CONFIG", named.c_str(), 1);

    // Read while the variable is set; the old state is restored before the expectations, so a
    // failing one cannot leave the change behind for later tests.
    const auto current = RuntimeConfigEnvironment::current();

    if (previous) {
        ::setenv("QUORLA_RUNTIME_CONFIG", previous->c_str(), 1);
    } else {
        ::unsetenv("QUORLA_RUNTIME_CONFIG");
    }
    EXPECT_EQ(current.runtimeConfigFile, named);
    EXPECT_TRUE(current.installedConfigFile.is_absolute());
    // Only the tail of the path is fixed, since the folder above share is not the same for every
    // installation.
    EXPECT_TRUE(current.installedConfigFile.string().ends_with("/share/quorla/runtime-config.json"))
        << current.installedConfigFile;
}

}  // namespace runtime_config_lookup_test
}  // namespace quorla::app_logic
