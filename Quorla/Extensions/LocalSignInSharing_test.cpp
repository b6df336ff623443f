// Two people of one computer, each with a home of their own and one local server: both sign in
// with "Sign in with Google" on the server's own page (a scripted browser fills it in), one shares
// a workspace and an invitation, the other opens the link in their app and joins, and each sees
// the other's changes.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalServer/testing/SignInBrowser.h"
#include "Quorla/Extensions/ExtensionsRun.h"
#include "Quorla/testing/RecordingBrowser.h"
#include "Quorla/testing/VirtualDisplay.h"
#include "Quorla/testing/WorkspaceSharingSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

// Changes of one reach the other within this.
constexpr int kSyncMilliseconds = 2000;

// From the onboarding: "Already have an account?", "Sign in with Google", the page as `person`.
void signInOnThePage(ProbedProgram& app, const RecordingBrowser& browser,
                     const local_server::testing::PagePerson& person) {
    ASSERT_TRUE(app.waitForItem("app-shell-onboarding-login", kExtensionsStartTimeout))
        << shownScreen(app);
    if (app.item("app-shell-analytics-consent-decline")) {
        ASSERT_TRUE(app.click("app-shell-analytics-consent-decline")) << shownScreen(app);
    }
    ASSERT_TRUE(app.click("app-shell-onboarding-login")) << shownScreen(app);
    ASSERT_TRUE(app.waitForItem("app-shell-auth-google")) << shownScreen(app);
    // On this server Google's sign-in is its own page: no note asks for a cloud configuration.
    EXPECT_FALSE(app.item("app-shell-onboarding-login-cloud-configuration"));
    ASSERT_TRUE(app.click("app-shell-auth-google")) << shownScreen(app);
    const auto page = browser.awaitOpenedPage(kExtensionsStartTimeout);
    ASSERT_TRUE(page.has_value()) << "the app opened no page";
    ASSERT_TRUE(local_server::testing::signInOnPage(*page, person)) << *page;
    ASSERT_TRUE(showsTheTaskList(app));
}

TEST(LocalSignInSharingTest, TwoPeopleSignInOnTheServersPageShareAWorkspaceAndSeeEachOther) {
    // The system browser is opened only from a desktop session: the offscreen platform opens none.
    // Each person has a session of their own, so neither window lies over the other's.
    const VirtualDisplay annDisplay;
    const VirtualDisplay bobDisplay;
    ExtensionsRun annRun;
    ExtensionsRun bobRun(&annRun);
    const RecordingBrowser annBrowser;
    const RecordingBrowser bobBrowser;
    ProbedProgram& ann = annRun.startApp({}, annBrowser.environment(), annDisplay.name()).program();
    ProbedProgram& bob = bobRun.startApp({}, bobBrowser.environment(), bobDisplay.name()).program();

    signInOnThePage(ann, annBrowser, {.name = "Ann Lee", .email = "ann@example.org"});
    if (HasFatalFailure()) {
        return;
    }
    signInOnThePage(bob, bobBrowser, {.name = "Bob Roe", .email = "bob@example.org"});
    if (HasFatalFailure()) {
        return;
    }

    // Ann makes a shared workspace and an invitation.
    const std::string link = shareAWorkspace(ann, "Team", "Ann");
    ASSERT_FALSE(link.empty());

    // Bob's desktop hands the link to his running app, which joins.
    QuorlaProcess& opening = bobRun.startApp({QString::fromStdString(link)}, {}, bobDisplay.name());
    ASSERT_TRUE(opening.program().process().state() == QProcess::NotRunning ||
                opening.program().process().waitForFinished(30000));
    ASSERT_TRUE(bob.waitForItem("app-shell-new-workspace-join", kExtensionsStartTimeout))
        << shownScreen(bob);
    EXPECT_TRUE(bob.item("app-shell-invitation-owner").has_value());
    // Bob joins under the name he signed in with, given nowhere else.
    EXPECT_TRUE(bob.waitUntil([](const std::vector<ProbedItem>& items) {
        return showsText(items, "app-shell-workspace-profile-edit", "Bob Roe");
    })) << shownScreen(bob);
    ASSERT_TRUE(bob.click("app-shell-new-workspace-join")) << shownScreen(bob);
    ASSERT_TRUE(showsWorkspace(bob, "Team")) << shownScreen(bob);

    // Ann closes the share sheet and, on her task list, adds a task; Bob sees it and completes it;
    // Ann sees that.
    completeTheOwnersNewTask(ann, bob, "Buy milk", kSyncMilliseconds);
}

}  // namespace
}  // namespace quorla::app::testing
