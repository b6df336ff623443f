/*
 * Converts lists and comments to stored projection rows and back, and checks both directions
 * against exact values. Each test first writes a good value, compares the whole row and reads it
 * back to an equal value. That row is then the pattern for the other cases: a copy with a single
 * changed field is read, and the result or the exact error is compared.
 */
#include <string>

#include <gtest/gtest.h>

#include "LocalDBModel/Projection/TaskProjectionConverter.h"

namespace quorla::local_db::ProjectionConverter {
namespace {

using namespace domain;

TEST(ListProjectionConverter, WritesAndReadsStoredLists) {
    const List list{ListId{"l"}, ListName{"Groceries"}, OrderKey{"a0"}, WorkspaceId{"w"}};
    const ListProjectionRecord row = toListProjection(list, ProjectionVersion{1});
    EXPECT_EQ(row, (ListProjectionRecord{.id = "l",
                                         .name = "Groceries",
                                         .orderKey = "a0",
                                         .projectionVersion = 1,
                                         .workspaceId = "w"}));
    EXPECT_EQ(fromListProjection(row), list);

    // Both an empty name and one of 1000 characters must load, so reading a stored list sets no
    // minimum length and no limit below 1000.
    for (const std::string& name : {std::string(), std::string(1000, 'n')}) {
        ListProjectionRecord stored = row;
        stored.name = name;
        EXPECT_TRUE(fromListProjection(stored).has_value());
    }
    // Versions start at 1, so 0 is the nearest whole number that the read refuses.
    ListProjectionRecord oldVersion = row;
    oldVersion.projectionVersion = 0;
    EXPECT_EQ(fromListProjection(oldVersion),
              std::unexpected(LocalProjectionConversionError(ProjectionEntity::list,
                                                             "INVALID_PROJECTION_VERSION")));
    ListProjectionRecord noId = row;
    noId.id = "";
    EXPECT_EQ(fromListProjection(noId), std::unexpected(LocalProjectionConversionError(
                                            ProjectionEntity::list, "EMPTY_ENTITY_ID")));
}

TEST(CommentProjectionConverter, WritesAndReadsStoredComments) {
    // The two instants differ in both parts, 10 s and 1 ns against 20 s and 2 ns, so a value
    // written to the wrong column changes the row.
    const Comment comment{.authorUserId = std::nullopt,
                          .createdAt = Instant{10, 1},
                          .id = CommentId{"c"},
                          .taskId = TaskId{"t"},
                          .text = CommentText{""},
                          .updatedAt = Instant{20, 2},
                          .workspaceId = WorkspaceId{"w"}};
    const CommentProjectionRecord row = toCommentProjection(comment, ProjectionVersion{1});
    EXPECT_EQ(row, (CommentProjectionRecord{.authorUserId = std::nullopt,
                                            .createdAtNanoseconds = 1,
                                            .createdAtSeconds = 10,
                                            .id = "c",
                                            .projectionVersion = 1,
                                            .taskId = "t",
                                            .text = "",
                                            .updatedAtNanoseconds = 2,
                                            .updatedAtSeconds = 20,
                                            .workspaceId = "w"}));
    EXPECT_EQ(fromCommentProjection(row), comment);

    // An absent author is valid and stays absent, while an empty string is refused further down
    // instead of counting as absent.
    CommentProjectionRecord authored = row;
    authored.authorUserId = "u";
    EXPECT_EQ(fromCommentProjection(authored)->authorUserId, UserId{"u"});

    const auto failure = [](const char* reason) {
        return std::unexpected(LocalProjectionConversionError(ProjectionEntity::comment, reason));
    };
    CommentProjectionRecord badNanoseconds = row;
    // Nanosecond parts run from 0 to 999999999, so this is the first value too large.
    badNanoseconds.createdAtNanoseconds = 1000000000;
    EXPECT_EQ(fromCommentProjection(badNanoseconds), failure("INVALID_INSTANT_NANOSECONDS"));
    CommentProjectionRecord emptyAuthor = row;
    emptyAuthor.authorUserId = "";
    EXPECT_EQ(fromCommentProjection(emptyAuthor), failure("EMPTY_ENTITY_ID"));
    CommentProjectionRecord farFuture = row;
    // This is 2^53, the first whole number past the range in which a double tells all neighbouring
    // integers apart.
    farFuture.updatedAtSeconds = 9007199254740992;
    EXPECT_EQ(fromCommentProjection(farFuture), failure("INVALID_INSTANT_SECONDS"));
}

}  // namespace
}  // namespace quorla::local_db::ProjectionConverter
