// The share tool left open while the user signs out of the application: it hears the
// application's account exit on the session bus and ends its share for the user who left.
#include <string>

#include <gtest/gtest.h>

#include "Quorla/Extensions/ExtensionsRun.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedProgram;

// The share tool reads nothing again on a timer: only the announcement can end it this soon.
constexpr int kAnnouncementTimeout = 2000;

TEST(ShareAccountExitTest, TheShareOfASignedOutUserEndsOnTheApplicationsAnnouncement) {
    ExtensionsRun run;
    run.signInWithApple("ann");
    ProbedProgram& app = run.startApp().program();
    ASSERT_TRUE(showsTheTaskList(app));
    ProbedProgram& share = run.startShare({"--text", "Buy milk"});
    ASSERT_TRUE(share.waitUntil(
        [](const auto& items) { return showsText(items, "share-task-title", "Buy milk"); },
        kExtensionsStartTimeout))
        << shownScreen(share) << share.errorOutput().toStdString();

    signOutOfTheApp(app);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(share.waitUntil(
        [](const auto& items) {
            return showsText(items, "share-state-message",
                             "Sign in to Quorla first, then share again.");
        },
        kAnnouncementTimeout))
        << shownScreen(share) << share.errorOutput().toStdString();
    EXPECT_FALSE(share.item("share-task-title").has_value());
}

}  // namespace
}  // namespace quorla::app::testing
