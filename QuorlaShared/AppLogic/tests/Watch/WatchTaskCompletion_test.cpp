/*
 * Covers the record of a task completed on the watch: its JSON form, its use as a set element, and
 * the decision whether it is still pending. A completion is encoded for transport and decoded
 * again, and reconcilePendingCompletions then compares a set of them with a snapshot, dropping
 * those that are acknowledged, whose task is no longer shown in their workspace, or whose user
 * differs.
 */
#include "AppLogic/Watch/WatchTaskCompletion.h"

#include <gtest/gtest.h>

#include "AppLogic/Watch/WatchTaskSnapshot.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace {

// Varies just the last byte, which appears as the final two hex digits of the text form.
rpc_contract::Uuid requestUuid(std::uint8_t last) {
    rpc_contract::Uuid uuid;
    uuid.bytes[15] = last;
    return uuid;
}

// The user comes last with a default equal to the snapshot's user, so a test names it just where a
// different user matters.
WatchTaskCompletion completionOf(std::string workspaceID, std::string taskID,
                                 std::optional<rpc_contract::Uuid> requestID,
                                 std::string userID = "u1") {
    return {.userID = std::move(userID),
            .workspaceID = std::move(workspaceID),
            .taskID = std::move(taskID),
            .requestID = requestID};
}

WatchTaskRow completionRow(std::string id) {
    return {.id = std::move(id), .title = "T"};
}

// User u1. Workspace w1: Today shows t-today and t-both, list l1 shows t-list and t-both.
// Workspace w2: list l2 shows t-other. Request 1 is acknowledged.
WatchTaskSnapshot reconcilingSnapshot() {
    // The sources without a listID stand for Today. t-both sits in two sources of w1, and t-other
    // exists in w2 alone, which lets tests tell "shown somewhere" from "shown in the completion's
    // own workspace".
    return WatchTaskSnapshot{
        .userID = "u1",
        .acknowledgedCompletionIDs = std::vector{requestUuid(1)},
        .workspaces = {
            WatchTaskWorkspace{.id = "w1",
                               .name = "One",
                               .sources = {WatchTaskSource{.tasks = {completionRow("t-today"),
                                                                     completionRow("t-both")}},
                                           WatchTaskSource{.listID = "l1",
                                                           .name = "L1",
                                                           .tasks = {completionRow("t-list"),
                                                                     completionRow("t-both")}}}},
            WatchTaskWorkspace{.id = "w2",
                               .name = "Two",
                               .sources = {WatchTaskSource{},
                                           WatchTaskSource{.listID = "l2",
                                                           .name = "L2",
                                                           .tasks = {completionRow("t-other")}}}}}};
}

TEST(WatchTaskCompletionTest, WritesRequestIdOnlyWhenPresentAndReadsItBack) {
    // The slash in the workspace id is there to check escaping: the encoder must write it as \/ in
    // the text.
    const WatchTaskCompletion with = completionOf("w/1", "t1", requestUuid(0xAB));
    const WatchTaskCompletion without = completionOf("w1", "t1", std::nullopt);

    // Compared as text, so the key order, the escaped slash and the uppercase hex digits are all
    // fixed by this expectation.
    EXPECT_EQ(encodeWatchTaskCompletion(with),
              R"({"userID":"u1","workspaceID":"w\/1","taskID":"t1",)"
              R"("requestID":"00000000-0000-0000-0000-0000000000AB"})");
    // A missing request id leaves the key out instead of writing null.
    EXPECT_EQ(encodeWatchTaskCompletion(without),
              R"({"userID":"u1","workspaceID":"w1","taskID":"t1"})");
    EXPECT_EQ(decodeWatchTaskCompletion(encodeWatchTaskCompletion(with)), with);
    EXPECT_EQ(decodeWatchTaskCompletion(encodeWatchTaskCompletion(without)), without);
    EXPECT_EQ(WatchTaskCompletion::userInfoKey, "watchTaskCompletion");
}

TEST(WatchTaskCompletionTest, UnreadableCompletionsFail) {
    // Covers a missing field, a wrong type and a malformed id. A request id may be absent, but one
    // that is present and unreadable fails the whole completion instead of being treated as
    // absent.
    const char* const texts[] = {
        R"({"workspaceID":"w","taskID":"t"})",
        R"({"userID":"u","workspaceID":1,"taskID":"t"})",
        R"({"userID":"u","workspaceID":"w"})",
        R"({"userID":"u","workspaceID":"w","taskID":"t","requestID":"not-a-uuid"})",
        R"({"userID":"u","workspaceID":"w","taskID":"t","requestID":7})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);

        // A malformed UUID must surface as the JSON library's exception type too, so one catch
        // handles each of these texts.
        EXPECT_THROW((void)decodeWatchTaskCompletion(text), nlohmann::json::exception);
    }
}

TEST(WatchTaskCompletionTest, EqualityAndHashCountEveryField) {
    const WatchTaskCompletion base = completionOf("w1", "t1", requestUuid(1));
    // Each further element differs from base in a single field, so a field ignored by equality
    // could merge two elements and lower the count of six.
    const std::unordered_set<WatchTaskCompletion> set{
        base,
        completionOf("w1", "t1", requestUuid(1), "u2"),
        completionOf("w2", "t1", requestUuid(1)),
        completionOf("w1", "t2", requestUuid(1)),
        completionOf("w1", "t1", requestUuid(2)),
        completionOf("w1", "t1", std::nullopt),
    };

    EXPECT_EQ(set.size(), 6U);
    // The lookup uses a separately built equal value, which is found just if equal completions
    // also hash alike.
    EXPECT_TRUE(set.contains(completionOf("w1", "t1", requestUuid(1))));
}

TEST(WatchTaskCompletionTest, ReconcileKeepsWhatIsStillPending) {
    struct ReconcileCase {
        const char* name;
        WatchTaskCompletion completion;
        bool kept;
    };
    // An acknowledgement outweighs a row that is still shown. Without a request id, the row
    // decides: t-list in w1 keeps the completion, while t-other, shown in w2, does not keep one
    // made for w1.
    const ReconcileCase cases[] = {
        {"acknowledged though still shown", completionOf("w1", "t-list", requestUuid(1)), false},
        {"unacknowledged and shown", completionOf("w1", "t-list", requestUuid(2)), true},
        {"no request id, task in a list", completionOf("w1", "t-list", std::nullopt), true},
        {"no request id, task in Today only", completionOf("w1", "t-today", std::nullopt), true},
        {"task only in another workspace", completionOf("w1", "t-other", std::nullopt), false},
        {"task gone", completionOf("w1", "t-gone", std::nullopt), false},
        {"workspace gone", completionOf("w9", "t-list", std::nullopt), false},
        {"another user", completionOf("w1", "t-list", std::nullopt, "u2"), false},
    };
    const WatchTaskSnapshot snapshot = reconcilingSnapshot();
    for (const ReconcileCase& each : cases) {
        SCOPED_TRACE(each.name);

        const auto kept = snapshot.reconcilePendingCompletions({each.completion});

        EXPECT_EQ(kept.contains(each.completion), each.kept);
        // The size check also rules out that reconciling returns an element that was not passed
        // in.
        EXPECT_EQ(kept.size(), each.kept ? 1U : 0U);
    }
}

// Three completions of the same task differ just in request id. Acknowledging request 1 removes
// that one alone, because the acknowledgement belongs to the request and not to the task.
TEST(WatchTaskCompletionTest, ReconcileSettlesEachCompletionApart) {
    const std::unordered_set<WatchTaskCompletion> pending{
        completionOf("w1", "t-both", requestUuid(1)),
        completionOf("w1", "t-both", requestUuid(2)),
        completionOf("w1", "t-both", std::nullopt),
    };

    EXPECT_EQ(reconcilingSnapshot().reconcilePendingCompletions(pending),
              (std::unordered_set{completionOf("w1", "t-both", requestUuid(2)),
                                  completionOf("w1", "t-both", std::nullopt)}));
    EXPECT_TRUE(reconcilingSnapshot().reconcilePendingCompletions({}).empty());
    WatchTaskSnapshot withoutUser = reconcilingSnapshot();
    // Without a user, nothing can match, so even the unacknowledged request 2 is dropped although
    // its task is still shown.
    withoutUser.userID.reset();
    EXPECT_TRUE(withoutUser.reconcilePendingCompletions(pending).empty());
}

}  // namespace
}  // namespace quorla::app_logic
