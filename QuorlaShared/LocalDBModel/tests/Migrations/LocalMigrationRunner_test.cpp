/*
 * Drives runLocalMigrations against an in-memory executor and a fake clock, so no database is
 * involved. Each test sets a history and a manifest, runs, and then looks at both the returned
 * result and what the executor recorded. Together they fix the order of work: check the manifest,
 * read the history, compare the two, then for each pending migration read the clock and apply.
 * Failures come back as a LocalMigrationError rather than as an exception.
 */
#include "LocalDBModel/Migrations/LocalMigrationRunner.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalDBModel/Migrations/MigrationsErrorCodes.h"

namespace quorla::local_db {
namespace {

// Records what the runner asks for; history and failures are set by the test.
class RecordingExecutor : public LocalMigrationExecutor {
public:
    struct Applied {
        std::int64_t version = 0;
        std::vector<std::string> statements;
        std::int64_t recordedAt = 0;
    };

    std::vector<AppliedLocalMigration> history;
    bool failRead = false;
    int historyReads = 0;
    std::vector<Applied> applied;

    std::vector<AppliedLocalMigration> readHistory() override {
        // Counted before the possible throw, so a failed read shows up as well. A count of 0
        // therefore proves that the runner never asked.
        ++historyReads;
        if (failRead) {
            throw std::runtime_error("disk gone");
        }
        return history;
    }

    void apply(const LocalMigration& migration, const std::vector<std::string>& statements,
               std::int64_t recordedAt) override {
        applied.push_back({migration.version, statements, recordedAt});
    }
};

// Derives each field from the version: 3 gives m3, c3 and CREATE TABLE t3 (x). The checksum is no
// digest of the SQL, so these runs succeed only because the runner doesn't recompute it.
LocalMigration migration(std::int64_t version) {
    return {.version = version,
            .name = "m" + std::to_string(version),
            .checksum = "c" + std::to_string(version),
            .sql = "CREATE TABLE t" + std::to_string(version) + " (x)"};
}

AppliedLocalMigration recorded(std::int64_t version) {
    // Built from the same helper as the manifest, so an entry matches its migration until a test
    // alters one field.
    const LocalMigration shipped = migration(version);
    return {shipped.version, shipped.name, shipped.checksum};
}

// Takes the versions as listed, without sorting or filling in, so that a test can build a manifest
// with a gap.
std::vector<LocalMigration> manifestOf(std::initializer_list<std::int64_t> versions) {
    std::vector<LocalMigration> manifest;
    for (const auto version : versions) {
        manifest.push_back(migration(version));
    }
    return manifest;
}

// A clock that counts up from 1000 per reading.
struct CountingClock {
    std::int64_t next = 1000;
    std::int64_t operator()() { return next++; }
};

TEST(LocalMigrationRunner, AppliesOnlyTheMigrationsMissingFromTheHistory) {
    RecordingExecutor executor;
    executor.history = {recorded(1), recorded(2)};
    const auto run = runLocalMigrations(executor, manifestOf({1, 2, 3}), CountingClock{});
    ASSERT_TRUE(run.has_value());
    // A run holds the versions applied now, then the version the database ends at.
    EXPECT_EQ(*run, (LocalMigrationRun{{3}, 3}));
    ASSERT_EQ(executor.applied.size(), 1u);
    EXPECT_EQ(executor.applied[0].version, 3);
    EXPECT_EQ(executor.applied[0].statements, (std::vector<std::string>{"CREATE TABLE t3 (x)"}));
    // 1000 is the clock's first reading, so no reading was spent on the two migrations already in
    // the history.
    EXPECT_EQ(executor.applied[0].recordedAt, 1000);
}

TEST(LocalMigrationRunner, AsksTheClockOncePerMigrationJustBeforeApplyingIt) {
    RecordingExecutor executor;
    std::vector<std::size_t> appliedWhenAsked;
    // Notes how many migrations had been applied at each reading. The list 0, 1 means that the
    // second reading came after the first apply; a runner that took its times up front would give
    // 0, 0.
    const auto run = runLocalMigrations(executor, manifestOf({1, 2}), [&] {
        appliedWhenAsked.push_back(executor.applied.size());
        return static_cast<std::int64_t>(5000 + appliedWhenAsked.size());
    });
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(*run, (LocalMigrationRun{{1, 2}, 2}));
    EXPECT_EQ(appliedWhenAsked, (std::vector<std::size_t>{0, 1}));
    // The list is extended before the sum is made, so the readings are 5001 and 5002.
    EXPECT_EQ(executor.applied[1].recordedAt, 5002);
}

TEST(LocalMigrationRunner, EmptyAndUpToDateDatabasesApplyNothing) {
    RecordingExecutor empty;
    // With neither manifest nor history, the run succeeds and the version is 0.
    EXPECT_EQ(runLocalMigrations(empty, {}, CountingClock{}), (LocalMigrationRun{{}, 0}));
    RecordingExecutor upToDate;
    upToDate.history = {recorded(1), recorded(2)};
    EXPECT_EQ(runLocalMigrations(upToDate, manifestOf({1, 2}), CountingClock{}),
              (LocalMigrationRun{{}, 2}));
    EXPECT_TRUE(empty.applied.empty());
    EXPECT_TRUE(upToDate.applied.empty());
}

TEST(LocalMigrationRunner, RefusesAManifestWithAGapBeforeReadingTheHistory) {
    RecordingExecutor executor;
    const auto run = runLocalMigrations(executor, manifestOf({1, 3}), CountingClock{});
    ASSERT_FALSE(run.has_value());
    // The error carries the version found and then the one expected: 3 stands where 2 should
    // follow 1.
    EXPECT_EQ(run.error(), (LocalMigrationError{LocalMigrationError::InvalidManifest{3, 2}}));
    EXPECT_EQ(run.error().code(), "INVALID_LOCAL_MIGRATION_MANIFEST");
    EXPECT_EQ(executor.historyReads, 0);
}

TEST(LocalMigrationRunner, ChecksEachHistoryEntryInOrderAndWritesNothingOnAFault) {
    auto renamed = recorded(2);
    renamed.name = "other";
    auto changed = recorded(2);
    changed.checksum = "other";
    auto renamedAndChanged = renamed;
    renamedAndChanged.checksum = "other";
    auto decomposed = recorded(1);
    decomposed.name = "e\u0301";
    auto precomposedManifest = manifestOf({1});
    precomposedManifest[0].name = "\u00E9";
    struct Case {
        const char* name;
        std::vector<AppliedLocalMigration> history;
        std::vector<LocalMigration> manifest;
        LocalMigrationError error;
    };
    // Each history has one fault, and the error names it with the found value before the expected
    // one. The first case starts at 2 where 1 is due. In the last, both names display as é but
    // differ in bytes, which counts as a rename.
    const Case cases[] = {
        {"wrong start",
         {recorded(2), recorded(3)},
         manifestOf({1, 2, 3}),
         {LocalMigrationError::InvalidHistory{2, 1}}},
        {"history ahead",
         {recorded(1), recorded(2), recorded(3)},
         manifestOf({1, 2}),
         {LocalMigrationError::HistoryAhead{3}}},
        {"renamed",
         {recorded(1), renamed},
         manifestOf({1, 2}),
         {LocalMigrationError::HistoryNameMismatch{"other", "m2", 2}}},
        {"checksum changed",
         {recorded(1), changed},
         manifestOf({1, 2}),
         {LocalMigrationError::HistoryMismatch{"other", "c2", 2}}},
        {"names compare without normalisation",
         {decomposed},
         precomposedManifest,
         {LocalMigrationError::HistoryNameMismatch{"e\u0301", "\u00E9", 1}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        RecordingExecutor executor;
        executor.history = testCase.history;
        const auto run = runLocalMigrations(executor, testCase.manifest, CountingClock{});
        ASSERT_FALSE(run.has_value());
        EXPECT_EQ(run.error(), testCase.error);
        // A fault must stop the run before the first apply, even if valid migrations are still
        // pending, as 3 might be here.
        EXPECT_TRUE(executor.applied.empty());
    }

    // When name and checksum both differ, the name is reported, so the order of the two
    // comparisons is part of the contract.
    RecordingExecutor bothDiffer;
    bothDiffer.history = {recorded(1), renamedAndChanged};
    EXPECT_EQ(runLocalMigrations(bothDiffer, manifestOf({1, 2}), CountingClock{}).error().code(),
              kLocalMigrationHistoryNameMismatch);
}

TEST(LocalMigrationRunner, WrapsReadAndExecutionFailures) {
    RecordingExecutor unreadable;
    unreadable.failRead = true;
    const auto readRun = runLocalMigrations(unreadable, manifestOf({1}), CountingClock{});
    ASSERT_FALSE(readRun.has_value());
    EXPECT_EQ(readRun.error().code(), "LOCAL_MIGRATION_READ_FAILED");
    const auto& readFailure = std::get<LocalMigrationError::ReadFailed>(readRun.error().value);
    // The original exception is kept as an exception_ptr, and rethrowing it is how a caller gets
    // at its type.
    EXPECT_THROW(std::rethrow_exception(readFailure.cause), std::runtime_error);

    // The clock fails on the second pending migration: the first stays applied.
    RecordingExecutor executor;
    int readings = 0;
    const auto run = runLocalMigrations(executor, manifestOf({1, 2, 3}), [&]() -> std::int64_t {
        if (++readings == 2) {
            throw std::runtime_error("clock");
        }
        return 7;
    });
    ASSERT_FALSE(run.has_value());
    EXPECT_EQ(run.error().code(), "LOCAL_MIGRATION_EXECUTION_FAILED");
    // The error holds the migration that was about to run, here 2, although the clock threw and
    // apply was not reached for it.
    EXPECT_EQ(std::get<LocalMigrationError::ExecutionFailed>(run.error().value).migration,
              migration(2));
    // Migrations are applied one by one: 1 is not undone, and 3 is not tried after the failure.
    ASSERT_EQ(executor.applied.size(), 1u);
    EXPECT_EQ(executor.applied[0].version, 1);
}

TEST(LocalMigrationRunner, AppliesAMigrationWithoutStatements) {
    RecordingExecutor executor;
    auto manifest = manifestOf({1});
    // The marker leaves only white space on both sides, so there is nothing to execute. The
    // executor must still be called, since otherwise the version would be missing from the
    // history.
    manifest[0].sql = " \n--> statement-breakpoint\n";
    EXPECT_EQ(runLocalMigrations(executor, manifest, CountingClock{}), (LocalMigrationRun{{1}, 1}));
    ASSERT_EQ(executor.applied.size(), 1u);
    EXPECT_TRUE(executor.applied[0].statements.empty());
}

}  // namespace
}  // namespace quorla::local_db
