/*
 * Checks how the command line becomes a launch: which links are accepted and as what kind, which
 * request goes to the instance, and whether the usage or the version is printed instead. The
 * functions under test take plain values and return plain values, so most checks are tables of
 * input and expected result.
 */
#include "Quorla/QuorlaApp/LaunchArguments.h"

#include <gtest/gtest.h>

namespace quorla::app {
namespace launch_arguments_test {

// The extra scheme passed to the functions beside the built-in "quorla" one.
constexpr char kAppleScheme[] = "app.quorla.signin";

TEST(LaunchArgumentsTest, SendsEachSchemeWhereItBelongs) {
    struct Case {
        const char* url;
        std::optional<LaunchURLKind> kind;
    };
    // The scheme is matched without regard to case, so "QUORLA" counts. An https link is web
    // browsing whatever its host here, while plain http, file, options and the empty string have
    // no kind.
    const Case cases[] = {
        {"quorla:///?view=today", LaunchURLKind::openURL},
        {"QUORLA://invite?token=abc", LaunchURLKind::openURL},
        {"app.quorla.signin:/callback?code=1", LaunchURLKind::openURL},
        {"https://example.com/join/abc", LaunchURLKind::webBrowsing},
        {"http://example.com/join/abc", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"--verbose", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.url);

        EXPECT_EQ(launchURLKind(row.url, kAppleScheme), row.kind);
    }
    // With an empty scheme, a callback link of the kind accepted above is refused.
    EXPECT_EQ(launchURLKind("app.quorla.signin:/callback", ""), std::nullopt);
}

TEST(LaunchArgumentsTest, QuitWinsElseTheLinksAreOpenedInOrder) {
    // The link beside --quit is dropped: the expected request has neither urls nor activate.
    EXPECT_EQ(launchRequest({"quorla:///?view=today", "--quit"}, kAppleScheme),
              InstanceRequest{.quit = true});
    // "notes.txt" has no link kind and is left out; the two links around it keep their order.
    EXPECT_EQ(launchRequest({"https://example.com/a", "notes.txt", "quorla:///?view=today"},
                            kAppleScheme),
              (InstanceRequest{.urls = {"https://example.com/a", "quorla:///?view=today"},
                               .activate = true}));
    // An empty command line still asks the instance to come forward.
    EXPECT_EQ(launchRequest({}, kAppleScheme), InstanceRequest{.activate = true});
}

TEST(LaunchArgumentsTest, TheUsageOrTheVersionIsAskedAnywhereOnTheLineAndTheUsageWins) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        LaunchCommand command;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, LaunchCommand::run},
        {"links and quit", {"quorla:///?view=today", "--quit"}, LaunchCommand::run},
        {"help after a link", {"quorla:///?view=today", "--help"}, LaunchCommand::printUsage},
        {"help in short after Qt's options",
         {"-platform", "offscreen", "-h"},
         LaunchCommand::printUsage},
        {"the version", {"--version"}, LaunchCommand::printVersion},
        {"both", {"--version", "--help"}, LaunchCommand::printUsage},
        {"a link that only looks like it", {"quorla://--help"}, LaunchCommand::run},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(launchCommand(row.arguments), row.command);
    }
}

TEST(LaunchArgumentsTest, TheUsageNamesTheLinksAndEveryOption) {
    const std::string usage = launchUsage();

    for (const char* part : {"Usage: quorla [LINK]...", "--quit", "--version", "--help, -h"}) {
        // A miss prints the missing part together with the whole usage text.
        EXPECT_NE(usage.find(part), std::string::npos) << part << " in\n" << usage;
    }
}

}  // namespace launch_arguments_test
}  // namespace quorla::app
