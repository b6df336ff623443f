/*
 * Checks how a schedule is edited in a working copy and reported only when its draft is committed.
 * A scene builds the model from a committed schedule, a fake Tokyo clock and callbacks that append
 * strings to one log. Picks change the working copy and leave the log alone; committing the draft
 * compares it with the committed schedule and calls back on a difference. An update from the owner
 * replaces that committed side, so the order of pick, follow and commit decides what the log
 * holds.
 */
#include "UI/TaskList/TaskListComposerScheduleModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/testing/FakeClock.h"

namespace quorla::ui {
namespace {

using app_logic::TaskScheduleDay;
using ScheduleFields = app_logic::TaskScheduleFormFields;

// 2025-01-15 10:20 in Tokyo (01:20 UTC).
constexpr double kComposerTokyoMorning = 1'736'904'000'000;

// What the composer hears from its sheet, in order: "day 2025-1-16", "schedule 2025-01-16 14:00".
struct ComposerScheduleOwner {
    // Both callbacks write to the same log, so comparing the whole vector also proves which one
    // came first.
    std::vector<std::string> calls;

    // The lambdas hold this, so the owner must stay at its address for as long as the model can
    // call them.
    TaskListComposerScheduleModel::Callbacks callbacks() {
        return {.onSelectDay =
                    [this](const TaskScheduleDay& day) {
                        // std::to_string doesn't pad, so 16 January becomes 2025-1-16 here, while
                        // the schedule entry copies the date string as it is, 2025-01-16.
                        calls.push_back("day " + std::to_string(day.year) + "-" +
                                        std::to_string(day.month) + "-" + std::to_string(day.day));
                    },
                .onSelectSchedule =
                    [this](const ScheduleFields& fields) {
                        // An expected entry without " off" therefore also asserts that the
                        // schedule is enabled.
                        calls.push_back("schedule " + fields.date + " " + fields.time + " " +
                                        fields.timeZone + (fields.enabled ? "" : " off"));
                    }};
    }
};

struct ComposerScheduleScene {
    explicit ComposerScheduleScene(const ScheduleFields& committed)
        : model(committed, TaskScheduleDay{2025, 1, 15}, {"14:00"}, owner.callbacks(),
                {.clock = clock, .deviceTimeZone = [] { return std::string("Asia/Tokyo"); }}) {}

    // Hands the model its own current draft, so a test commits exactly what its picks left behind.
    void done() { model.commitDraft(model.draft()); }

    // The owner and the clock are declared before the model because members are built in this
    // order and the model's constructor uses both. In reverse, the model is destroyed while its
    // callbacks' target still lives.
    ComposerScheduleOwner owner;
    std::shared_ptr<runtime::FakeClock> clock =
        std::make_shared<runtime::FakeClock>(kComposerTokyoMorning);
    TaskListComposerScheduleModel model;
};

// Holds a date and a time although enabled is false, so even a pick of the same date has something
// to change.
const ScheduleFields kComposerScheduleNoDue{"2025-01-15", false, {}, "09:00", "Asia/Tokyo"};

TEST(TaskListComposerScheduleModelTest, APickForATaskWithoutDueTakesThatDaysDefaultTime) {
    struct Case {
        TaskScheduleDay day;
        const char* date;
        const char* time;
    };
    // At 10:20 a pick of the same day is expected to give 11:00, the next full hour; a pick of the
    // following day gives 09:00.
    for (const Case& each :
         {Case{{2025, 1, 15}, "2025-01-15", "11:00"}, Case{{2025, 1, 16}, "2025-01-16", "09:00"}}) {
        SCOPED_TRACE(each.date);
        ComposerScheduleScene scene(kComposerScheduleNoDue);

        scene.model.selectDay(each.day);

        EXPECT_EQ(scene.model.fields(),
                  (ScheduleFields{each.date, true, {}, each.time, "Asia/Tokyo"}));
        EXPECT_EQ(scene.model.selectedDay(), each.day);
        EXPECT_TRUE(scene.owner.calls.empty()) << "nothing leaves before done";
    }

    ComposerScheduleScene late(kComposerScheduleNoDue);
    // 10:20 plus 12 h 40 min. The next full hour would be midnight on the 16th, so the time stops
    // at 23:59 and stays on the picked day.
    late.clock->advanceBy(12.0 * 3'600'000 + 40 * 60'000);  // 23:00 in Tokyo.
    late.model.selectDay({2025, 1, 15});
    EXPECT_EQ(late.model.fields().time, "23:59");
}

TEST(TaskListComposerScheduleModelTest, APickForATaskWithADueKeepsItsTimeAndZone) {
    // The zone differs from the device's Asia/Tokyo, so a pick that refilled the defaults would
    // show up in the zone as well as in the time.
    ComposerScheduleScene scene({"2025-01-20", true, {600}, "18:30", "Europe/Paris"});

    scene.model.selectDay({2025, 1, 22});

    EXPECT_EQ(scene.model.fields(),
              (ScheduleFields{"2025-01-22", true, {600}, "18:30", "Europe/Paris"}));
}

TEST(TaskListComposerScheduleModelTest, DoneTellsThePickedDayThenTheScheduleAndOnlyAfterAChange) {
    {
        SCOPED_TRACE("no change");
        ComposerScheduleScene scene(kComposerScheduleNoDue);
        scene.done();
        EXPECT_TRUE(scene.owner.calls.empty());
    }
    {
        SCOPED_TRACE("a pick, then 14:00 from the recent times");
        ComposerScheduleScene scene(kComposerScheduleNoDue);
        scene.model.selectDay({2025, 1, 16});
        // Index 0 is 14:00, the one recent time the scene passes in; it replaces the 09:00 that
        // the pick filled in.
        scene.model.rows()->chooseRecentTime(0);
        scene.done();
        EXPECT_EQ(scene.owner.calls, (std::vector<std::string>{
                                         "day 2025-1-16", "schedule 2025-01-16 14:00 Asia/Tokyo"}));
    }
    {
        SCOPED_TRACE("back on the committed day with the committed time");
        const ScheduleFields due{"2025-01-20", true, {}, "09:00", "Asia/Tokyo"};
        ComposerScheduleScene scene(due);
        // The detour keeps 09:00 because this schedule is enabled, so returning to the 20th equals
        // the committed fields again. What counts is the difference at the end, not that a pick
        // was made.
        scene.model.selectDay({2025, 1, 21});
        scene.model.selectDay({2025, 1, 20});
        scene.done();
        EXPECT_TRUE(scene.owner.calls.empty());
    }
    {
        SCOPED_TRACE("the committed day, but the default time filled in");
        ComposerScheduleScene scene(kComposerScheduleNoDue);
        // The date matches the committed one, but the pick turns 09:00 and disabled into 11:00 and
        // enabled. That is a change, and the day is reported along with it.
        scene.model.selectDay({2025, 1, 15});
        scene.done();
        EXPECT_EQ(scene.owner.calls, (std::vector<std::string>{
                                         "day 2025-1-15", "schedule 2025-01-15 11:00 Asia/Tokyo"}));
    }
}

TEST(TaskListComposerScheduleModelTest, TheComposersUpdatesMoveWhatDoneComparesNotTheCopy) {
    ComposerScheduleScene scene({"2025-01-20", true, {}, "09:00", "Asia/Tokyo"});
    scene.model.selectDay({2025, 1, 21});

    const ScheduleFields moved{"2025-01-21", true, {}, "09:00", "Asia/Tokyo"};
    // The working copy already reads 21 January, 09:00. Once follow makes that the committed
    // schedule, nothing differs; measured against the old 20 January, done would log a day and a
    // schedule.
    scene.model.follow(moved, TaskScheduleDay{2025, 1, 16}, {"08:00", "14:00"});

    EXPECT_EQ(scene.model.fields(), moved) << "the working copy stays";
    EXPECT_EQ(scene.model.rows()->historyChips().size(), 2);
    scene.done();
    EXPECT_TRUE(scene.owner.calls.empty()) << "the composer already has this schedule";
    // The variant holds bare fields rather than a MacDraft, so commitDraft has no draft to apply.
    scene.model.commitDraft(QVariant::fromValue(moved));
    EXPECT_TRUE(scene.owner.calls.empty()) << "not a draft";
}

TEST(TaskListComposerScheduleModelTest, DraftsAreEqualWithEqualFieldsAndTheSamePickedDay) {
    using Draft = TaskListComposerScheduleModel::MacDraft;
    const Draft none{kComposerScheduleNoDue, std::nullopt};
    // Comparing through QVariant covers the form in which drafts are passed around, and it depends
    // on the stored type's own equality.
    EXPECT_EQ(QVariant::fromValue(none),
              QVariant::fromValue(Draft{kComposerScheduleNoDue, std::nullopt}));
    // An optional that holds a default day is not equal to an empty one, so "nothing picked" stays
    // distinct from any picked day.
    EXPECT_NE(QVariant::fromValue(none),
              QVariant::fromValue(Draft{kComposerScheduleNoDue, TaskScheduleDay{}}));
    EXPECT_NE(QVariant::fromValue(Draft{kComposerScheduleNoDue, TaskScheduleDay{2025, 1, 2}}),
              QVariant::fromValue(Draft{kComposerScheduleNoDue, TaskScheduleDay{2025, 1, 3}}));
    ScheduleFields later = kComposerScheduleNoDue;
    later.time = "09:01";
    EXPECT_NE(QVariant::fromValue(none), QVariant::fromValue(Draft{later, std::nullopt}));
}

}  // namespace
}  // namespace quorla::ui
