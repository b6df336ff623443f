// Two people of one computer, each with a home of their own and one local server: both sign in
// with "Sign in with Google" on the server's own page (a scripted browser fills it in), one shares
// a workspace and an invitation, the other opens the link in their app and joins, and each sees
// the other's changes.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LocalServer/testing/SignInBrowser.h"
#include "Quorla/Extensions/ExtensionsRun.h"
#include "Quorla/testing/VirtualDisplay.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

// Changes of one reach the other within this.
constexpr int kSyncMilliseconds = 2000;

// The system browser of one person: `xdg-open <url>` (and $BROWSER) only writes the URL down, and
// the test's scripted browser then does what the person does on the page.
class RecordingBrowser {
public:
    RecordingBrowser() {
        const QString script = folder_.filePath("xdg-open");
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly)) {
            throw std::runtime_error("the browser script could not be written");
        }
        file.write(
            ("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened().toStdString() + "'\n").c_str());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ExeOwner);
    }

    [[nodiscard]] std::vector<std::pair<QString, QString>> environment() const {
        return {{"PATH", folder_.path() + ":" + qEnvironmentVariable("PATH")},
                {"BROWSER", folder_.filePath("xdg-open")}};
    }

    // The first page the app opened, once it has.
    [[nodiscard]] std::optional<std::string> awaitOpenedPage() const {
        std::string url;
        const bool opened = runtime::runUntil(
            [&] {
                QFile file(this->opened());
                if (!file.open(QIODevice::ReadOnly)) {
                    return false;
                }
                url = file.readLine().trimmed().toStdString();
                return !url.empty();
            },
            std::chrono::milliseconds(kExtensionsStartTimeout));
        return opened ? std::optional(url) : std::nullopt;
    }

private:
    [[nodiscard]] QString opened() const { return folder_.filePath("opened"); }

    QTemporaryDir folder_;
};

bool shown(const std::vector<ProbedItem>& items, const std::string& identifier) {
    return std::ranges::any_of(
        items, [&](const ProbedItem& item) { return item.visible && item.id == identifier; });
}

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
    const auto page = browser.awaitOpenedPage();
    ASSERT_TRUE(page.has_value()) << "the app opened no page";
    ASSERT_TRUE(local_server::testing::signInOnPage(*page, person)) << *page;
    ASSERT_TRUE(showsTheTaskList(app));
}

// The workspace profile's display name, given on the profile page of the sheet that creates or
// joins a workspace: typed over what the field holds once that page has slid in over the sheet's
// item `screen`, left once that is back.
void giveDisplayName(ProbedProgram& app, const std::string& screen, const std::string& name) {
    constexpr char kDisplayName[] = "app-shell-workspace-profile-display-name";
    ASSERT_TRUE(app.click("app-shell-workspace-profile-edit")) << shownScreen(app);
    ASSERT_TRUE(app.waitUntil([&](const std::vector<ProbedItem>& items) {
        return !shown(items, screen) && shown(items, kDisplayName);
    })) << shownScreen(app);
    ASSERT_TRUE(app.click(kDisplayName)) << shownScreen(app);
    ASSERT_TRUE(app.press("Ctrl+A")) << shownScreen(app);
    ASSERT_TRUE(app.type(name)) << shownScreen(app);
    ASSERT_TRUE(app.click("app-shell-navigation-back")) << shownScreen(app);
    ASSERT_TRUE(app.waitUntil([&](const std::vector<ProbedItem>& items) {
        return !shown(items, kDisplayName) && shown(items, screen);
    })) << shownScreen(app);
}

bool showsWorkspace(ProbedProgram& app, const std::string& name) {
    return app.waitUntil([&](const std::vector<ProbedItem>& items) {
        return showsText(items, "app-shell-task-list-workspace-menu", name);
    });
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
    ASSERT_TRUE(ann.click("app-shell-task-list-workspace-menu")) << shownScreen(ann);
    ASSERT_TRUE(ann.click("app-shell-open-new-workspace")) << shownScreen(ann);
    ASSERT_TRUE(ann.waitForItem("app-shell-new-workspace-create-choice")) << shownScreen(ann);
    ASSERT_TRUE(ann.click("app-shell-new-workspace-create-choice")) << shownScreen(ann);
    ASSERT_TRUE(ann.waitUntil([](const std::vector<ProbedItem>& items) {
        return !shown(items, "app-shell-new-workspace-create-choice") &&
               shown(items, "app-shell-workspace-name");
    })) << shownScreen(ann);
    ASSERT_TRUE(ann.click("app-shell-workspace-name")) << shownScreen(ann);
    ASSERT_TRUE(ann.type("Team")) << shownScreen(ann);
    giveDisplayName(ann, "app-shell-new-workspace-create-screen", "Ann");
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(ann.waitForItem("app-shell-new-workspace-create")) << shownScreen(ann);
    ASSERT_TRUE(ann.click("app-shell-new-workspace-create")) << shownScreen(ann);
    ASSERT_TRUE(showsWorkspace(ann, "Team")) << shownScreen(ann);
    // Once the sheet has closed, the new workspace's invitation is offered for sharing.
    ASSERT_TRUE(ann.waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return !shown(items, "app-shell-new-workspace-create") &&
                   shown(items, "app-shell-workspace-invitation-share");
        },
        kExtensionsStartTimeout))
        << shownScreen(ann);
    const std::string message = ann.item("app-shell-workspace-invitation-share")->text;
    const auto linkAt = message.find("https://invite.quorla.localhost/i?code=");
    ASSERT_NE(linkAt, std::string::npos) << message;
    const auto link = message.substr(linkAt, message.find('\n', linkAt) - linkAt);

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
    ASSERT_TRUE(ann.press("Escape")) << shownScreen(ann);
    ASSERT_TRUE(ann.waitUntil([](const std::vector<ProbedItem>& items) {
        return !shown(items, "app-shell-workspace-invitation-share");
    })) << shownScreen(ann);
    ASSERT_TRUE(ann.click("app-shell-task-list-create-title")) << shownScreen(ann);
    // Each key is a round of the composer's work, seconds apiece in a sanitized build.
    ASSERT_TRUE(ann.type("Buy milk", kExtensionsStartTimeout)) << shownScreen(ann);
    ASSERT_TRUE(ann.press("Return")) << shownScreen(ann);
    std::string completion;
    ASSERT_TRUE(bob.waitUntil(
        [&](const std::vector<ProbedItem>& items) {
            for (const ProbedItem& item : items) {
                if (item.visible && item.text == "Mark “Buy milk” completed") {
                    completion = item.id;
                }
            }
            return !completion.empty();
        },
        kSyncMilliseconds))
        << shownScreen(bob);
    ASSERT_TRUE(bob.click(completion)) << shownScreen(bob);
    EXPECT_TRUE(ann.waitUntil(
        [&](const std::vector<ProbedItem>& items) {
            return showsText(items, completion, "Mark “Buy milk” incomplete");
        },
        kSyncMilliseconds))
        << shownScreen(ann);
}

}  // namespace
}  // namespace quorla::app::testing
