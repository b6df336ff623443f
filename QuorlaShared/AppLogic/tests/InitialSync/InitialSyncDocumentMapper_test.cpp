#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppLogic/InitialSync/InitialSyncDocumentMapper.h"

namespace quorla::app_logic {
namespace {

using InitialSyncDocumentMapper::compareRemoteDocuments;
using InitialSyncDocumentMapper::cursorFromLastDocument;

RemoteDocumentSnapshot documentAt(std::int64_t seconds, std::int64_t nanoseconds, std::string id) {
    return {.data = {},
            .documentId = std::move(id),
            .documentPath = {},
            .fromCache = false,
            .taggedPayload = {},
            .updatedAt = {.seconds = seconds, .nanoseconds = nanoseconds}};
}

TEST(InitialSyncDocumentMapperTest, OrdersByInstantThenIdentifierInUtf16Units) {
    struct Case {
        const char* name;
        RemoteDocumentSnapshot first;
        RemoteDocumentSnapshot second;
    };
    const Case cases[] = {
        {"astral before halfwidth", documentAt(5, 0, "\xF0\x9F\x98\x80"),
         documentAt(5, 0, "\xEF\xBD\xA1")},
        {"prefix first", documentAt(5, 0, "a"), documentAt(5, 0, "ab")},
        {"upper case first", documentAt(5, 0, "Z"), documentAt(5, 0, "a")},
        {"nanoseconds before identifier", documentAt(1, 999999999, "z"), documentAt(2, 0, "a")},
        {"seconds first", documentAt(5, 1, "z"), documentAt(5, 2, "a")},
        {"before 1970", documentAt(-1, 0, "z"), documentAt(0, 0, "a")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_TRUE(compareRemoteDocuments(each.first, each.second));
        EXPECT_FALSE(compareRemoteDocuments(each.second, each.first));
    }
    EXPECT_FALSE(compareRemoteDocuments(documentAt(5, 0, "a"), documentAt(5, 0, "a")));
}

TEST(InitialSyncDocumentMapperTest, TakesTheCursorFromTheLastDocumentAsPassed) {
    const domain::WorkspaceId workspace{"w1"};
    const std::vector<RemoteDocumentSnapshot> unsorted{documentAt(9, 0, "late"),
                                                       documentAt(1, 5, "early")};

    const auto cursor = cursorFromLastDocument(workspace, sync::SyncCollection::tasks, unsorted);

    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->value(), (sync::SyncCursor{.collection = sync::SyncCollection::tasks,
                                                 .documentId = sync::SyncDocumentId{"early"},
                                                 .updatedAt = {.seconds = 1, .nanoseconds = 5},
                                                 .workspaceId = workspace}));
    const auto none = cursorFromLastDocument(workspace, sync::SyncCollection::lists, {});
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
    EXPECT_EQ(cursorFromLastDocument(workspace, sync::SyncCollection::lists,
                                     std::vector{documentAt(1, 0, "")})
                  .error()
                  .code,
              "EMPTY_SYNC_DOCUMENT_ID");
}

}  // namespace
}  // namespace quorla::app_logic
