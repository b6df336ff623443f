/*
 * Checks the decoders that turn projection table rows into records, for values, for refusals and
 * for agreement between two ways of reading. The first tests plant a fixture row, often with one
 * column replaced, and compare the decoded record or the name of the refused column. The last test
 * decodes the same stored row twice, once from a fetched SqlRow and once in place from the running
 * statement, and demands the same outcome. Its helpers reduce each outcome to a Decoded value, so
 * that records and refusals of different decoders can be compared in one loop. The fixture rows
 * are shared by the tests, and the helpers that alter them work on copies.
 */
#include "Persistence/Rows/ProjectionRowDecoders.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Persistence/Access/SqlConnection.h"
#include "Persistence/Access/SqlRecordError.h"
#include "RowDecoderChecks.h"
#include "RowFixtures.h"

namespace quorla::persistence {
namespace {

using local_db::SQLiteValue;
using testing::FixtureColumn;
using testing::integerValue;
using testing::kCommentRow;
using testing::kListRow;
using testing::kMembershipRow;
using testing::kSubtaskRow;
using testing::kTaskAssigneeRow;
using testing::kTaskReminderRow;
using testing::kTaskRow;
using testing::kUserRow;
using testing::kWorkspaceRow;
using testing::textValue;
using testing::withColumn;

using RowDecodersTest = testing::RowDecoderTest;

// Compares whole records, so a field filled from the wrong column fails as well as one left
// unread. Fields not named in an expected record keep their defaults, and the fixture row has to
// decode to those defaults too.
TEST_F(RowDecodersTest, DecodeEveryColumnIntoItsField) {
    // The integer columns hold the distinct values 1 to 13, so two swapped columns, such as the
    // seconds and nanoseconds of one instant, cannot cancel out.
    EXPECT_EQ(decodeTaskRow(plant("tasks", kTaskRow)), (local_db::TaskProjectionRecord{
                                                           .appearedAtNanoseconds = 1,
                                                           .appearedAtSeconds = 2,
                                                           .attachmentsJson = "[]",
                                                           .completedAtNanoseconds = 3,
                                                           .completedAtSeconds = 4,
                                                           .pinnedAtNanoseconds = 5,
                                                           .pinnedAtSeconds = 6,
                                                           .createdByUserId = "u-1",
                                                           .dueAtNanoseconds = 7,
                                                           .dueAtSeconds = 8,
                                                           .dueTimeZone = "Asia/Tokyo",
                                                           .id = "t-1",
                                                           .listId = "l-1",
                                                           .note = "Note",
                                                           .noteNormalized = "note",
                                                           .onboardingGuideKey = "welcome",
                                                           .onboardingGuideVersion = 9,
                                                           .orderKey = "a0",
                                                           .projectionVersion = 10,
                                                           .recurrenceDueJson = "{\"d\":1}",
                                                           .recurrenceJson = "{\"r\":1}",
                                                           .recurrenceEditedAtNanoseconds = 11,
                                                           .recurrenceEditedAtSeconds = 12,
                                                           .scheduleGeneration = 13,
                                                           .status = "OPEN",
                                                           .title = "Title",
                                                           .titleNormalized = "title",
                                                           .titleReadingJa = "たいとる",
                                                           .titleReadingJaNormalized = "たいとる",
                                                           .workspaceId = "w-1",
                                                       }));
    EXPECT_EQ(decodeSubtaskRow(plant("subtasks", kSubtaskRow)),
              (local_db::SubtaskProjectionRecord{.completed = true,
                                                 .id = "s-1",
                                                 .orderKey = "a0",
                                                 .projectionVersion = 1,
                                                 .taskId = "t-1",
                                                 .text = "Step",
                                                 .textNormalized = "step",
                                                 .textReadingJa = "すてっぷ",
                                                 .textReadingJaNormalized = "すてっぷ",
                                                 .workspaceId = "w-1"}));
    // The muted flag is stored as false here, while the flags of the subtask and workspace rows
    // are true, so both values of a flag pass through a decoder in this test.
    EXPECT_EQ(decodeMembershipRow(plant("memberships", kMembershipRow)),
              (local_db::MembershipProjectionRecord{.avatarByteSize = 100,
                                                    .avatarEmoji = "🙂",
                                                    .avatarHeight = 64,
                                                    .avatarKind = "IMAGE",
                                                    .avatarMimeType = "image/png",
                                                    .avatarObjectKey = "avatars/u-1",
                                                    .avatarVersion = 2,
                                                    .avatarWidth = 64,
                                                    .displayName = "Ann",
                                                    .joinedAtNanoseconds = 5,
                                                    .joinedAtSeconds = 1700000000,
                                                    .notificationMuted = false,
                                                    .notificationOverridesJson = "{}",
                                                    .projectionVersion = 1,
                                                    .role = "OWNER",
                                                    .userId = "u-1",
                                                    .workspaceId = "w-1"}));
    // The usage text is two adjacent raw literals that join into one JSON object. It is wrapped as
    // canonical text, unlike the limits beside it, which are given as a plain string.
    EXPECT_EQ(decodeWorkspaceRow(plant("workspaces", kWorkspaceRow)),
              (local_db::WorkspaceProjectionRecord{.id = "w-1",
                                                   .kind = "PERSONAL",
                                                   .name = "Home",
                                                   .compressAttachmentImages = true,
                                                   .projectionVersion = 1,
                                                   .attachmentBytesUsed = 4096,
                                                   .limitsJson = R"({"k":1})",
                                                   .aiExtractionUsageJson = domain::CanonicalText{
                                                       R"({"month":"2026-01","textMonthlyCount":3,)"
                                                       R"("imageMonthlyCount":0})"}}));
    EXPECT_EQ(decodeCommentRow(plant("comments", kCommentRow)),
              (local_db::CommentProjectionRecord{.authorUserId = "u-1",
                                                 .createdAtNanoseconds = 1,
                                                 .createdAtSeconds = 2,
                                                 .id = "c-1",
                                                 .projectionVersion = 1,
                                                 .taskId = "t-1",
                                                 .text = "Hello",
                                                 .updatedAtNanoseconds = 3,
                                                 .updatedAtSeconds = 4,
                                                 .workspaceId = "w-1"}));
    EXPECT_EQ(decodeTaskAssigneeRow(plant("task_assignees", kTaskAssigneeRow)),
              (local_db::TaskAssigneeProjectionRecord{
                  .projectionVersion = 1, .taskId = "t-1", .userId = "u-2", .workspaceId = "w-1"}));
    EXPECT_EQ(decodeTaskReminderRow(plant("task_reminders", kTaskReminderRow)),
              (local_db::TaskReminderProjectionRecord{.id = "r-1",
                                                      .offsetSecondsBeforeDue = 600,
                                                      .projectionVersion = 1,
                                                      .taskId = "t-1",
                                                      .workspaceId = "w-1"}));
    EXPECT_EQ(decodeListRow(plant("lists", kListRow)),
              (local_db::ListProjectionRecord{.id = "l-1",
                                              .name = "Inbox",
                                              .orderKey = "a0",
                                              .projectionVersion = 1,
                                              .workspaceId = "w-1"}));
    EXPECT_EQ(decodeUserRow(plant("users", kUserRow)),
              (local_db::UserProjectionRecord{
                  .id = "u-1", .personalWorkspaceId = "w-1", .projectionVersion = 1}));
}

TEST_F(RowDecodersTest, CheckEveryColumnInTableOrder) {
    // The decoders return different record types, so each check is wrapped in a function without
    // arguments to fit one array. The list is written by hand: a new projection table is covered
    // only once it has an entry here, with its name, fixture row and decoder matching.
    const std::pair<const char*, std::function<void()>> tables[] = {
        {"tasks", [this] { expectEveryColumnCheckedInOrder("tasks", kTaskRow, decodeTaskRow); }},
        {"subtasks",
         [this] { expectEveryColumnCheckedInOrder("subtasks", kSubtaskRow, decodeSubtaskRow); }},
        {"memberships",
         [this] {
             expectEveryColumnCheckedInOrder("memberships", kMembershipRow, decodeMembershipRow);
         }},
        {"workspaces",
         [this] {
             expectEveryColumnCheckedInOrder("workspaces", kWorkspaceRow, decodeWorkspaceRow);
         }},
        {"comments",
         [this] { expectEveryColumnCheckedInOrder("comments", kCommentRow, decodeCommentRow); }},
        {"task_assignees",
         [this] {
             expectEveryColumnCheckedInOrder("task_assignees", kTaskAssigneeRow,
                                             decodeTaskAssigneeRow);
         }},
        {"task_reminders",
         [this] {
             expectEveryColumnCheckedInOrder("task_reminders", kTaskReminderRow,
                                             decodeTaskReminderRow);
         }},
        {"lists", [this] { expectEveryColumnCheckedInOrder("lists", kListRow, decodeListRow); }},
        {"users", [this] { expectEveryColumnCheckedInOrder("users", kUserRow, decodeUserRow); }},
    };
    for (const auto& [table, check] : tables) {
        // Names the table in a failure, since the loop runs the same check for each entry.
        SCOPED_TRACE(table);
        check();
    }
}

// SQLite stores 1.0 as a real and 1 as an integer, and the decoders go by the stored type and not
// by numeric equality. Accepting a whole real would hide that the column was written with the
// wrong type.
TEST_F(RowDecodersTest, RefuseAWholeRealWhereAnIntegerBelongs) {
    expectRefused(
        decodeTaskRow,
        plant("tasks", withColumn(kTaskRow, "projection_version", SQLiteValue::real(1.0))),
        "projection_version");
    // The column is optional, but that allows null and nothing else: a real 8.0 is refused
    // although the fixture's own value is the integer 8.
    expectRefused(decodeTaskRow,
                  plant("tasks", withColumn(kTaskRow, "due_at_seconds", SQLiteValue::real(8.0))),
                  "due_at_seconds");
    // Text is not parsed into a number either, even when it spells the very value the fixture
    // holds.
    expectRefused(decodeTaskRow,
                  plant("tasks", withColumn(kTaskRow, "projection_version", textValue("10"))),
                  "projection_version");
    // The same strictness the other way round: an integer is not turned into text.
    expectRefused(decodeListRow, plant("lists", withColumn(kListRow, "name", integerValue(5))),
                  "name");
}

// A flag is an integer column with two legal values. Anything else is refused and not read as
// true, as a plain test for non-zero would do.
TEST_F(RowDecodersTest, ReadFlagsOnlyFromZeroOrOne) {
    for (const std::int64_t stored : {0, 1}) {
        SCOPED_TRACE(stored);
        const auto row =
            plant("subtasks", withColumn(kSubtaskRow, "completed", integerValue(stored)));
        // Traced for both rounds: stored 0 must give false, and stored 1 must give true.
        EXPECT_EQ(decodeSubtaskRow(row).completed, stored == 1);
    }
    // 2 has the right type but lies outside the range, so this refusal comes from the value and
    // not from the type.
    expectRefused(decodeSubtaskRow,
                  plant("subtasks", withColumn(kSubtaskRow, "completed", integerValue(2))),
                  "completed");
    // 1.0 equals a legal value but has the wrong type, so flags keep the same rule as other
    // integers.
    expectRefused(decodeMembershipRow,
                  plant("memberships",
                        withColumn(kMembershipRow, "notification_muted", SQLiteValue::real(1.0))),
                  "notification_muted");
}

TEST_F(RowDecodersTest, ReadNullOptionalsAsAbsent) {
    const auto row =
        plant("memberships", withColumn(kMembershipRow, "display_name", SQLiteValue::null()));

    // Null becomes an absent optional, which is not the same as an empty text.
    EXPECT_EQ(decodeMembershipRow(row).displayName, std::nullopt);
}

// What a decoder made of a row: the record's keyed form (texts compared byte for byte, where the
// records' own equality is canonical), or the column it refused.
struct Decoded {
    // decodedBy sets exactly one of the two fields. Comparing both therefore tells a record from a
    // refusal, and one refused column from another.
    std::optional<nlohmann::ordered_json> record;
    std::optional<SqlRecordError> refusal;
};

// Works for either row type, since the decoder is simply called with what it is given. Only
// SqlRecordError counts as an outcome; another exception passes through and fails the test, so an
// unexpected kind of failure cannot look like agreement.
template <class Decode, class Row>
Decoded decodedBy(const Decode& decode, const Row& row) {
    try {
        // Turning the record into JSON while still inside the try block gives all record types one
        // common form that can be stored and compared.
        return {.record = nlohmann::ordered_json(decode(row)), .refusal = std::nullopt};
    } catch (const SqlRecordError& error) {
        return {.record = std::nullopt, .refusal = error};
    }
}

std::string describe(const Decoded& decoded) {
    if (decoded.record) {
        // The replace handler is needed because some cases hold bytes that are not UTF-8: by
        // default dump throws on them, and the failure message would be lost to an exception.
        // Non-ASCII characters are escaped, and -1 keeps the output on one line.
        return decoded.record->dump(-1, ' ', true,
                                    nlohmann::ordered_json::error_handler_t::replace);
    }
    // "nothing" stands for a Decoded with neither field set, which decodedBy does not produce.
    return decoded.refusal ? "refused at " + decoded.refusal->column() : "nothing";
}

// A decoder's reads of a fetched row and of the same row in place.
struct RowsDecoding {
    // Both members hide the decoder's own type, so that cases for different tables fit in one
    // vector.
    std::function<Decoded(const SqlRow&)> fetched;
    std::function<Decoded(const SqlStatementRow&)> inPlace;
};

// The decoder's type is deduced from a single argument, so what is passed must be one callable
// that accepts both row types; the bare name of an overloaded function would not compile here. The
// lambdas capture it by copy and do not depend on the parameter after the return.
template <class Decode>
RowsDecoding decoding(const Decode& decode) {
    return {.fetched = [decode](const SqlRow& row) { return decodedBy(decode, row); },
            .inPlace = [decode](const SqlStatementRow& row) { return decodedBy(decode, row); }};
}

// Takes the fixture by value, so the shared constant stays whole. The column is then absent from
// the row description, which differs from a column that holds null. A name that matches nothing
// returns the row unchanged, and the case would then test an ordinary row without any warning.
std::vector<FixtureColumn> withoutColumn(std::vector<FixtureColumn> fixture,
                                         const std::string& name) {
    std::erase_if(fixture, [&name](const FixtureColumn& column) { return column.name == name; });
    return fixture;
}

// Relies on the nullable mark of each fixture column, so that mark has to match what the decoder
// treats as optional for the result to be a readable row.
std::vector<FixtureColumn> withEveryNullableNull(std::vector<FixtureColumn> fixture) {
    for (auto& column : fixture) {
        if (column.nullable) {
            column.value = SQLiteValue::null();
        }
    }
    return fixture;
}

// Replaces only values that are text at present; numbers and nulls stay as they are. An empty text
// is still a value, and both ways of reading must keep it apart from null.
std::vector<FixtureColumn> withEveryTextEmpty(std::vector<FixtureColumn> fixture) {
    for (auto& column : fixture) {
        if (std::holds_alternative<std::string>(column.value.value)) {
            column.value = textValue("");
        }
    }
    return fixture;
}

// The test asks for agreement and does not say which outcome is right. For a subtask completed as
// 2, for example, both ways must refuse the same column; that the refusal itself is correct is
// checked by the flag test above.
TEST_F(RowDecodersTest, ReadProjectionRowsInPlaceAsFetched) {
    // 1 << 20 is 1,048,576 bytes of filler, and the three letters after it make 1,048,579. The
    // different ending makes a text cut short near its end visible.
    const std::string large = std::string(1 << 20, 'x') + "end";
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, and the JSON after them breaks off as
    // well. The second escape ends at the brace, because a brace is not a hexadecimal digit.
    const std::string notUtf8 = "\xff\xfe{\"r\":";
    struct Case {
        std::string name;
        std::string table;
        std::vector<FixtureColumn> row;
        RowsDecoding decoding;
    };
    // The cases cover plain rows, null or empty values, damaged or large texts, values of the
    // wrong type and missing columns. Damaged JSON is planted as ordinary text, so both ways must
    // treat it alike whatever they make of it. The title with a NUL is built with an explicit
    // length of 3; from the bare literal, std::string would stop at the NUL and hold just "a".
    const std::vector<Case> cases = {
        {"task", "tasks", kTaskRow, decoding(decodeTaskRow)},
        {"task with every nullable column null", "tasks", withEveryNullableNull(kTaskRow),
         decoding(decodeTaskRow)},
        {"task with every text empty", "tasks", withEveryTextEmpty(kTaskRow),
         decoding(decodeTaskRow)},
        {"task with damaged JSON not in UTF-8", "tasks",
         withColumn(withColumn(kTaskRow, "attachments_json", textValue(notUtf8)), "recurrence_json",
                    textValue("{\"r\":")),
         decoding(decodeTaskRow)},
        {"task with large texts", "tasks",
         withColumn(withColumn(kTaskRow, "title", textValue(large)), "note", textValue(large)),
         decoding(decodeTaskRow)},
        {"task with a NUL inside its title", "tasks",
         withColumn(kTaskRow, "title", textValue(std::string("a\0b", 3))), decoding(decodeTaskRow)},
        {"task with a whole real as its version", "tasks",
         withColumn(kTaskRow, "projection_version", SQLiteValue::real(10.0)),
         decoding(decodeTaskRow)},
        {"task with a blob as its title", "tasks",
         withColumn(kTaskRow, "title", SQLiteValue::blob({0x41})), decoding(decodeTaskRow)},
        {"task with a number as its id", "tasks", withColumn(kTaskRow, "id", integerValue(7)),
         decoding(decodeTaskRow)},
        {"task with text in an optional instant", "tasks",
         withColumn(kTaskRow, "due_at_seconds", textValue("8")), decoding(decodeTaskRow)},
        {"task without a title", "tasks", withoutColumn(kTaskRow, "title"),
         decoding(decodeTaskRow)},
        {"subtask", "subtasks", kSubtaskRow, decoding(decodeSubtaskRow)},
        {"subtask with every nullable column null", "subtasks", withEveryNullableNull(kSubtaskRow),
         decoding(decodeSubtaskRow)},
        {"subtask with every text empty", "subtasks", withEveryTextEmpty(kSubtaskRow),
         decoding(decodeSubtaskRow)},
        {"subtask with a large text not in UTF-8", "subtasks",
         withColumn(kSubtaskRow, "text", textValue(notUtf8 + large)), decoding(decodeSubtaskRow)},
        {"subtask completed as 2", "subtasks",
         withColumn(kSubtaskRow, "completed", integerValue(2)), decoding(decodeSubtaskRow)},
        {"subtask completed as null", "subtasks",
         withColumn(kSubtaskRow, "completed", SQLiteValue::null()), decoding(decodeSubtaskRow)},
        {"reminder", "task_reminders", kTaskReminderRow, decoding(decodeTaskReminderRow)},
        {"reminder with every text empty", "task_reminders", withEveryTextEmpty(kTaskReminderRow),
         decoding(decodeTaskReminderRow)},
        {"reminder with a real offset", "task_reminders",
         withColumn(kTaskReminderRow, "offset_seconds_before_due", SQLiteValue::real(600.5)),
         decoding(decodeTaskReminderRow)},
        {"assignee", "task_assignees", kTaskAssigneeRow, decoding(decodeTaskAssigneeRow)},
        {"assignee with every text empty", "task_assignees", withEveryTextEmpty(kTaskAssigneeRow),
         decoding(decodeTaskAssigneeRow)},
        {"assignee with a null user", "task_assignees",
         withColumn(kTaskAssigneeRow, "user_id", SQLiteValue::null()),
         decoding(decodeTaskAssigneeRow)},
        {"comment", "comments", kCommentRow, decoding(decodeCommentRow)},
        {"comment with every nullable column null", "comments", withEveryNullableNull(kCommentRow),
         decoding(decodeCommentRow)},
        {"comment with a real creation", "comments",
         withColumn(kCommentRow, "created_at_seconds", SQLiteValue::real(2.0)),
         decoding(decodeCommentRow)},
        {"list", "lists", kListRow, decoding(decodeListRow)},
        {"list with every text empty", "lists", withEveryTextEmpty(kListRow),
         decoding(decodeListRow)},
        {"list with a blob as its name", "lists",
         withColumn(kListRow, "name", SQLiteValue::blob({0x41})), decoding(decodeListRow)},
        {"membership", "memberships", kMembershipRow, decoding(decodeMembershipRow)},
        {"membership with every nullable column null", "memberships",
         withEveryNullableNull(kMembershipRow), decoding(decodeMembershipRow)},
        {"membership muted as 2", "memberships",
         withColumn(kMembershipRow, "notification_muted", integerValue(2)),
         decoding(decodeMembershipRow)},
        {"membership without a role", "memberships", withoutColumn(kMembershipRow, "role"),
         decoding(decodeMembershipRow)},
        {"user", "users", kUserRow, decoding(decodeUserRow)},
        {"user without a personal workspace", "users", withEveryNullableNull(kUserRow),
         decoding(decodeUserRow)},
        {"user with a number as its id", "users", withColumn(kUserRow, "id", integerValue(7)),
         decoding(decodeUserRow)},
        {"workspace", "workspaces", kWorkspaceRow, decoding(decodeWorkspaceRow)},
        {"workspace with every nullable column null", "workspaces",
         withEveryNullableNull(kWorkspaceRow), decoding(decodeWorkspaceRow)},
        {"workspace with text as its retention", "workspaces",
         withColumn(kWorkspaceRow, "completed_task_retention_days", textValue("30")),
         decoding(decodeWorkspaceRow)},
        {"workspace with limits not in UTF-8", "workspaces",
         withColumn(kWorkspaceRow, "limits_json", textValue(notUtf8)),
         decoding(decodeWorkspaceRow)},
    };
    // Twice over, so the second round's reads take the positions the first round's rows kept.
    for (int round = 0; round < 2; ++round) {
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            // Many cases share a table and the whole list runs twice, while the query below has no
            // WHERE clause. Planting must therefore leave this row as the only one in its table.
            const SqlRow fetchedRow = plant(test.table, test.row);
            std::vector<Decoded> inPlace;
            // The row is decoded inside the callback, while the statement still stands on it, and
            // only the finished Decoded is kept. The results go into a vector so that the number
            // of rows visited can be checked too.
            connection.forEachStatementRow(
                "SELECT * FROM " + test.table, {},
                [&](const SqlStatementRow& row) { inPlace.push_back(test.decoding.inPlace(row)); });
            const Decoded fetched = test.decoding.fetched(fetchedRow);

            // Must come before the indexing below, which would read past the end of an empty
            // vector. ASSERT leaves the whole test, so a wrong row count also skips the remaining
            // cases, while a mismatch in the next check lets the loop go on.
            ASSERT_EQ(inPlace.size(), 1U);
            // Compared as one condition with a message of its own, so that describe prints both
            // outcomes, including texts that are not UTF-8. The message is built only on failure,
            // which spares the large cases that cost when they pass.
            EXPECT_TRUE(inPlace[0].record == fetched.record &&
                        inPlace[0].refusal == fetched.refusal)
                << "in place: " << describe(inPlace[0]) << "\nfetched: " << describe(fetched);
        }
    }
}

}  // namespace
}  // namespace quorla::persistence
