/*
 * Checks how chosen due times become a history kept as JSON text in a preferences file. A case
 * makes a store over a real file in a temporary folder, records dues into it, then compares the
 * entries, the offered times, the change signal and the stored text. Cases that start from stored
 * text write it before they make the store.
 */
#include "AppComposition/TaskDetail/TaskDueTimeHistoryStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariant>

#include "AppComposition/TaskDetail/PreferencesTaskDueTimeHistoryPersistence.h"
#include "AppLogic/TaskDetail/TaskDueTimeHistoryLogic.h"
#include "SharedPreferences/PreferencesFile.h"

namespace quorla::app_composition {
namespace {

using Entry = app_logic::TaskDueTimeHistoryEntry;
using Entries = std::vector<Entry>;

// 2025-01-15 08:30 UTC.
constexpr std::int64_t kMorningSeconds = 1736929800;

// The due carries Tokyo's zone while the cases record with "UTC", and the zone passed to record
// sets the time of day: kMorningSeconds is kept as 08:30, not as 17:30.
domain::Due dueAt(std::int64_t seconds) {
    return domain::ScheduledDue{.at = {.seconds = seconds},
                                .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
}

// The application's preferences file in a temporary folder, read back as another process would.
class TaskDueTimeHistoryStoreTest : public ::testing::Test {
protected:
    // Each store opens the file through a PreferencesFile of its own, so a second store shows what
    // the first one really saved.
    [[nodiscard]] std::unique_ptr<TaskDueTimeHistoryStore> makeStore() const {
        return std::make_unique<TaskDueTimeHistoryStore>(
            std::make_unique<PreferencesTaskDueTimeHistoryPersistence>(
                std::make_shared<shared_preferences::PreferencesFile>(file_)));
    }

    // What is stored under the history's key now.
    [[nodiscard]] std::optional<std::string> storedText() const {
        const auto bytes =
            shared_preferences::PreferencesFile(file_).data(TaskDueTimeHistoryStore::storageKey);
        return bytes ? std::optional(bytes->toStdString()) : std::nullopt;
    }

    void store(const std::string& text) const {
        shared_preferences::PreferencesFile(file_).set(QVariant(QByteArray::fromStdString(text)),
                                                       TaskDueTimeHistoryStore::storageKey);
    }

    // file_ is built from this folder's path, so folder_ has to be declared first.
    QTemporaryDir folder_;
    std::filesystem::path file_ =
        std::filesystem::path(folder_.path().toStdString()) / "Quorla.ini";
};

TEST_F(TaskDueTimeHistoryStoreTest, AFreshStoreOffersTheInitialTimesAndWritesNothing) {
    const auto store = makeStore();

    EXPECT_EQ(store->times(), (QStringList{"09:00", "12:00", "15:00", "18:00", "21:00"}));
    EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(TaskDueTimeHistoryStoreTest, RecordingANewTimeStoresItAfterTheInitialOnesAndNotifiesOnce) {
    const auto store = makeStore();
    QSignalSpy changes(store.get(), &TaskDueTimeHistoryStore::entriesChanged);

    store->record(dueAt(kMorningSeconds), "UTC", 1736929800123);

    EXPECT_EQ(changes.count(), 1);
    // The new time is offered first though it is stored last, so times() does not follow the order
    // of entries(). Initial times have no last use, and their JSON leaves that key out.
    EXPECT_EQ(store->times().front(), "08:30");
    EXPECT_EQ(store->entries().size(), 6U);
    EXPECT_EQ(storedText(),
              R"([{"time":"09:00"},{"time":"12:00"},{"time":"15:00"},{"time":"18:00"},)"
              R"({"time":"21:00"},{"time":"08:30","lastUsedMilliseconds":1736929800123}])");
    EXPECT_EQ(makeStore()->entries(), store->entries());
}

TEST_F(TaskDueTimeHistoryStoreTest, NewTimesPushOutTheNeverChosenOnesEarliestFirst) {
    const auto store = makeStore();
    for (int minutes = 1; minutes <= 6; ++minutes) {
        // Six new times, 08:31 to 08:36, join the five initial ones. Eleven entries are one over
        // the limit of ten, so 09:00 goes; the seventh, 08:37, then pushes out 12:00.
        store->record(dueAt(kMorningSeconds + minutes * 60), "UTC", minutes);
    }
    ASSERT_EQ(store->entries().size(), 10U);
    EXPECT_FALSE(store->times().contains("09:00"));
    EXPECT_TRUE(store->times().contains("12:00"));

    store->record(dueAt(kMorningSeconds + 7 * 60), "UTC", 7);

    EXPECT_EQ(store->entries().size(), 10U);
    EXPECT_FALSE(store->times().contains("12:00"));
}

TEST_F(TaskDueTimeHistoryStoreTest, RecordingAKnownTimeChangesOnlyItsLastUse) {
    const auto store = makeStore();
    // 12:00 UTC.
    const domain::Due noon = dueAt(kMorningSeconds + 12600);
    store->record(noon, "UTC", 100);
    QSignalSpy changes(store.get(), &TaskDueTimeHistoryStore::entriesChanged);

    store->record(noon, "UTC", 200);

    EXPECT_EQ(changes.count(), 1);
    // 12:00 keeps index 1, its place among the initial entries.
    EXPECT_EQ(store->entries()[1], (Entry{.time = "12:00", .lastUsedMilliseconds = 200}));
    EXPECT_EQ(store->entries().size(), 5U);
}

TEST_F(TaskDueTimeHistoryStoreTest, AnUnchangedRecordingStillWritesButDoesNotNotify) {
    const auto store = makeStore();
    store->record(dueAt(kMorningSeconds), "UTC", 100);
    // Removing the key behind the store's back makes the second write visible: the entries stay
    // equal and no signal comes, yet the text returns to the file.
    shared_preferences::PreferencesFile(file_).set(std::nullopt,
                                                   TaskDueTimeHistoryStore::storageKey);
    QSignalSpy changes(store.get(), &TaskDueTimeHistoryStore::entriesChanged);

    store->record(dueAt(kMorningSeconds), "UTC", 100);

    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(storedText(), app_logic::encodeTaskDueTimeHistory(store->entries()));
}

TEST_F(TaskDueTimeHistoryStoreTest, WhatCannotBeRecordedChangesAndWritesNothing) {
    const auto store = makeStore();
    QSignalSpy changes(store.get(), &TaskDueTimeHistoryStore::entriesChanged);

    // No due means no time to keep, and an unknown zone gives no time of day, so neither call
    // creates the key.
    store->record(domain::NoDue{}, "UTC", 100);
    store->record(dueAt(kMorningSeconds), "Mars/Olympus", 100);

    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(storedText(), std::nullopt);
}

TEST_F(TaskDueTimeHistoryStoreTest, LoadsWhatTheStoredBytesHold) {
    struct Case {
        const char* name;
        std::string stored;
        Entries expected;
    };
    // Text that is not an array falls back to the initial times. An array is taken for what it
    // holds: unreadable elements are dropped, and an empty one stays empty.
    const std::vector<Case> cases{
        {"an object", R"({"time":"07:00"})", app_logic::TaskDueTimeHistoryLogic::initialEntries()},
        {"broken elements", R"([{"time":"07:00"}, 5, {"x":1}])", Entries{{.time = "07:00"}}},
        {"an empty array", "[]", Entries{}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        store(row.stored);

        const auto loaded = makeStore();

        EXPECT_EQ(loaded->entries(), row.expected);
        // Loading writes no repaired text back, even when elements were dropped.
        EXPECT_EQ(storedText(), row.stored);
    }
}

TEST_F(TaskDueTimeHistoryStoreTest, AnEmptyStoredHistoryOffersNoTimes) {
    store("[]");

    EXPECT_TRUE(makeStore()->times().isEmpty());
}

}  // namespace
}  // namespace quorla::app_composition
