/*
 * Checks the link the widget opens, which is built from the snapshot's workspace and list alone. A
 * list is named by its id, and without one the link asks for today's view.
 */
#include "QuorlaWidget/Host/WidgetDeepLink.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::widget {
namespace {

TEST(WidgetDeepLinkTest, OpensTheListOrTodayOfTheSnapshotsWorkspace) {
    struct Case {
        const char* name;
        std::optional<std::string> workspace;
        std::optional<std::string> list;
        std::string link;
    };
    // The workspace is left out of the link when the snapshot has none, rather than written with
    // an empty value.
    const std::vector<Case> cases = {
        {"a list", "w1", "l1", "quorla:///?listId=l1&workspaceId=w1"},
        {"today", "w1", std::nullopt, "quorla:///?view=today&workspaceId=w1"},
        {"no workspace (nothing read)", std::nullopt, std::nullopt, "quorla:///?view=today"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        app_logic::WidgetTaskSnapshot snapshot;
        snapshot.state = app_logic::WidgetTaskState::ready;
        snapshot.workspaceID = row.workspace;
        snapshot.listID = row.list;

        EXPECT_EQ(widgetDeepLink(snapshot), row.link);
    }
}

}  // namespace
}  // namespace quorla::widget
