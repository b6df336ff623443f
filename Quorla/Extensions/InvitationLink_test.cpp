// An invitation link opened while the application runs, as the desktop hands a clicked link to
// `quorla <link>`: a whole link opens the join screen, a damaged one says so.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Quorla/Extensions/ExtensionsRun.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedProgram;

// The origin the run's configuration names for invitations.
constexpr char kInvitationOrigin[] = "https://invite.quorla.localhost";
// 43 base64url characters: what an invitation token looks like.
constexpr char kToken[] = "yMnKy8zNzs_Q0dLT1NXW19jZ2tvc3d7f4OHi4-Tl5uc";

class InvitationLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.signInWithApple("ann");
        app = &run.startApp().program();
        ASSERT_TRUE(showsTheTaskList(*app));
    }

    // A later start with `link`, which hands it to the running app and ends.
    void open(const std::string& link) {
        QuorlaProcess& later = run.startApp({QString::fromStdString(link)});
        QProcess& process = later.program().process();
        ASSERT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << later.program().errorOutput().toStdString();
    }

    ExtensionsRun run;
    ProbedProgram* app = nullptr;
};

TEST_F(InvitationLinkTest, AWholeLinkOpensTheJoinScreen) {
    open(std::string(kInvitationOrigin) + "/i?code=" + kToken);

    EXPECT_TRUE(app->waitUntil(
        [](const auto& items) {
            return std::ranges::any_of(items, [](const ui::testing::ProbedItem& item) {
                return item.visible && item.id.starts_with("app-shell-new-workspace-join-screen");
            });
        },
        kExtensionsStartTimeout))
        << app->errorOutput().toStdString();
}

TEST_F(InvitationLinkTest, ADamagedLinkShowsItsNotice) {
    open(std::string(kInvitationOrigin) + "/i");

    EXPECT_TRUE(app->waitUntil([](const auto& items) {
        return std::ranges::any_of(items, [](const ui::testing::ProbedItem& item) {
            return item.visible &&
                   item.text.find("This invitation link is incomplete or damaged") !=
                       std::string::npos;
        });
    })) << app->errorOutput().toStdString();
    EXPECT_FALSE(app->item("app-shell-new-workspace-join-screen").has_value());
}

}  // namespace
}  // namespace quorla::app::testing
