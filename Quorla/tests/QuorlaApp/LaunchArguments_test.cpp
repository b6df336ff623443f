#include "Quorla/QuorlaApp/LaunchArguments.h"

#include <gtest/gtest.h>

namespace quorla::app {
namespace launch_arguments_test {

constexpr char kAppleScheme[] = "app.quorla.signin";

TEST(LaunchArgumentsTest, SendsEachSchemeWhereItBelongs) {
    struct Case {
        const char* url;
        std::optional<LaunchURLKind> kind;
    };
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
    EXPECT_EQ(launchURLKind("app.quorla.signin:/callback", ""), std::nullopt);
}

TEST(LaunchArgumentsTest, QuitWinsElseTheLinksAreOpenedInOrder) {
    EXPECT_EQ(launchRequest({"quorla:///?view=today", "--quit"}, kAppleScheme),
              InstanceRequest{.quit = true});
    EXPECT_EQ(launchRequest({"https://example.com/a", "notes.txt", "quorla:///?view=today"},
                            kAppleScheme),
              (InstanceRequest{.urls = {"https://example.com/a", "quorla:///?view=today"},
                               .activate = true}));
    EXPECT_EQ(launchRequest({}, kAppleScheme), InstanceRequest{.activate = true});
}

}  // namespace launch_arguments_test
}  // namespace quorla::app
