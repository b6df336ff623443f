// Small watch snapshots and creation requests for the watch logic's tests: rows, sources and a
// snapshot of user "u-1" that accepts task creation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppLogic/Watch/WatchTaskMutation.h"
#include "AppLogic/Watch/WatchTaskSnapshot.h"

namespace quorla::app_logic::testing {

// 2025-03-07T12:00:00Z, a Friday; in UTC the day ends at 2025-03-08T00:00:00Z.
inline constexpr double kWatchNow = 1741348800000;
// Counted in seconds, whereas kWatchNow is in milliseconds: 1741348800 + 43200 (12 hours) =
// 1741392000. Convert one of them before comparing the two.
inline constexpr std::int64_t kWatchDayEnd = 1741392000;

// A UUID of one repeated hexadecimal digit.
inline rpc_contract::Uuid watchUuid(char digit) {
    // The groups are 8-4-4-4-12 long, so 'a' gives "aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa". The
    // parsed result is dereferenced directly, so `digit` must be one that parseUuid accepts.
    return *rpc_contract::parseUuid(std::string(8, digit) + "-" + std::string(4, digit) + "-" +
                                    std::string(4, digit) + "-" + std::string(4, digit) + "-" +
                                    std::string(12, digit));
}

// Takes Unix seconds, not the milliseconds of kWatchNow. The zone is UTC, so a due time falls on
// the same calendar day that kWatchDayEnd closes.
inline domain::ScheduledDue watchDueAt(std::int64_t seconds) {
    return {domain::Instant{seconds, 0}, domain::IanaTimeZone{"UTC"}};
}

// Builds a row outside Today; watchTodayRow adds the Today part on top of it.
inline WatchTaskRow watchRow(const std::string& id,
                             std::optional<std::int64_t> dueSeconds = std::nullopt,
                             bool pinned = false) {
    // An unpinned row leaves `isPinned` empty instead of storing false, so an expected row written
    // by hand has to do the same to compare equal.
    return {.id = id,
            .title = "Title " + id,
            .isPinned = pinned ? std::optional(true) : std::nullopt,
            .scheduledDue = dueSeconds ? std::optional(watchDueAt(*dueSeconds)) : std::nullopt,
            .today = std::nullopt};
}

// A Today row included at `inclusionSeconds`, due then unless `scheduled` is false.
inline WatchTaskRow watchTodayRow(const std::string& id, std::int64_t inclusionSeconds,
                                  std::int64_t position, bool pinned = false,
                                  bool scheduled = true) {
    // One time serves as both inclusion and due time; with `scheduled` false the row is in Today
    // without a due time.
    WatchTaskRow row =
        watchRow(id, scheduled ? std::optional(inclusionSeconds) : std::nullopt, pinned);
    // Inclusion time is kept in milliseconds as a double, like kWatchNow: 1741392000 becomes
    // 1741392000000.0.
    row.today = WatchTaskRow::Today{static_cast<double>(inclusionSeconds) * 1000, position};
    return row;
}

// Pass nullopt as `name` for a list whose name is absent; leaving the argument out gives "List".
inline WatchTaskSource watchListSource(const std::string& listID, std::vector<WatchTaskRow> rows,
                                       std::optional<std::string> name = "List") {
    return {.listID = listID, .name = std::move(name), .tasks = std::move(rows)};
}

// A Today source is told from a list source by its empty `listID`; it carries no name either.
inline WatchTaskSource watchTodaySource(std::vector<WatchTaskRow> rows) {
    return {.listID = std::nullopt, .name = std::nullopt, .tasks = std::move(rows)};
}

inline WatchTaskWorkspace watchWorkspace(const std::string& id,
                                         std::vector<WatchTaskSource> sources,
                                         std::optional<std::string> todayListID = std::nullopt) {
    return {.id = id,
            .name = "Workspace " + id,
            .todayListID = std::move(todayListID),
            .sources = std::move(sources)};
}

// `personal` is stored as given and not checked against `workspaces`, so a test can name a
// personal workspace that the snapshot lacks, or none.
inline WatchTaskSnapshot watchSnapshot(std::vector<WatchTaskWorkspace> workspaces,
                                       std::optional<std::string> personal = "w-1") {
    WatchTaskSnapshot snapshot;
    snapshot.userID = "u-1";
    snapshot.personalWorkspaceID = std::move(personal);
    snapshot.supportsTaskCreation = true;
    snapshot.workspaces = std::move(workspaces);
    return snapshot;
}

// Keeps order and duplicates, so one comparison checks both which rows are present and how they
// are sorted.
inline std::vector<std::string> watchRowIDs(const std::vector<WatchTaskRow>& rows) {
    std::vector<std::string> ids;
    for (const WatchTaskRow& row : rows) {
        ids.push_back(row.id);
    }
    return ids;
}

// A request of user "u-1" to create `taskID` in workspace "w-1".
inline WatchTaskMutation watchCreate(char idDigit, const std::string& taskID,
                                     const std::string& listID,
                                     std::optional<std::int64_t> dueSeconds = std::nullopt) {
    // Without `dueSeconds` the request says NoDue explicitly; the draft's `due` is a variant
    // value, not an optional.
    domain::Due due = domain::NoDue{};
    if (dueSeconds) {
        due = watchDueAt(*dueSeconds);
    }
    // `idDigit` identifies the request and `taskID` the task, so two requests for one task need
    // different digits. The title is formed as in watchRow: "t-1" gives "Title t-1" in both.
    return {.id = watchUuid(idDigit),
            .action = WatchTaskMutationAction::create,
            .draft = {.userID = "u-1",
                      .workspaceID = "w-1",
                      .listID = listID,
                      .taskID = taskID,
                      .title = "Title " + taskID,
                      .originalText = "Title " + taskID,
                      .locale = "en",
                      .timeZone = "UTC",
                      .due = std::move(due)}};
}

}  // namespace quorla::app_logic::testing
