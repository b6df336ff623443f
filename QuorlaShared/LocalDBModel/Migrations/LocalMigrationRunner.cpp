/*
 * Brings a database up to the manifest in three stages: check the manifest, read and check the
 * history, apply what is missing. Each stage relies on the one before, since a checked history is
 * a prefix of the manifest and its length tells where to resume. Exceptions from the executor, the
 * splitting or the clock are caught and returned as error values.
 */
#include "LocalDBModel/Migrations/LocalMigrationRunner.h"

#include <cstddef>
#include <exception>
#include <optional>

#include "LocalDBModel/Migrations/LocalMigrationStatements.h"

namespace quorla::local_db {

namespace {

using RunError = LocalMigrationError;

// Versions count from 1 without gaps, so index 0 must hold version 1.
std::int64_t positionVersion(std::size_t index) {
    return static_cast<std::int64_t>(index) + 1;
}

std::optional<RunError> checkManifest(const std::vector<LocalMigration>& manifest) {
    for (std::size_t index = 0; index < manifest.size(); ++index) {
        if (manifest[index].version != positionVersion(index)) {
            return RunError{
                RunError::InvalidManifest{manifest[index].version, positionVersion(index)}};
        }
    }
    return std::nullopt;
}

std::optional<RunError> checkHistory(const std::vector<AppliedLocalMigration>& history,
                                     const std::vector<LocalMigration>& manifest) {
    // The order of the checks decides which error is reported: an entry with a wrong version and a
    // wrong name gives InvalidHistory.
    for (std::size_t index = 0; index < history.size(); ++index) {
        const AppliedLocalMigration& applied = history[index];
        if (applied.version != positionVersion(index)) {
            return RunError{RunError::InvalidHistory{applied.version, positionVersion(index)}};
        }
        // Must come before the manifest is indexed below: with 3 migrations and 4 recorded
        // entries, index 3 has no counterpart.
        if (index >= manifest.size()) {
            return RunError{RunError::HistoryAhead{applied.version}};
        }
        const LocalMigration& shipped = manifest[index];
        if (applied.name != shipped.name) {
            return RunError{
                RunError::HistoryNameMismatch{applied.name, shipped.name, applied.version}};
        }
        if (applied.checksum != shipped.checksum) {
            return RunError{
                RunError::HistoryMismatch{applied.checksum, shipped.checksum, applied.version}};
        }
    }
    return std::nullopt;
}

}  // namespace

std::expected<LocalMigrationRun, LocalMigrationError> runLocalMigrations(
    LocalMigrationExecutor& executor, const std::vector<LocalMigration>& manifest,
    const std::function<std::int64_t()>& getAppliedAtMilliseconds) {
    if (auto error = checkManifest(manifest)) {
        return std::unexpected(std::move(*error));
    }
    std::vector<AppliedLocalMigration> history;
    try {
        history = executor.readHistory();
    } catch (...) {
        return std::unexpected(RunError{RunError::ReadFailed{std::current_exception()}});
    }
    if (auto error = checkHistory(history, manifest)) {
        return std::unexpected(std::move(*error));
    }
    // The checked history holds versions 1 to n, so its size is also the current schema version; 0
    // for an empty one.
    LocalMigrationRun run{.appliedVersions = {},
                          .currentVersion = static_cast<std::int64_t>(history.size())};
    for (std::size_t index = history.size(); index < manifest.size(); ++index) {
        const LocalMigration& migration = manifest[index];
        try {
            // Splitting and the clock come before apply(), so if either throws, the executor has
            // not been asked to change anything for this migration.
            const auto statements = splitLocalMigrationStatements(migration.sql);
            const std::int64_t appliedAt = getAppliedAtMilliseconds();
            executor.apply(migration, statements, appliedAt);
        } catch (...) {
            return std::unexpected(
                RunError{RunError::ExecutionFailed{std::current_exception(), migration}});
        }
        // Counted only once apply() has returned. With 2 recorded and 4 shipped, a full run gives
        // versions 3 and 4 and ends at 4.
        run.appliedVersions.push_back(migration.version);
        ++run.currentVersion;
    }
    return run;
}

}  // namespace quorla::local_db
