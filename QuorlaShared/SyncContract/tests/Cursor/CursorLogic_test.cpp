/*
 * Checks the list of collections, the creation of sync cursors and their ordering.
 * createSyncCursor turns an input into a cursor or an error, and compareSyncCursors orders cursors
 * by instant and document id, while the equality operator also looks at collection and workspace.
 * A comparison result of 0 therefore does not mean that two cursors are equal.
 */
#include "SyncContract/Cursor/CursorLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorla::sync {
namespace {

using domain::Instant;
using domain::WorkspaceId;

// Fills the struct directly, without createSyncCursor and its check of the document id. The
// defaults let the ordering cases spell out only the instant and the id.
SyncCursor syncCursorAt(std::int64_t seconds, std::int64_t nanoseconds, std::string documentId,
                        SyncCollection collection = SyncCollection::tasks,
                        std::string workspaceId = "ws-1") {
    return SyncCursor{.collection = collection,
                      .documentId = SyncDocumentId{std::move(documentId)},
                      .updatedAt = Instant{.seconds = seconds, .nanoseconds = nanoseconds},
                      .workspaceId = WorkspaceId{std::move(workspaceId)}};
}

TEST(CursorLogicTest, SyncCollectionsAreTheRawValuesInCaseOrder) {
    EXPECT_EQ(std::vector<std::string_view>(CursorLogic::syncCollections.begin(),
                                            CursorLogic::syncCollections.end()),
              (std::vector<std::string_view>{"LISTS", "TASKS", "COMMENTS"}));
}

TEST(CursorLogicTest, CreateRefusesOnlyAnEmptyDocumentId) {
    // Holds odd but accepted values: spaces around the id, a negative second and an empty
    // workspace id. The expected cursor below repeats them unchanged, so creation may neither trim
    // nor refuse them.
    const CreateSyncCursorInput input{.collection = SyncCollection::comments,
                                      .documentId = " doc ",
                                      .updatedAt = Instant{.seconds = -4, .nanoseconds = 2},
                                      .workspaceId = WorkspaceId{""}};

    EXPECT_EQ(CursorLogic::createSyncCursor(input),
              (SyncCursor{.collection = SyncCollection::comments,
                          .documentId = SyncDocumentId{" doc "},
                          .updatedAt = Instant{.seconds = -4, .nanoseconds = 2},
                          .workspaceId = WorkspaceId{""}}));

    // Differs from the accepted input in the document id alone, so the error can have no other
    // cause.
    CreateSyncCursorInput empty = input;
    empty.documentId.clear();
    EXPECT_EQ(CursorLogic::createSyncCursor(empty),
              std::unexpected(domain::DomainError{"EMPTY_SYNC_DOCUMENT_ID"}));
}

TEST(CursorLogicTest, OrdersBySecondsThenNanosecondsThenUtf16DocumentId) {
    struct Case {
        const char* name;
        SyncCursor lhs;
        SyncCursor rhs;
        int expected;
    };
    // Where an earlier key decides, the later keys point the other way: in the first row second 10
    // beats 11 although 999 nanoseconds and "z" would both sort later. In the astral rows U+10000
    // starts with the UTF-16 unit D800, which is below FF01, so it comes first.
    const std::vector<Case> cases = {
        {"earlier second wins over nanoseconds and id", syncCursorAt(10, 999, "z"),
         syncCursorAt(11, 0, "a"), -1},
        {"seconds compare signed", syncCursorAt(-1, 0, "a"), syncCursorAt(0, 0, "a"), -1},
        {"same second, fewer nanoseconds", syncCursorAt(10, 5, "z"), syncCursorAt(10, 7, "a"), -1},
        {"same instant, a before b", syncCursorAt(10, 5, "a"), syncCursorAt(10, 5, "b"), -1},
        {"same instant, b after a", syncCursorAt(10, 5, "b"), syncCursorAt(10, 5, "a"), 1},
        {"same instant and id", syncCursorAt(10, 5, "a"), syncCursorAt(10, 5, "a"), 0},
        {"proper prefix first", syncCursorAt(10, 5, "ab"), syncCursorAt(10, 5, "abc"), -1},
        {"longer after its prefix", syncCursorAt(10, 5, "abc"), syncCursorAt(10, 5, "ab"), 1},
        {"upper case before lower case", syncCursorAt(10, 5, "Z"), syncCursorAt(10, 5, "a"), -1},
        // UTF-8 bytes would put U+10000 (F0 ...) after U+FF01 (EF ...); its lead surrogate does
        // not.
        {"astral scalar before U+FF01", syncCursorAt(10, 5, "\xF0\x90\x80\x80"),
         syncCursorAt(10, 5, "\xEF\xBC\x81"), -1},
        {"U+FF01 after astral scalar", syncCursorAt(10, 5, "\xEF\xBC\x81"),
         syncCursorAt(10, 5, "\xF0\x90\x80\x80"), 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Expects exactly -1, 0 or 1; a comparison returning some other negative or positive
        // number would fail.
        EXPECT_EQ(CursorLogic::compareSyncCursors(each.lhs, each.rhs), each.expected);
    }
}

TEST(CursorLogicTest, CollectionAndWorkspaceCountForEqualityOnly) {
    // The other two cursors each differ from this one in a single field, the collection or the
    // workspace.
    const SyncCursor lists = syncCursorAt(10, 5, "doc", SyncCollection::lists, "ws-1");
    const SyncCursor tasks = syncCursorAt(10, 5, "doc", SyncCollection::tasks, "ws-1");
    const SyncCursor otherWorkspace = syncCursorAt(10, 5, "doc", SyncCollection::lists, "ws-2");

    // Cursors of different collections or workspaces tie, so a sorted container that used this
    // order alone would take them for duplicates.
    EXPECT_EQ(CursorLogic::compareSyncCursors(lists, tasks), 0);
    EXPECT_NE(lists, tasks);
    EXPECT_EQ(CursorLogic::compareSyncCursors(lists, otherWorkspace), 0);
    EXPECT_NE(lists, otherWorkspace);
}

}  // namespace
}  // namespace quorla::sync
