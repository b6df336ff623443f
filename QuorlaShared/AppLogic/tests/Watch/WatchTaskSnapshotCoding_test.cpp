/*
 * Checks the JSON form of a whole watch snapshot in both directions. Encoding must give one exact
 * text with sorted keys and without absent optionals, and it refuses a number that JSON cannot
 * hold. Decoding ignores unknown members and reads some dues as none, but any other bad field
 * makes the whole document throw. fullSnapshot feeds the writing tests, while documentWithRow
 * wraps single rows for the reading tests. The last test pins the constants and the small computed
 * values of the snapshot types.
 */
#include "AppLogic/Watch/WatchTaskSnapshotCoding.h"

#include <limits>

#include <gtest/gtest.h>

#include "AppLogic/Watch/WatchJsonText.h"
#include "Domain/Core/Json.h"

namespace quorla::app_logic {
namespace {

// Repeats one character through the 8-4-4-4-12 form, so 'a' gives
// aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa. The parse result is dereferenced without a check, so the
// character has to be a hexadecimal digit.
rpc_contract::Uuid snapshotUuid(char digit) {
    return *rpc_contract::parseUuid(std::string(8, digit) + "-" + std::string(4, digit) + "-" +
                                    std::string(4, digit) + "-" + std::string(4, digit) + "-" +
                                    std::string(12, digit));
}

// The 5 nanoseconds reveal a lost sub-second part, and the zone name holds a slash that the
// encoder has to escape.
domain::ScheduledDue tokyoNoon() {
    return {domain::Instant{1704153600, 5}, domain::IanaTimeZone{"Asia/Tokyo"}};
}

// Sets each optional field at least once, while the row of the second source leaves its own
// absent, so one round trip covers both states. The test for numbers that are not finite relies on
// the first row having a today value.
WatchTaskSnapshot fullSnapshot() {
    return WatchTaskSnapshot{
        .version = 3,
        .userID = "u1",
        .personalWorkspaceID = "w1",
        .acknowledgedCompletionIDs = std::vector{snapshotUuid('a')},
        .mutationReceipts = std::vector{WatchTaskMutationReceipt{
            snapshotUuid('b'), {WatchTaskMutationResult::Applied{}}}},
        .supportsTaskCreation = true,
        .workspaces = {WatchTaskWorkspace{
            .id = "w1",
            .name = "Home/Work",
            .todayListID = "l1",
            .sources = {WatchTaskSource{.listID = std::nullopt,
                                        .name = std::nullopt,
                                        .tasks = {WatchTaskRow{
                                            .id = "t1",
                                            .title = "T1",
                                            .isPinned = true,
                                            .scheduledDue = tokyoNoon(),
                                            .today = WatchTaskRow::Today{1704153600000.5, 0}}}},
                        WatchTaskSource{.listID = "l1",
                                        .name = "Inbox",
                                        .tasks = {WatchTaskRow{.id = "t2", .title = "T2"}}}}}},
    };
}

// Every object's keys strictly ascending in byte order.
void expectSortedKeys(const nlohmann::ordered_json& json) {
    // The argument has to be ordered_json, which keeps members as they stand in the text. A plain
    // nlohmann::json sorts keys itself and would hide a wrong order.
    if (json.is_object()) {
        std::string previous;
        bool first = true;
        for (const auto& [key, value] : json.items()) {
            // The first key has nothing before it to compare with, so the flag lets it pass.
            EXPECT_TRUE(first || previous < key) << previous << " before " << key;
            previous = key;
            first = false;
            expectSortedKeys(value);
        }
    } else if (json.is_array()) {
        for (const auto& element : json) {
            expectSortedKeys(element);
        }
    }
}

// The exact text fixes more than the keys: UUIDs in upper case, slashes as \/ and the half
// millisecond kept. Today's source has neither listID nor name, so its object starts with tasks.
// Sorting reaches every depth, which puts nanoseconds before seconds inside at.
TEST(WatchTaskSnapshotCodingTest, WritesExactTextWithSortedKeys) {
    const std::string text = encodeWatchTaskSnapshot(fullSnapshot());

    EXPECT_EQ(
        text,
        R"({"acknowledgedCompletionIDs":["AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA"],)"
        R"("mutationReceipts":[{"id":"BBBBBBBB-BBBB-BBBB-BBBB-BBBBBBBBBBBB","result":{"applied":{}}}],)"
        R"("personalWorkspaceID":"w1","supportsTaskCreation":true,"userID":"u1","version":3,)"
        R"("workspaces":[{"id":"w1","name":"Home\/Work","sources":[{"tasks":[{"id":"t1",)"
        R"("isPinned":true,"scheduledDue":{"at":{"nanoseconds":5,"seconds":1704153600},)"
        R"("kind":"SCHEDULED","timeZone":"Asia\/Tokyo"},"title":"T1","today":{)"
        R"("inclusionMilliseconds":1704153600000.5,"position":0}}]},{"listID":"l1",)"
        R"("name":"Inbox","tasks":[{"id":"t2","title":"T2"}]}],"todayListID":"l1"}]})");
    // This check does not depend on the literal above, so it still catches a wrong order if the
    // expected text is edited along with the encoder.
    expectSortedKeys(nlohmann::ordered_json::parse(text));
    EXPECT_EQ(decodeWatchTaskSnapshot(text), fullSnapshot());
}

TEST(WatchTaskSnapshotCodingTest, LeavesAbsentOptionalsOut) {
    // A default snapshot already carries the current version; version and workspaces are written
    // even when nothing else is set.
    EXPECT_EQ(encodeWatchTaskSnapshot(WatchTaskSnapshot{}), R"({"version":3,"workspaces":[]})");
    EXPECT_EQ(encodeWatchTaskRow(WatchTaskRow{.id = "t", .title = "T"}),
              R"({"id":"t","title":"T"})");
    // An empty receipt list and a false flag are values and are written, since only an unset
    // optional is left out. A reader can thus tell false from not declared.
    EXPECT_EQ(
        encodeWatchTaskSnapshot(
            WatchTaskSnapshot{.mutationReceipts = std::vector<WatchTaskMutationReceipt>{},
                              .supportsTaskCreation = false}),
        R"({"mutationReceipts":[],"supportsTaskCreation":false,"version":3,"workspaces":[]})");
}

TEST(WatchTaskSnapshotCodingTest, RefusesANumberThatIsNotFinite) {
    WatchTaskSnapshot snapshot = fullSnapshot();
    snapshot.workspaces[0].sources[0].tasks[0].today->inclusionMilliseconds =
        std::numeric_limits<double>::quiet_NaN();

    // JSON has no form for NaN, and nlohmann::json would write null in its place, so encoding
    // throws instead of losing the number silently.
    EXPECT_THROW((void)encodeWatchTaskSnapshot(snapshot), WatchMessageEncodingError);
}

// A document holding one workspace with one Today source of the given row.
std::string documentWithRow(const std::string& row) {
    // The source has no listID, which makes it Today's. The row is pasted in as JSON text, so a
    // case can hold fields that a WatchTaskRow could not express.
    return R"({"version":3,"userID":"u","workspaces":[{"id":"w","name":"W","sources":[{"tasks":[)" +
           row + "]}]}]}";
}

TEST(WatchTaskSnapshotCodingTest, ReadsRowsAsWrittenAndLenientDuesAsNone) {
    struct RowCase {
        const char* name;
        std::string row;
        WatchTaskRow expected;
    };
    // Null, NONE and an unknown kind all read as no due, and the bare number in at does no harm
    // beside the unknown kind. The later rows are kept as written: isPinned false, an integer read
    // as a double, and a negative position.
    const RowCase cases[] = {
        {"null due", R"({"id":"t","title":"T","scheduledDue":null})", {.id = "t", .title = "T"}},
        {"a NONE due",
         R"({"id":"t","title":"T","scheduledDue":{"kind":"NONE"}})",
         {.id = "t", .title = "T"}},
        {"another kind",
         R"({"id":"t","title":"T","scheduledDue":{"kind":"LATER","at":1}})",
         {.id = "t", .title = "T"}},
        {"a scheduled due",
         R"({"id":"t","title":"T","scheduledDue":{"kind":"SCHEDULED","timeZone":"Asia/Tokyo",)"
         R"("at":{"seconds":1704153600,"nanoseconds":5}}})",
         {.id = "t", .title = "T", .scheduledDue = tokyoNoon()}},
        {"unpinned stays false",
         R"({"id":"t","title":"T","isPinned":false,"extra":{}})",
         {.id = "t", .title = "T", .isPinned = false}},
        {"an integer inclusion time",
         R"({"id":"t","title":"T","today":{"inclusionMilliseconds":7,"position":-1}})",
         {.id = "t", .title = "T", .today = WatchTaskRow::Today{7, -1}}},
    };
    for (const RowCase& each : cases) {
        SCOPED_TRACE(each.name);

        const WatchTaskSnapshot snapshot = decodeWatchTaskSnapshot(documentWithRow(each.row));

        ASSERT_EQ(snapshot.workspaces.size(), 1U);
        const WatchTaskSource& today = snapshot.workspaces[0].sources.at(0);
        EXPECT_EQ(today.id(), "");
        EXPECT_EQ(today.tasks, std::vector{each.expected});
    }
    // Backs the "unpinned stays false" row: if false and absent compared equal, that row would
    // pass even when the reader dropped isPinned.
    EXPECT_NE((WatchTaskRow{.id = "t", .title = "T", .isPinned = false}),
              (WatchTaskRow{.id = "t", .title = "T"}));
}

// No bad row or source is skipped to save the rest. The rule for dues has a sharp edge: an unknown
// kind reads as none, but an object without kind, or a SCHEDULED one without zone, throws.
TEST(WatchTaskSnapshotCodingTest, UnreadableDocumentsFailWhole) {
    struct DocumentCase {
        const char* name;
        std::string document;
    };
    // The receipt without id fails the document although its result is valid; in a receipt only
    // the result may be missing or unreadable.
    const DocumentCase cases[] = {
        {"an empty due object", documentWithRow(R"({"id":"t","title":"T","scheduledDue":{}})")},
        {"a due that is no object", documentWithRow(R"({"id":"t","title":"T","scheduledDue":1})")},
        {"a SCHEDULED due without zone",
         documentWithRow(
             R"({"id":"t","title":"T","scheduledDue":{"kind":"SCHEDULED","at":{"seconds":1,"nanoseconds":0}}})")},
        {"today without position",
         documentWithRow(R"({"id":"t","title":"T","today":{"inclusionMilliseconds":1}})")},
        {"a row without title", documentWithRow(R"({"id":"t"})")},
        {"isPinned as a number", documentWithRow(R"({"id":"t","title":"T","isPinned":1})")},
        {"no version", R"({"workspaces":[]})"},
        {"a fractional version", R"({"version":3.5,"workspaces":[]})"},
        {"no workspaces", R"({"version":3})"},
        {"a source without tasks",
         R"({"version":3,"workspaces":[{"id":"w","name":"W","sources":[{"listID":"l"}]}]})"},
        {"an acknowledged id that is no UUID",
         R"({"version":3,"workspaces":[],"acknowledgedCompletionIDs":["x"]})"},
        {"a receipt without id",
         R"({"version":3,"workspaces":[],"mutationReceipts":[{"result":{"applied":{}}}]})"},
    };
    for (const DocumentCase& each : cases) {
        SCOPED_TRACE(each.name);

        // The base class covers missing members, wrong types and malformed UUIDs alike, so the
        // cases do not fix which kind of JSON error is thrown.
        EXPECT_THROW((void)decodeWatchTaskSnapshot(each.document), nlohmann::json::exception);
    }
}

TEST(WatchTaskSnapshotCodingTest, ConstantsAndComputedValues) {
    EXPECT_EQ(WatchTaskSnapshot::currentVersion, 3);
    EXPECT_EQ(WatchTaskSnapshot::contextKey, "watchTaskSnapshot");
    EXPECT_EQ(WatchTaskSnapshot::taskLimitPerSource, 50U);
    // The limit is 48 * 1024 = 49152 bytes.
    EXPECT_EQ(WatchTaskSnapshot::transferByteLimit, 49152U);
    const WatchTaskRow row{.id = "t", .title = "T", .scheduledDue = tokyoNoon()};
    // due() turns the optional field into a Due, the scheduled value when it is set and NoDue when
    // it is not, so its users need not handle the optional.
    EXPECT_EQ(row.due(), domain::Due{tokyoNoon()});
    EXPECT_EQ((WatchTaskRow{.id = "t", .title = "T"}).due(), domain::Due{domain::NoDue{}});
    EXPECT_EQ((WatchTaskSource{.listID = "l1"}).id(), "l1");
    // An error from the named factory has to equal one built directly from the same case.
    EXPECT_EQ(WatchTaskSnapshotError::sourceMetadataTooLarge(),
              WatchTaskSnapshotError(WatchTaskSnapshotError::Case::sourceMetadataTooLarge));
}

}  // namespace
}  // namespace quorla::app_logic
