/*
 * Checks the function that turns catalog keys into text for one locale, first through a row menu
 * built with it and then by calling it directly. A key or argument it cannot use yields the key
 * itself, so a caller always gets something to show.
 */
#include "UI/Environment/CatalogTranslate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/TaskList/TaskRowMenuLogic.h"
#include "L10n/Catalogs/WorkspaceSharing/WorkspaceSharingCatalog.h"

namespace quorla::ui {
namespace {

using l10n::AppLocale;

// The only member is the user: the menu offers to invite others, a workspace-sharing text.
TEST(CatalogTranslateTest, TheRowMenusInvitationItemShowsItsWorkspaceSharingText) {
    const app_logic::TaskRowMenuTask task{.assigneeCandidates = {{.displayName = std::nullopt,
                                                                  .id = domain::UserId{"me"},
                                                                  .isCurrentUser = true,
                                                                  .selected = false}},
                                          .due = domain::NoDue{},
                                          .listId = "inbox",
                                          .recurrence = std::nullopt,
                                          .title = "Buy milk"};
    for (const AppLocale locale : {AppLocale::en, AppLocale::ja, AppLocale::de}) {
        SCOPED_TRACE(std::string(domain::toRawValue(locale)));
        // The translate function is bound to one locale when it is made, so each locale needs its
        // own context.
        const app_logic::TaskRowMenuContext context{.lists = {},
                                                    .translate = catalogTranslateFunction(locale)};

        const app_logic::TaskRowMenu menu = app_logic::TaskRowMenuLogic::build(
            app_logic::TaskRowMenuStage::assignees, task, context);

        // One item is for the single candidate and one for the invitation. The assertion also
        // keeps back() off an empty list.
        ASSERT_EQ(menu.items.size(), 2U);
        EXPECT_EQ(menu.items.back().key, "invite-members");
        EXPECT_EQ(menu.items.back().label, l10n::WorkspaceSharing::createInvitationLabel(locale));
    }
}

TEST(CatalogTranslateTest, AKeyNoCatalogHoldsShowsAsItselfAndTheProcessGoesOn) {
    const app_logic::TranslateFunction translate = catalogTranslateFunction(AppLocale::en);

    EXPECT_EQ(translate("taskList.nothing", {}), "taskList.nothing");
    // The key exists here, but "many" is no number for its count, so the key is shown as it is for
    // an unknown one. With "2" the same key gives its text.
    EXPECT_EQ(translate("taskList.attachmentCountLabel", {{"count", "many"}}),
              "taskList.attachmentCountLabel");
    EXPECT_EQ(translate("taskList.attachmentCountLabel", {{"count", "2"}}), "2 attachments");
}

}  // namespace
}  // namespace quorla::ui
