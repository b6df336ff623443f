// A workspace's settings in the running app as a person opens them: from the task list's
// workspace menu, with the background image and notification rows, and the deletion of a shared
// workspace that brings back the personal one's list, against the local server.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Quorla/EndToEnd/EndToEndSteps.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

const std::string kSettingsWorkspaceMenu = "app-shell-task-list-workspace-menu";
const std::string kSettingsForm = "app-shell-workspace-settings";
const std::string kSettingsLinkAccountCancel = "app-shell-workspace-profile-link-account-cancel";
const std::string kSettingsExitDelete = "app-shell-workspace-exit-delete";
const std::string kSettingsExitConfirm = "app-shell-workspace-exit-alert-confirm";

bool settingsShownIn(const std::vector<ProbedItem>& items, const std::string& identifier) {
    return std::any_of(items.begin(), items.end(), [&](const ProbedItem& item) {
        return item.id == identifier && item.visible;
    });
}

// The workspace menu's text once it names `name`.
bool settingsMenuNames(ProbedProgram& program, const std::string& name) {
    return program.waitUntil(
        [&name](const std::vector<ProbedItem>& items) {
            return std::any_of(items.begin(), items.end(), [&](const ProbedItem& item) {
                return item.id == kSettingsWorkspaceMenu && item.visible &&
                       item.text.find(name) != std::string::npos;
            });
        },
        kEndToEndStartTimeout);
}

// Opens the shown workspace's settings from the workspace menu.
void openWorkspaceSettings(ProbedProgram& program) {
    ASSERT_TRUE(program.click(kSettingsWorkspaceMenu)) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-open-workspace-settings")) << screenOf(program);
    ASSERT_TRUE(program.waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return settingsShownIn(items, kSettingsForm) &&
                   settingsShownIn(items, "app-shell-workspace-settings-notifications") &&
                   settingsShownIn(items, "app-shell-workspace-background-image-host");
        },
        kEndToEndStartTimeout))
        << screenOf(program) << program.errorOutput().toStdString();
}

// Makes the shared workspace "Team", the person named "Kai" in it, in the new-workspace sheet
// opened from the workspace menu, and waits until the menu names it.
void makeSharedWorkspace(ProbedProgram& program) {
    ASSERT_TRUE(program.click(kSettingsWorkspaceMenu)) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-open-new-workspace")) << screenOf(program);
    ASSERT_TRUE(program.waitForItem("app-shell-new-workspace-create-choice", kEndToEndStartTimeout))
        << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-new-workspace-create-choice")) << screenOf(program);
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return !settingsShownIn(items, "app-shell-new-workspace-create-choice") &&
               settingsShownIn(items, "app-shell-workspace-name");
    })) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-workspace-name")) << screenOf(program);
    ASSERT_TRUE(program.type("Team")) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-workspace-profile-edit")) << screenOf(program);
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return settingsShownIn(items, "app-shell-workspace-profile-display-name") &&
               !settingsShownIn(items, "app-shell-new-workspace-create-screen");
    })) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-workspace-profile-display-name")) << screenOf(program);
    ASSERT_TRUE(program.type("Kai")) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-navigation-back")) << screenOf(program);
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return !settingsShownIn(items, "app-shell-workspace-profile-display-name") &&
               settingsShownIn(items, "app-shell-new-workspace-create");
    })) << screenOf(program);
    ASSERT_TRUE(program.click("app-shell-new-workspace-create")) << screenOf(program);
    ASSERT_TRUE(settingsMenuNames(program, "Team"))
        << screenOf(program) << program.errorOutput().toStdString();
}

// Whether a notice of a server call shows (the notices' one identifier), or any text holds a
// reason code the server refused with.
bool showsANoticeOrCode(const std::vector<ProbedItem>& items) {
    return std::ranges::any_of(items, [](const ProbedItem& item) {
        return item.visible && (item.id == "app-shell-task-list-notice" ||
                                item.text.find("AUTH_LINK_REQUIRED") != std::string::npos ||
                                item.text.find("refused") != std::string::npos);
    });
}

// Whether the link-account prompt shows `message` over the workspace's settings.
bool showsTheLinkPrompt(const std::vector<ProbedItem>& items, const std::string& message) {
    return settingsShownIn(items, kSettingsForm) &&
           settingsShownIn(items, kSettingsLinkAccountCancel) &&
           std::ranges::any_of(items, [&message](const ProbedItem& item) {
               return item.visible && item.id == "app-shell-workspace-account-link-message" &&
                      item.text == message;
           });
}

TEST(EndToEndTest, AWorkspacesSettingsShowItsRowsAndDeletingASharedOneShowsThePersonalList) {
    QuorlaProcess run({.throughRunScript = true, .withoutNetwork = true});
    ProbedProgram& program = run.program();
    startWithoutAnAccount(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }

    // The personal workspace's settings: its rows, and its notification settings a press away.
    openWorkspaceSettings(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(program.click("app-shell-workspace-settings-notifications")) << screenOf(program);
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return !settingsShownIn(items, kSettingsForm) &&
               settingsShownIn(items, "app-shell-workspace-notifications-host");
    })) << screenOf(program);
    // Back to the task list: the window's back closes the route with its page.
    for (int presses = 0; presses < 2 && !program.waitForItem(kSettingsWorkspaceMenu, 2000);
         ++presses) {
        ASSERT_TRUE(program.click("app-shell-navigation-back")) << screenOf(program);
    }
    ASSERT_TRUE(program.waitForItem(kSettingsWorkspaceMenu)) << screenOf(program);

    makeSharedWorkspace(program);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }

    // The new workspace's invitation is made at once, which an account without a sign-in may not
    // make: the app opens the workspace's settings by itself and asks for a linked account, which
    // the person declines. A press while the prompt shows would only close it.
    ASSERT_TRUE(program.waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return showsTheLinkPrompt(items,
                                      "Create an account first to send or accept invitations.");
        },
        kEndToEndStartTimeout))
        << screenOf(program) << program.errorOutput().toStdString();
    ASSERT_TRUE(clickOnceReady(program, kSettingsLinkAccountCancel)) << screenOf(program);

    // Its settings: the member, and the deletion after its confirmation. The row takes no press
    // while the workspace's sharing store is busy.
    ASSERT_TRUE(program.waitUntil([](const std::vector<ProbedItem>& items) {
        return !settingsShownIn(items, kSettingsLinkAccountCancel) &&
               std::ranges::any_of(items, [](const ProbedItem& item) {
                   return item.id == kSettingsExitDelete && item.enabled;
               });
    })) << screenOf(program);
    ASSERT_TRUE(clickScrolledTo(program, kSettingsForm, kSettingsExitDelete)) << screenOf(program);
    ASSERT_TRUE(clickOnceReady(program, kSettingsExitConfirm)) << screenOf(program);
    // The personal workspace's list again, the shared one gone from the menu.
    std::string menu;
    EXPECT_TRUE(program.waitUntil(
        [&menu](const std::vector<ProbedItem>& items) {
            bool named = false;
            for (const ProbedItem& item : items) {
                if (item.id == kSettingsWorkspaceMenu && item.visible) {
                    menu = item.text;
                    named = true;
                }
            }
            return named && !settingsShownIn(items, kSettingsForm) &&
                   menu.find("Team") == std::string::npos;
        },
        kEndToEndStartTimeout))
        << "the workspace menu reads \"" << menu << "\"\n"
        << screenOf(program) << program.errorOutput().toStdString();

    EXPECT_EQ(program.terminate(), std::optional<int>(0)) << program.errorOutput().toStdString();
}

TEST(EndToEndTest, SharingWithoutAnAccountShowsOnlyTheLinkPromptInThePersonsLanguage) {
    struct Case {
        QString language;
        std::string message;
        std::string link;
        // Whether the run's region asks for analytics consent.
        bool asksConsent;
    };
    const Case cases[] = {
        {QStringLiteral("en_US.UTF-8"), "Create an account first to send or accept invitations.",
         "Create account", false},
        {QStringLiteral("de_DE.UTF-8"),
         "Erstelle zuerst ein Konto, um Einladungen zu senden oder anzunehmen.", "Konto erstellen",
         true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.language.toStdString());
        QuorlaProcess run(
            {.throughRunScript = true, .withoutNetwork = true, .language = row.language});
        ProbedProgram& program = run.program();
        startPastConsentPrompt(program, row.asksConsent);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        makeSharedWorkspace(program);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());

        // From the refusal until the prompt is gone: the prompt alone tells of it.
        bool noticeOrCode = false;
        ASSERT_TRUE(program.waitUntil(
            [&](const std::vector<ProbedItem>& items) {
                noticeOrCode = noticeOrCode || showsANoticeOrCode(items);
                return showsTheLinkPrompt(items, row.message);
            },
            kEndToEndStartTimeout))
            << screenOf(program) << program.errorOutput().toStdString();
        EXPECT_TRUE(std::ranges::any_of(program.items(), [&row](const ProbedItem& item) {
            return item.visible && item.id == "app-shell-workspace-profile-link-account" &&
                   item.text == row.link;
        })) << screenOf(program);
        ASSERT_TRUE(clickOnceReady(program, kSettingsLinkAccountCancel)) << screenOf(program);
        ASSERT_TRUE(program.waitUntil([&](const std::vector<ProbedItem>& items) {
            noticeOrCode = noticeOrCode || showsANoticeOrCode(items);
            return !settingsShownIn(items, kSettingsLinkAccountCancel) &&
                   settingsShownIn(items, kSettingsForm);
        })) << screenOf(program);
        EXPECT_FALSE(noticeOrCode) << "a notice or the server's code showed beside the prompt";
        const std::string log = program.errorOutput().toStdString();
        EXPECT_EQ(log.find("AUTH_LINK_REQUIRED"), std::string::npos) << log;

        EXPECT_EQ(program.terminate(), std::optional<int>(0)) << log;
    }
}

}  // namespace
}  // namespace quorla::app::testing
