/*
 * Checks that `writableLists()` sorts by order key, whatever order the lists were received in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/ShareExtraction/ShareExtractionDestinations.h"

namespace quorla::app_logic {
namespace {

// Uses the id as the name too; the test also passes it as the order key, so the ids read back
// spell out the sort order.
domain::List shareList(const std::string& id, const std::string& orderKey) {
    return domain::List{.id = domain::ListId{id},
                        .name = domain::ListName{id},
                        .orderKey = domain::OrderKey{orderKey},
                        .workspaceId = domain::WorkspaceId{"w-1"}};
}

TEST(ShareExtractionDestinationsTest, WritableListsFollowTheListManagersOrderNotTheReceivedOne) {
    // Received as b, a, ab and expected as a, ab, b: a key that is a prefix of another comes
    // first.
    const ShareExtractionWorkspace workspace{
        .workspace = {},
        .lists = {shareList("b", "b"), shareList("a", "a"), shareList("ab", "ab")}};

    std::vector<std::string> ids;
    for (const domain::List& list : workspace.writableLists()) {
        ids.push_back(list.id.value);
    }

    EXPECT_EQ(ids, (std::vector<std::string>{"a", "ab", "b"}));
    EXPECT_TRUE(ShareExtractionWorkspace{}.writableLists().empty());
}

}  // namespace
}  // namespace quorla::app_logic
