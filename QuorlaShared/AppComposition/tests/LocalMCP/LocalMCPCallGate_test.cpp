/*
 * Sends calls through the gate and checks what reaches the tool, what comes back as JSON and what
 * stays in the stored quota record. A mutating call is held to the per-call limit, then reserves
 * its units against the minute and day limits, then runs the tool, and afterwards gives back the
 * units the tool did not commit. The fixture keeps the gate's inputs (user, limits, time,
 * preferences, tool) as members that a test changes between calls, and the gate reads them through
 * callbacks. The choice between real and fake preferences has to come before the first call,
 * because the gate is built on first use.
 */
#include "AppComposition/LocalMCP/LocalMCPCallGate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppComposition/LocalMCP/PreferencesLocalMCPQuotaPreferences.h"
#include "AppComposition/testing/FakeLocalMCPExecute.h"
#include "AppComposition/testing/FakeLocalMCPQuotaPreferences.h"
#include "Domain/Core/Json.h"
#include "Persistence/testing/TemporaryDatabaseFolder.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

using app_logic::LocalMCPToolResult;

// The suffix is the user the fixture signs in; if that default changes, this key has to follow, or
// storedQuota() looks at the wrong entry.
constexpr char kQuotaKey[] = "localMCP.mutationQuota.u1";
// 2024-01-01T00:00:00Z.
constexpr std::int64_t kStart = 1704067200;

// "create_tasks" in "w1"/"l1" with `count` titled tasks: `count` mutation units.
std::string titledTasks(int count) {
    // Starting from array() keeps a count of 0 as [] instead of null.
    nlohmann::json tasks = nlohmann::json::array();
    for (int index = 0; index < count; ++index) {
        tasks.push_back({{"title", "Task " + std::to_string(index)}});
    }
    // Equal counts give equal text, so a test can check the arguments the tool received against a
    // second call of this helper.
    return nlohmann::json{{"workspace_id", "w1"}, {"list_id", "l1"}, {"tasks", tasks}}.dump();
}

// Compared with parsed answers, so key order and spacing do not matter, but an additional key
// fails the test. The braces hold two pairs that begin with a string, which the JSON library reads
// as an object.
nlohmann::json errorObject(const std::string& code, const std::string& message) {
    return {{"error", code}, {"message", message}};
}

// The gate over a real preferences file in a temporary folder, or over `fake` once a test sets
// `useFake`.
class LocalMCPCallGateTest : public ::testing::Test {
protected:
    // A test that stops early may leave a call held in the tool. It is let go and the loop drained
    // here, while the gate and the fakes still exist; members are destroyed after this body.
    ~LocalMCPCallGateTest() override {
        execute.release();
        runtime::runUntilIdle();
    }

    // Built on first use so that a test can set `useFake` first; setting it later has no effect.
    // The callbacks capture `this`, so later changes to the user, the limits and the time do reach
    // the gate.
    LocalMCPCallGate& gate() {
        if (!gate_) {
            // The two branches are pointers to unrelated classes; converting one to the interface
            // pointer gives the conditional a common type.
            std::shared_ptr<LocalMCPQuotaPreferences> defaults =
                useFake ? std::shared_ptr<LocalMCPQuotaPreferences>(fake)
                        : std::make_shared<PreferencesLocalMCPQuotaPreferences>(file);
            gate_.emplace(
                defaults, [this] { return user; },
                [this](const std::string& asked) {
                    // Fails the test if the gate asks for the limits of anybody but the signed-in
                    // user.
                    EXPECT_EQ(asked, "u1");
                    return limits;
                },
                [this] { return now; }, execute.execute());
        }
        return *gate_;
    }

    // Drives the event loop until the call has ended. Tests with overlapping calls use
    // gate().call() directly and keep the task.
    LocalMCPToolResult call(const std::string& name, const std::string& arguments) {
        return runtime::runToCompletion(gate().call(name, arguments, {}));
    }

    // The stored record as JSON; null when there is none.
    nlohmann::json storedQuota() const {
        // Reads the fake's entries directly, which leaves its `accesses` count alone. contains()
        // comes first because at() throws on a missing key; in the file branch a missing entry
        // passes through transform() as an empty optional.
        const auto bytes = useFake ? (fake->entries.contains(kQuotaKey)
                                          ? std::optional(fake->entries.at(kQuotaKey))
                                          : std::nullopt)
                                   : std::optional<std::string>(
                                         file->data(kQuotaKey).transform(&QByteArray::toStdString));
        return bytes ? nlohmann::json::parse(*bytes) : nlohmann::json();
    }

    // Declared before the preferences file, so the folder outlives the file stored in it.
    persistence::testing::TemporaryDatabaseFolder folder;
    std::shared_ptr<shared_preferences::PreferencesFile> file =
        std::make_shared<shared_preferences::PreferencesFile>(folder.file("Quorla.ini"));
    std::shared_ptr<testing::FakeLocalMCPQuotaPreferences> fake =
        std::make_shared<testing::FakeLocalMCPQuotaPreferences>();
    bool useFake = false;
    std::optional<std::string> user = "u1";
    LocalMCPLimitValues limits = defaultLocalMCPLimitValues();
    std::int64_t now = kStart;
    testing::FakeLocalMCPExecute execute;

private:
    // Declared last and so destroyed first, before the members its callbacks refer to.
    std::optional<LocalMCPCallGate> gate_;
};

TEST_F(LocalMCPCallGateTest, TheMinuteWindowCountsReservationsOfTheLastSixtySeconds) {
    // Two calls of 6 units fit a limit of 10 only in separate windows, since 6 + 6 = 12.
    limits.mutationsPerMinute = 10;
    // Committing all 6 units leaves nothing to give back, so the reservation keeps its full
    // weight.
    execute.result.committedMutations = 6;

    EXPECT_FALSE(call("create_tasks", titledTasks(6)).isError);
    ASSERT_EQ(execute.calls.size(), 1U);
    EXPECT_EQ(execute.calls[0].name, "create_tasks");
    EXPECT_EQ(execute.calls[0].arguments, titledTasks(6));
    EXPECT_EQ(execute.calls[0].limits,
              (app_logic::LocalMCPToolLimits{
                  .pageSize = 100, .responseBytes = 1'048'576, .mutationsPerCall = 100}));

    // At 59 seconds the first reservation still counts, and 12 units exceed 10.
    now = kStart + 59;
    const LocalMCPToolResult refused = call("create_tasks", titledTasks(6));
    EXPECT_TRUE(refused.isError);
    EXPECT_EQ(nlohmann::json::parse(refused.json),
              errorObject("LOCAL_MCP_MUTATIONS_PER_MINUTE",
                          "Local MCP limit exceeded: LOCAL_MCP_MUTATIONS_PER_MINUTE"));
    EXPECT_EQ(refused.committedMutations, 0);
    // The refusal comes before the tool, so the first call is still the only one.
    EXPECT_EQ(execute.calls.size(), 1U);

    // At exactly 60 seconds the first reservation has left the window.
    now = kStart + 60;
    EXPECT_FALSE(call("create_tasks", titledTasks(6)).isError);
    EXPECT_EQ(execute.calls.size(), 2U);
    // The refused call left no trace in the day's count: 6 + 6 = 12, not 18.
    EXPECT_EQ(storedQuota()["dailyCount"], 12);
}

TEST_F(LocalMCPCallGateTest, PerCallAndPerDayRefuseAndTheDayStartsAgainAtMidnight) {
    limits.mutationsPerCall = 5;
    const LocalMCPToolResult tooMany = call("create_tasks", titledTasks(6));
    EXPECT_EQ(
        nlohmann::json::parse(tooMany.json),
        errorObject("MCP_MUTATIONS_PER_CALL", "Local MCP limit exceeded: MCP_MUTATIONS_PER_CALL"));

    // One call of 5 units fits into 8 a day; a second would make 10.
    limits.mutationsPerDay = 8;
    execute.result.committedMutations = 5;
    // 23:58 UTC.
    now = kStart + 86'400 - 120;
    EXPECT_FALSE(call("create_tasks", titledTasks(5)).isError);
    // 23:59:01 on the same day: the earlier reservation is out of the minute window, so the day
    // limit is what refuses.
    now += 61;
    EXPECT_EQ(nlohmann::json::parse(call("create_tasks", titledTasks(5)).json)["error"],
              "LOCAL_MCP_MUTATIONS_PER_DAY");
    // The first second of the next day, where the count starts from 0 and 5 units fit again.
    now = kStart + 86'400;
    EXPECT_FALSE(call("create_tasks", titledTasks(5)).isError);
    EXPECT_EQ(execute.calls.size(), 2U);
    EXPECT_EQ(storedQuota()["dailyCount"], 5);
    // Days are counted in whole 86,400-second steps from the epoch: 1704067200 / 86400 = 19723, so
    // the record now holds 19724.
    EXPECT_EQ(storedQuota()["day"], kStart / 86'400 + 1);
}

TEST_F(LocalMCPCallGateTest, AReadOnlyCallNeedsNoQuotaAndTouchesNoPreferences) {
    useFake = true;
    // A missing and a negative limit, either of which fails a mutating call. The read-only call
    // must get through without them.
    limits.mutationsPerMinute = std::nullopt;
    limits.mutationsPerDay = -1;

    const LocalMCPToolResult result = call("list_workspaces", "{}");

    EXPECT_EQ(result, execute.result);
    EXPECT_EQ(execute.calls.size(), 1U);
    EXPECT_EQ(fake->accesses, 0);
    EXPECT_TRUE(fake->entries.empty());
}

TEST_F(LocalMCPCallGateTest, AnInvalidLimitFailsTheCallNamingItsKey) {
    struct Case {
        const char* key;
        // The lambdas below capture nothing, so they convert to this plain function pointer, which
        // also settles their `auto&` parameter.
        void (*invalidate)(LocalMCPLimitValues&);
        // The mutating call reserved its units before the check.
        bool reservationKept;
    };
    // The first three limits are checked before units are reserved, the last two afterwards. Both
    // groups contain a missing and a negative value.
    const Case cases[] = {
        {"MCP_MUTATIONS_PER_CALL", [](auto& values) { values.mutationsPerCall = std::nullopt; },
         false},
        {"LOCAL_MCP_MUTATIONS_PER_MINUTE", [](auto& values) { values.mutationsPerMinute = -1; },
         false},
        {"LOCAL_MCP_MUTATIONS_PER_DAY", [](auto& values) { values.mutationsPerDay = std::nullopt; },
         false},
        {"MCP_PAGE_SIZE", [](auto& values) { values.pageSize = std::nullopt; }, true},
        {"MCP_RESPONSE_BYTES", [](auto& values) { values.responseBytes = -5; }, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.key);
        limits = defaultLocalMCPLimitValues();
        row.invalidate(limits);
        // Clears the previous row's record; otherwise the last row would count 3 + 3 = 6 units
        // instead of 3.
        file->set(std::nullopt, kQuotaKey);
        const nlohmann::json failure = errorObject(
            "LOCAL_MCP_OPERATION_FAILED", std::string("invalidLimit(\"") + row.key + "\")");

        const LocalMCPToolResult mutating = call("create_tasks", titledTasks(3));

        EXPECT_TRUE(mutating.isError);
        EXPECT_EQ(nlohmann::json::parse(mutating.json), failure);
        if (row.reservationKept) {
            // The units stay counted although no tool ran: the failure comes after the reservation
            // and does not give it back.
            EXPECT_EQ(storedQuota()["dailyCount"], 3);
            EXPECT_EQ(storedQuota()["recent"][0]["count"], 3);
        } else {
            EXPECT_TRUE(storedQuota().is_null());
        }
        // Read-only calls depend on the limits whose key begins with MCP_. The LOCAL_MCP_ keys
        // contain that text too, but not at the start.
        const bool readOnlyNeedsIt = std::string(row.key).starts_with("MCP_");
        EXPECT_EQ(call("list_workspaces", "{}").isError, readOnlyNeedsIt);
    }
    // The two read-only calls in the LOCAL_MCP_ rows; no mutating call got as far as the tool.
    EXPECT_EQ(execute.calls.size(), 2U);
}

TEST_F(LocalMCPCallGateTest, UnusedUnitsAreGivenBackAfterTheCall) {
    struct Case {
        std::int64_t committed;
        std::int64_t storedCount;
    };
    // With 5 units reserved, a commit of 2 keeps 2, 0 keeps none and 5 keeps all. A reported 7
    // still keeps 5, because the settlement never raises a count above its reservation.
    for (const Case row : {Case{2, 2}, Case{0, 0}, Case{5, 5}, Case{7, 5}}) {
        SCOPED_TRACE(row.committed);
        file->set(std::nullopt, kQuotaKey);
        execute.result.committedMutations = row.committed;

        EXPECT_EQ(call("create_tasks", titledTasks(5)).committedMutations, row.committed);

        const nlohmann::json stored = storedQuota();
        EXPECT_EQ(stored["dailyCount"], row.storedCount);
        // Holds the last ID handed out, and stays at 1 even when reservation 1 is removed, so the
        // ID is not used again.
        EXPECT_EQ(stored["nextReservationID"], 1);
        if (row.storedCount == 0) {
            // A reservation with no units left is dropped from the list, not kept with a count of
            // 0.
            EXPECT_EQ(stored["recent"], nlohmann::json::array());
        } else {
            EXPECT_EQ(stored["recent"],
                      (nlohmann::json::array(
                          {{{"id", 1}, {"seconds", kStart}, {"count", row.storedCount}}})));
        }
    }
}

// The release reads the record again: a reservation made while the first call ran stays.
TEST_F(LocalMCPCallGateTest, ACallHeldOpenKeepsItsUnitsUntilItEnds) {
    limits.mutationsPerMinute = 10;
    execute.holdNextCall();
    auto first = gate().call("create_tasks", titledTasks(6), {});
    // Once the tool has been entered, the first call's 6 units are in the record; the calls below
    // depend on that.
    ASSERT_TRUE(runtime::runUntil([&] { return execute.calls.size() == 1; }));

    // The unfinished call counts in full: 6 + 6 = 12 is over 10.
    EXPECT_EQ(nlohmann::json::parse(call("create_tasks", titledTasks(6)).json)["error"],
              "LOCAL_MCP_MUTATIONS_PER_MINUTE");
    execute.result.committedMutations = 3;
    // 6 + 3 = 9 still fits beside the held call.
    EXPECT_FALSE(call("create_tasks", titledTasks(3)).isError);

    // Set before the release, so the held call ends with nothing committed and gives back all 6
    // units.
    execute.result.committedMutations = 0;
    execute.release();
    EXPECT_EQ(runtime::runToCompletion(std::move(first)).committedMutations, 0);
    // 9 - 6 = 3. Writing back the record as it stood when the first call reserved would lose the 3
    // units added since.
    EXPECT_EQ(storedQuota()["dailyCount"], 3);
    // The remaining ID is 2, not 3, because the refused call in between took no ID.
    EXPECT_EQ(storedQuota()["recent"],
              (nlohmann::json::array({{{"id", 2}, {"seconds", kStart}, {"count", 3}}})));
}

TEST_F(LocalMCPCallGateTest, NobodySignedInGetsNoLimitAndNoCall) {
    user = std::nullopt;

    // No user means no limit at all, which differs from the 0 given for a signed-in user whose
    // value is unusable.
    EXPECT_EQ(runtime::runToCompletion(gate().responseByteLimit()), std::nullopt);
    const LocalMCPToolResult result = call("create_tasks", titledTasks(1));
    EXPECT_TRUE(result.isError);
    EXPECT_EQ(nlohmann::json::parse(result.json),
              errorObject("ACCOUNT_NOT_AVAILABLE", "ACCOUNT_NOT_AVAILABLE"));
    EXPECT_TRUE(execute.calls.empty());
    EXPECT_TRUE(storedQuota().is_null());
}

TEST_F(LocalMCPCallGateTest, TheResponseByteLimitIsZeroWhenItIsNotAUsableValue) {
    const std::pair<std::optional<std::int64_t>, std::int64_t> cases[] = {
        {4096, 4096}, {0, 0}, {std::nullopt, 0}, {-1, 0}};
    for (const auto& [value, expected] : cases) {
        limits.responseBytes = value;
        EXPECT_EQ(runtime::runToCompletion(gate().responseByteLimit()), expected);
    }
}

TEST_F(LocalMCPCallGateTest, AFailedFlushRunsNoToolAndKeepsTheReservation) {
    useFake = true;
    // The entry is written but the flush reports failure, so the gate cannot count on the
    // reservation being on disk.
    fake->synchronizes = false;

    const LocalMCPToolResult result = call("create_tasks", titledTasks(2));

    EXPECT_EQ(nlohmann::json::parse(result.json),
              errorObject("LOCAL_MCP_QUOTA_PERSISTENCE_FAILED",
                          "Unable to persist Local MCP mutation usage."));
    EXPECT_TRUE(execute.calls.empty());
    // The units stay in the record although the tool never ran.
    EXPECT_EQ(storedQuota()["dailyCount"], 2);
}

TEST_F(LocalMCPCallGateTest, ArgumentErrorsAnswerTheirCodeWithoutPreferencesOrTool) {
    useFake = true;
    // An unknown tool, a known tool with arguments left out, and text that is not JSON. These
    // answers repeat the code as the message.
    const std::pair<const char*, const char*> cases[] = {
        {"drop_tables", "{}"},
        {"create_tasks", R"({"workspace_id":"w1"})"},
        {"create_tasks", "not json"},
    };
    for (const auto& [name, arguments] : cases) {
        SCOPED_TRACE(std::string(name) + " " + arguments);
        const std::string code =
            std::string(name) == "drop_tables" ? "UNKNOWN_TOOL" : "INVALID_ARGUMENTS";
        EXPECT_EQ(nlohmann::json::parse(call(name, arguments).json), errorObject(code, code));
    }
    // Name and arguments are judged before the quota record is looked at.
    EXPECT_EQ(fake->accesses, 0);
    EXPECT_TRUE(execute.calls.empty());
}

// Never reset: mutating calls fail until the entry is removed, read-only calls go on.
TEST_F(LocalMCPCallGateTest, AStoredRecordThatDoesNotReadFailsMutatingCallsOnly) {
    // One value fails to parse; the other parses but holds a string where a number is needed.
    for (const char* stored : {"not json", R"({"dailyCount":"many"})"}) {
        SCOPED_TRACE(stored);
        file->set(QVariant(QByteArray(stored)), kQuotaKey);

        const nlohmann::json failure =
            nlohmann::json::parse(call("create_tasks", titledTasks(1)).json);

        EXPECT_EQ(failure["error"], "LOCAL_MCP_OPERATION_FAILED");
        // The two records raise different JSON exceptions, so only the prefix the library gives
        // its messages is compared.
        EXPECT_TRUE(failure["message"].get<std::string>().starts_with("[json.exception."))
            << failure.dump();
        // The unreadable bytes are left exactly as they were, neither replaced nor removed.
        EXPECT_EQ(file->data(kQuotaKey), QByteArray(stored));
        EXPECT_TRUE(execute.calls.empty());
    }
    // The second bad record is still stored here, and the read-only call does not stumble over it.
    EXPECT_FALSE(call("list_workspaces", "{}").isError);
}

}  // namespace
}  // namespace quorla::app_composition
