/*
 * Pins down the JSON text of the watch task journal and the name of its file. One sample journal,
 * with a pending request and a completed one, is encoded and compared character by character, then
 * read back. The same sample is damaged one key at a time to show what the decoder refuses. Text
 * that is already stored has to stay readable, so a change to the expected strings here is a
 * change of the format.
 */
#include "AppComposition/Watch/WatchTaskJournal.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RPCContract/Common/Uuid.h"

namespace quorla::app_composition::watch_task_journal_test {

using app_logic::WatchTaskMutationResult;

rpc_contract::Uuid uuidOf(const char* text) {
    // value() throws on text that is no UUID, so a mistyped constant fails the test at once.
    return rpc_contract::parseUuid(text).value();
}

WatchTaskJournal sampleJournal() {
    // Chosen for the awkward parts of the format: slashes inside strings, an empty text that is
    // still written, a task without a due date, and an id in lower case that comes out in upper
    // case.
    app_logic::WatchTaskMutation split{.id = uuidOf("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"),
                                       .action = app_logic::WatchTaskMutationAction::split,
                                       .draft = {.userID = "u1",
                                                 .workspaceID = "w1",
                                                 .listID = "l1",
                                                 .taskID = "t/9",
                                                 .title = "Milk / bread",
                                                 .originalText = "",
                                                 .locale = "en",
                                                 .timeZone = "Europe/Berlin",
                                                 .due = domain::NoDue{}}};
    // Split{2} is written as {"split":{"count":2}}: the result's kind becomes the key.
    return {.pending = {{.request = split, .aiStarted = true, .replacementTaskIDs = {"a/1", "b"}}},
            .completed = {{.taskID = "t1",
                           .workspaceID = "w1",
                           .receipt = {.id = uuidOf("00000000-0000-4000-8000-00000000000a"),
                                       .result = {WatchTaskMutationResult::Split{2}}}}}};
}

TEST(WatchTaskJournalTest, IsWrittenInTheWatchMessagesTextAndReadBack) {
    // The literals are raw, so each \/ is a backslash and a slash in the text itself. The order of
    // the keys counts as well: "pending" comes before "completed", which a plain nlohmann::json
    // object would sort the other way round.
    const std::string expected =
        R"({"pending":[{"request":{"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","action":"split",)"
        R"("draft":{"userID":"u1","workspaceID":"w1","listID":"l1","taskID":"t\/9",)"
        R"("title":"Milk \/ bread","originalText":"","locale":"en","timeZone":"Europe\/Berlin",)"
        R"("due":{"kind":"NONE"}}},"aiStarted":true,"replacementTaskIDs":["a\/1","b"]}],)"
        R"("completed":[{"taskID":"t1","workspaceID":"w1","receipt":)"
        R"({"id":"00000000-0000-4000-8000-00000000000A","result":{"split":{"count":2}}}}]})";

    EXPECT_EQ(encodeWatchTaskJournal(sampleJournal()), expected);
    EXPECT_EQ(decodeWatchTaskJournal(expected), sampleJournal());
    // Empty arrays give an empty journal, and the keys may come in either order.
    EXPECT_EQ(decodeWatchTaskJournal(R"({"completed":[],"pending":[]})"), WatchTaskJournal{});
}

TEST(WatchTaskJournalTest, ReadingNeedsEveryKeyAndIgnoresUnknownOnes) {
    // One edit of the sample's JSON; `reads` tells whether the result must still decode.
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool reads;
    };
    // The cases cover the top level, the pending entries and the completed ones. Values of a wrong
    // type are refused and not converted: "true" is no boolean and 1 is no id. An empty object in
    // place of the pending array is refused too, although it holds no entries just like an empty
    // array.
    const std::vector<Case> cases{
        {"unknown keys everywhere",
         [](nlohmann::json& json) {
             json["version"] = 2;
             json["pending"][0]["note"] = "x";
             json["completed"][0]["at"] = 1;
         },
         true},
        {"no pending", [](nlohmann::json& json) { json.erase("pending"); }, false},
        {"no completed", [](nlohmann::json& json) { json.erase("completed"); }, false},
        {"pending not an array",
         [](nlohmann::json& json) { json["pending"] = nlohmann::json::object(); }, false},
        {"no request", [](nlohmann::json& json) { json["pending"][0].erase("request"); }, false},
        {"no aiStarted", [](nlohmann::json& json) { json["pending"][0].erase("aiStarted"); },
         false},
        {"aiStarted as text",
         [](nlohmann::json& json) { json["pending"][0]["aiStarted"] = "true"; }, false},
        {"no replacementTaskIDs",
         [](nlohmann::json& json) { json["pending"][0].erase("replacementTaskIDs"); }, false},
        {"a replacement id as number",
         [](nlohmann::json& json) { json["pending"][0]["replacementTaskIDs"][0] = 1; }, false},
        {"a request without its draft",
         [](nlohmann::json& json) { json["pending"][0]["request"].erase("draft"); }, false},
        {"no taskID", [](nlohmann::json& json) { json["completed"][0].erase("taskID"); }, false},
        {"no workspaceID", [](nlohmann::json& json) { json["completed"][0].erase("workspaceID"); },
         false},
        {"no receipt", [](nlohmann::json& json) { json["completed"][0].erase("receipt"); }, false},
        {"a receipt without its id",
         [](nlohmann::json& json) { json["completed"][0]["receipt"].erase("id"); }, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Parsed anew for each case, so one case's edit does not carry over into the next.
        nlohmann::json json = nlohmann::json::parse(encodeWatchTaskJournal(sampleJournal()));
        each.change(json);

        if (each.reads) {
            // Equality with the untouched sample shows that unknown keys are dropped. dump() also
            // sorts the keys and leaves slashes unescaped, so the decoder is seen to accept more
            // than the encoder's own spelling.
            EXPECT_EQ(decodeWatchTaskJournal(json.dump()), sampleJournal());
        } else {
            // A missing key, a wrong type and broken syntax all surface as the library's base
            // exception, so a caller can catch that one type.
            EXPECT_THROW((void)decodeWatchTaskJournal(json.dump()), nlohmann::json::exception);
        }
    }
    // Valid JSON, but an array where an object is needed; the next text lacks its closing brace
    // and fails in the parser.
    EXPECT_THROW((void)decodeWatchTaskJournal("[]"), nlohmann::json::exception);
    EXPECT_THROW((void)decodeWatchTaskJournal(R"({"pending":[],"completed":[])"),
                 nlohmann::json::exception);
}

TEST(WatchTaskJournalTest, IsNamedAfterTheAccountDatabaseFile) {
    // The database's file name, ".db" included, with a suffix added. The whole name is spelled out
    // because a journal written under one name would not be found under another.
    EXPECT_EQ(watchTaskJournalFileName("u1"),
              "task-account-bb82030dbc2bcaba32a90bf2e207a84a856fc5f033b77c480836ab6f77f40f19.db"
              ".watch-tasks.json");
}

}  // namespace quorla::app_composition::watch_task_journal_test
