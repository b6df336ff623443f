/*
 * Drives running apps by the identifiers of their probed items: an action is sent, then the items
 * are watched until the screen has followed. shareAWorkspace goes through giveDisplayName and
 * showsWorkspace and cuts its result out of the share item's text. completeTheOwnersNewTask starts
 * where shareAWorkspace ends, with that share item still on the owner's screen. The steps that
 * return nothing stop at their first failed ASSERT; shareAWorkspace returns a string, which ASSERT
 * does not allow, so it records failures with EXPECT and goes on.
 */
#include "Quorla/testing/WorkspaceSharingSteps.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Quorla/testing/ShownScreen.h"

namespace quorla::app::testing {
namespace {

using ui::testing::ProbedItem;
using ui::testing::ProbedProgram;

// Starts and first screens under the sanitizers take their time.
constexpr int kSlowStepMilliseconds = 120000;

// An item that is listed but not visible counts as not shown, so the negated form holds both for
// an item that is gone and for one that is hidden.
bool isShown(const std::vector<ProbedItem>& items, const std::string& identifier) {
    return std::ranges::any_of(
        items, [&](const ProbedItem& item) { return item.visible && item.id == identifier; });
}

// One and the same item must be visible, carry the identifier and have exactly this text; a longer
// text that contains it does not match.
bool isShownSaying(const std::vector<ProbedItem>& items, const std::string& identifier,
                   const std::string& text) {
    return std::ranges::any_of(items, [&](const ProbedItem& item) {
        return item.visible && item.id == identifier && item.text == text;
    });
}

// Clicks `identifier` once it is shown, enabled and at rest, as a person waits for a control that
// comes in moving or that its screen enables once it has what it needs.
bool clickOnceStill(ProbedProgram& app, const std::string& identifier) {
    // The three parts run in order and stop at the first that fails, so a control that never
    // becomes enabled is not clicked and the answer is false.
    return app.waitUntil(
               [&](const std::vector<ProbedItem>& items) {
                   return std::ranges::any_of(items, [&](const ProbedItem& item) {
                       return item.id == identifier && item.visible && item.enabled;
                   });
               },
               kSlowStepMilliseconds) &&
           app.waitUntilStill(identifier) && app.click(identifier);
}

}  // namespace

// A timeout gives false without failing the test, so the caller has to check the answer.
bool showsWorkspace(ProbedProgram& app, const std::string& name) {
    return app.waitUntil(
        [&](const std::vector<ProbedItem>& items) {
            return isShownSaying(items, "app-shell-task-list-workspace-menu", name);
        },
        kSlowStepMilliseconds);
}

void giveDisplayName(ProbedProgram& app, const std::string& screen, const std::string& name) {
    constexpr char kDisplayName[] = "app-shell-workspace-profile-display-name";
    ASSERT_TRUE(app.click("app-shell-workspace-profile-edit")) << shownScreen(app);
    // Both halves are needed: the sheet's item has to be out of sight and the field in view before
    // the field is clicked.
    ASSERT_TRUE(app.waitUntil([&](const std::vector<ProbedItem>& items) {
        return !isShown(items, screen) && isShown(items, kDisplayName);
    })) << shownScreen(app);
    ASSERT_TRUE(app.click(kDisplayName)) << shownScreen(app);
    // Selecting everything first makes the typed name replace the old one instead of being added
    // to it.
    ASSERT_TRUE(app.press("Ctrl+A")) << shownScreen(app);
    ASSERT_TRUE(app.type(name)) << shownScreen(app);
    ASSERT_TRUE(app.click("app-shell-navigation-back")) << shownScreen(app);
    // Once `screen` is back, the caller can go on with the sheet's own controls.
    ASSERT_TRUE(app.waitUntil([&](const std::vector<ProbedItem>& items) {
        return !isShown(items, kDisplayName) && isShown(items, screen);
    })) << shownScreen(app);
}

std::string shareAWorkspace(ProbedProgram& app, const std::string& name,
                            const std::string& displayName) {
    EXPECT_TRUE(app.click("app-shell-task-list-workspace-menu")) << shownScreen(app);
    EXPECT_TRUE(app.click("app-shell-open-new-workspace")) << shownScreen(app);
    EXPECT_TRUE(clickOnceStill(app, "app-shell-new-workspace-create-choice")) << shownScreen(app);
    EXPECT_TRUE(app.waitUntil([](const std::vector<ProbedItem>& items) {
        return !isShown(items, "app-shell-new-workspace-create-choice") &&
               isShown(items, "app-shell-workspace-name");
    })) << shownScreen(app);
    EXPECT_TRUE(app.click("app-shell-workspace-name")) << shownScreen(app);
    EXPECT_TRUE(app.type(name)) << shownScreen(app);
    giveDisplayName(app, "app-shell-new-workspace-create-screen", displayName);
    // A failed ASSERT in giveDisplayName ends only that function, so its outcome is read from the
    // running test. A failure recorded before this call ends the step here as well.
    if (::testing::Test::HasFailure()) {
        return {};
    }
    EXPECT_TRUE(clickOnceStill(app, "app-shell-new-workspace-create")) << shownScreen(app);
    EXPECT_TRUE(showsWorkspace(app, name)) << shownScreen(app);
    // Once the sheet has closed, the new workspace's invitation is offered for sharing.
    EXPECT_TRUE(app.waitUntil(
        [](const std::vector<ProbedItem>& items) {
            return !isShown(items, "app-shell-new-workspace-create") &&
                   isShown(items, "app-shell-workspace-invitation-share");
        },
        kSlowStepMilliseconds))
        << shownScreen(app);
    // The item is looked up anew after the wait; if it is gone by then, the message is empty and
    // the search below reports the failure.
    const auto share = app.item("app-shell-workspace-invitation-share");
    const std::string message = share ? share->text : std::string();
    const auto linkAt = message.find("https://invite.quorla.localhost/i?code=");
    if (linkAt == std::string::npos) {
        ADD_FAILURE() << "no invitation link in " << message;
        return {};
    }
    // The link ends at the line break: found at 10 with the break at 60, it is 50 characters long.
    // Without a break the count comes out larger than what is left, and substr then takes the rest
    // of the message.
    return message.substr(linkAt, message.find('\n', linkAt) - linkAt);
}

void completeTheOwnersNewTask(ProbedProgram& owner, ProbedProgram& member, const std::string& title,
                              int syncMilliseconds) {
    ASSERT_TRUE(owner.press("Escape")) << shownScreen(owner);
    ASSERT_TRUE(owner.waitUntil([](const std::vector<ProbedItem>& items) {
        return !isShown(items, "app-shell-workspace-invitation-share");
    })) << shownScreen(owner);
    ASSERT_TRUE(clickOnceStill(owner, "app-shell-task-list-create-title")) << shownScreen(owner);
    // Each key is a round of the composer's work, seconds apiece in a sanitized build.
    ASSERT_TRUE(owner.type(title, kSlowStepMilliseconds)) << shownScreen(owner);
    ASSERT_TRUE(owner.press("Return")) << shownScreen(owner);
    // Filled in by the wait's condition below, as the identifier of the new task's control is not
    // known beforehand. If several items match, the last one is kept.
    std::string completion;
    ASSERT_TRUE(member.waitUntil(
        [&](const std::vector<ProbedItem>& items) {
            for (const ProbedItem& item : items) {
                if (item.visible && item.text == "Mark “" + title + "” completed") {
                    completion = item.id;
                }
            }
            return !completion.empty();
        },
        syncMilliseconds))
        << shownScreen(member);
    ASSERT_TRUE(member.click(completion)) << shownScreen(member);
    // The identifier found on the member's screen is looked for on the owner's, so both apps must
    // give this control the same one. Its text names the next action: “Mark “Milk” completed”
    // turns into “Mark “Milk” incomplete” once the completion has arrived.
    EXPECT_TRUE(owner.waitUntil(
        [&](const std::vector<ProbedItem>& items) {
            return isShownSaying(items, completion, "Mark “" + title + "” incomplete");
        },
        syncMilliseconds))
        << shownScreen(owner);
}

}  // namespace quorla::app::testing
