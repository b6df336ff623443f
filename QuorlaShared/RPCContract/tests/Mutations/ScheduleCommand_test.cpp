/*
 * Pins the protobuf bytes that fillUpdateTaskSchedule writes for a due, its reminders and a
 * recurrence change. A test starts from an empty envelope, fills it and compares the serialized
 * bytes as hex, so a changed field number or a changed presence rule shows up as a mismatch.
 */
#include "RPCContract/Mutations/ScheduleCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Mutations/EmptyTaskEnvelope.h"
#include "WireBytes.h"
#include "taskapp/v1/task_mutations.pb.h"

namespace quorla::rpc_contract {
namespace {

using testing::emptyTaskEnvelope;
using testing::toHex;
namespace v1 = taskapp::v1;

TEST(ScheduleCommandTest, NoDueNoRemindersAndKeptRecurrenceIsAnEmptyMember) {
    auto mutation = emptyTaskEnvelope();

    // An empty schedule must still mark its member as present: 82 01 is the tag of field 16 and 00
    // its length. The leading 12 00 1A 00 is the envelope's own two empty ids.
    fillUpdateTaskSchedule(mutation, domain::NoDue{}, {}, KeepRecurrence{});

    EXPECT_EQ(toHex(mutation.SerializeAsString()), "12 00 1A 00 82 01 00");
}

TEST(ScheduleCommandTest, DueRemindersInOrderThenTheRecurrenceChange) {
    const domain::Due due = domain::ScheduledDue{.at = {1, 5}, .timeZone = {"Z"}};
    const std::vector<domain::Reminder> reminders = {
        {.id = {"r2"}, .offsetSecondsBeforeDue = {4294967295}},
        {.id = {"r1"}, .offsetSecondsBeforeDue = {60}},
    };
    // Field 1 is the due (seconds 1, nanos 5, zone "Z"), then comes one field 2 per reminder. r2
    // stays ahead of r1, and its offset 4294967295 (2^32 - 1) takes five varint bytes.
    const std::string schedulePart =
        "0A 09 0A 04 08 01 10 05 12 01 5A "
        "12 0C 0A 04 0A 02 72 32 10 FF FF FF FF 0F 12 08 0A 04 0A 02 72 31 10 3C";
    const SetRecurrence everyThreeWeeks{
        .rule = {domain::CompletionBasedRecurrenceValue<domain::IanaTimeZone>{
            .every = 3,
            .localTime = {.hour = 9, .minute = 30},
            .timeZone = {"Z"},
            .unit = domain::RecurrenceUnit::weeks,
        }},
        .due = std::nullopt,
    };
    // Keeping adds no bytes, clearing is an empty field 5, and setting is field 4 with every 3,
    // 09:30, "Z" and unit 2.
    const struct {
        const char* name;
        RecurrenceChange change;
        std::string changeBytes;
    } cases[] = {
        {"keep", KeepRecurrence{}, ""},
        {"clear", ClearRecurrence{}, " 2A 00"},
        {"set", everyThreeWeeks, " 22 0F 22 0D 08 03 12 04 08 09 10 1E 1A 01 5A 20 02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mutation = emptyTaskEnvelope();

        fillUpdateTaskSchedule(mutation, due, reminders, c.change);

        EXPECT_EQ(toHex(mutation.update_task_schedule().SerializeAsString()),
                  schedulePart + c.changeBytes);
    }
}

TEST(ScheduleCommandTest, RefillingDropsTheEarlierDueRemindersAndChange) {
    auto mutation = emptyTaskEnvelope();
    const std::vector<domain::Reminder> reminders = {{.id = {"r"}, .offsetSecondsBeforeDue = {1}}};
    fillUpdateTaskSchedule(mutation, domain::ScheduledDue{.at = {1, 0}, .timeZone = {"Z"}},
                           reminders, ClearRecurrence{});

    // Zero bytes prove that the second fill left no due, reminder or clear marker behind.
    fillUpdateTaskSchedule(mutation, domain::NoDue{}, {}, KeepRecurrence{});

    EXPECT_EQ(mutation.update_task_schedule().ByteSizeLong(), 0U);
}

}  // namespace
}  // namespace quorla::rpc_contract
