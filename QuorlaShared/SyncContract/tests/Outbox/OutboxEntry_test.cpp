/*
 * Pins down how an outbox entry carries its state in its type and how that state shows up in JSON.
 * QueuedEntry and InFlightEntry fix the state at compile time, while PendingEntry holds it as a
 * value; both forms write the same JSON, so what one writes the other can read. Reading into a
 * typed entry fails when the stored state is not its own.
 */
#include "SyncContract/Outbox/OutboxEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "Domain/Core/Json.h"
#include "SyncContract/Task/TaskMutation.h"
#include "SyncContract/testing/TaskMutationSamples.h"

namespace quorla::sync {
namespace {

using nlohmann::ordered_json;
using QueuedEntry = OutboxEntry<TaskMutation, QueuedOutboxState>;
using InFlightEntry = OutboxEntry<TaskMutation, InFlightOutboxState>;
using PendingEntry = PendingOutboxEntry<TaskMutation>;

// An entry can't change state by plain assignment or argument passing; the conversion has to be
// spelled out, so a queued entry never slips in where an in-flight one is expected.
static_assert(!std::is_convertible_v<QueuedEntry, InFlightEntry>);
static_assert(!std::is_convertible_v<InFlightEntry, QueuedEntry>);
static_assert(!std::is_default_constructible_v<QueuedOutboxState>);
static_assert(QueuedEntry::state == OutboxStatus::queued);
static_assert(InFlightEntry::state == OutboxStatus::inFlight);

TaskMutation outboxMutation() {
    return testing::taskMutation("op-1", "task-1",
                                 {SetTaskStatusCommand{domain::TaskStatus::open}});
}

TEST(OutboxEntryTest, WritesMutationThenTheStateOfItsTypeAndReadsBack) {
    const ordered_json queued = QueuedEntry{outboxMutation()};
    const ordered_json inFlight = InFlightEntry{outboxMutation()};

    // Comparing dumped text, not parsed values, also fixes the key order, since ordered_json keeps
    // keys as inserted.
    EXPECT_EQ(queued.dump(),
              R"({"mutation":)" + ordered_json(outboxMutation()).dump() + R"(,"state":"QUEUED"})");
    EXPECT_EQ(inFlight.at("state"), "IN_FLIGHT");
    EXPECT_EQ(queued.get<QueuedEntry>(), QueuedEntry{outboxMutation()});
    EXPECT_EQ(inFlight.get<InFlightEntry>(), InFlightEntry{outboxMutation()});
    EXPECT_EQ(inFlight.get<PendingEntry>(), PendingEntry(outboxMutation(), OutboxStatus::inFlight));
    EXPECT_EQ(queued.get<PendingEntry>(), PendingEntry(QueuedEntry{outboxMutation()}));
    EXPECT_EQ(ordered_json(PendingEntry(InFlightEntry{outboxMutation()})), inFlight);
}

TEST(OutboxEntryTest, ATypedEntryChecksTheStateBeforeItReadsTheMutation) {
    // The mutation is unreadable, yet the state is what fails.
    const ordered_json inFlight = {{"mutation", ordered_json::object()}, {"state", "IN_FLIGHT"}};
    const ordered_json queued = {{"mutation", ordered_json::object()}, {"state", "QUEUED"}};

    try {
        (void)inFlight.get<QueuedEntry>();
        ADD_FAILURE() << "an in-flight entry read as queued";
    } catch (const ordered_json::other_error& error) {
        // nlohmann prefixes the message with the exception's name and id, so just its end is
        // compared.
        EXPECT_TRUE(std::string(error.what()).ends_with("Outbox state mismatch")) << error.what();
    }
    EXPECT_THROW((void)queued.get<InFlightEntry>(), ordered_json::other_error);
    // The state matches here, so reading goes on to the empty mutation and fails there; the
    // different exception type shows which check came first.
    EXPECT_THROW((void)queued.get<QueuedEntry>(), ordered_json::out_of_range);
}

TEST(OutboxEntryTest, AnUnknownOrMissingStateFailsToRead) {
    const ordered_json mutation = outboxMutation();
    // State names are case-sensitive: "queued" is not "QUEUED", and gives type_error where a known
    // but wrong state gives other_error.
    const ordered_json unknown = {{"mutation", mutation}, {"state", "queued"}};
    const ordered_json missing = {{"mutation", mutation}};

    EXPECT_THROW((void)unknown.get<QueuedEntry>(), ordered_json::type_error);
    EXPECT_THROW((void)unknown.get<PendingEntry>(), ordered_json::type_error);
    EXPECT_THROW((void)missing.get<QueuedEntry>(), ordered_json::out_of_range);
    EXPECT_THROW((void)missing.get<PendingEntry>(), ordered_json::out_of_range);
}

}  // namespace
}  // namespace quorla::sync
