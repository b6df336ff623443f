/*
 * Builds, for each workspace read from the local database, the short task rows a watch is sent.
 * The open tasks are put in order once per workspace, and that order feeds a Today source first
 * and then one source per list, each held to taskLimitPerSource. Today rows also carry an
 * inclusion time and a position, so that the reader can filter and sort them again later. Task
 * pointers are only borrowed during the build; the rows copy what they need.
 */
#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "AppLogic/Watch/WatchTaskSnapshot.h"
#include "AppLogic/Widget/WidgetTaskLogic.h"
#include "Domain/Task/TaskStatus.h"
#include "LocalDBModel/Queries/WidgetDatabaseSnapshot.h"

namespace quorla::app_logic {
namespace {

// A pinned task gets true and an unpinned one gets no value rather than false, so the encoder
// leaves the key out. `today` stays empty here; watchTodayRows fills it afterwards.
WatchTaskRow watchRowOfTask(const domain::Task& task) {
    // A task whose due holds another alternative gives a null pointer, and its row then has no
    // scheduled due.
    const auto* scheduled = std::get_if<domain::ScheduledDue>(&task.due);
    return {.id = task.id.value,
            .title = task.title.value,
            .isPinned = task.pinnedAt ? std::optional(true) : std::nullopt,
            .scheduledDue = scheduled ? std::optional(*scheduled) : std::nullopt,
            .today = std::nullopt};
}

// Pairs a borrowed task with its Today values, so that choosing and sorting copy no titles until
// the final rows are made.
struct WatchTodayCandidate {
    const domain::Task* task;
    WatchTaskRow::Today today;
};

// Due rows first (overdue included), then, while there is room, the upcoming ones by inclusion.
// Positions number the whole Today order, so a task that is no candidate still takes its number.
std::vector<WatchTaskRow> watchTodayRows(const std::vector<const domain::Task*>& orderedTasks,
                                         double nowMilliseconds, std::string_view deviceTimeZone,
                                         const domain::TimeZoneDatabase& timeZones) {
    const std::vector<const domain::Task*> todayOrder = WidgetTaskLogic::todayOrder(orderedTasks);
    std::vector<WatchTodayCandidate> candidates;
    for (std::size_t index = 0; index < todayOrder.size(); ++index) {
        const domain::Task& task = *todayOrder[index];
        if (task.status != domain::TaskStatus::open) {
            continue;
        }
        // Tests whether there is an inclusion time, not its value, so a time of 0 still makes a
        // candidate. With three tasks in Today order of which the second has none, the candidates
        // get positions 0 and 2.
        if (const auto inclusion = WidgetTaskLogic::inclusionMilliseconds(task)) {
            candidates.push_back({&task, {*inclusion, static_cast<std::int64_t>(index)}});
        }
    }
    // The end of the day is in seconds and inclusion times are in milliseconds, hence the factor
    // of 1000. The comparison is strict: a task included exactly at the end belongs to the next
    // day. When the end can't be found, nothing is due and the candidates all compete as upcoming
    // ones.
    const auto end = TaskListTodayLogic::endOfDay(nowMilliseconds, deviceTimeZone, timeZones);
    const auto isDue = [&](const WatchTodayCandidate& candidate) {
        return end && candidate.today.inclusionMilliseconds < *end * 1000;
    };
    const auto limit = WatchTaskSnapshot::taskLimitPerSource;
    std::vector<WatchTodayCandidate> chosen;
    std::unordered_set<std::string> dueIDs;
    for (const WatchTodayCandidate& candidate : candidates) {
        if (isDue(candidate)) {
            // The ID is noted even when the row no longer fits, but that has no further effect: a
            // full `chosen` skips the upcoming part below.
            dueIDs.insert(candidate.task->id.value);
            if (chosen.size() < limit) {
                chosen.push_back(candidate);
            }
        }
    }
    if (chosen.size() < limit) {
        std::vector<WatchTodayCandidate> upcoming;
        for (const WatchTodayCandidate& candidate : candidates) {
            if (!dueIDs.contains(candidate.task->id.value)) {
                upcoming.push_back(candidate);
            }
        }
        // The sort is stable, so candidates with the same inclusion time keep their Today order,
        // and the cut below falls on the same tasks each time.
        std::ranges::stable_sort(upcoming, {}, [](const WatchTodayCandidate& candidate) {
            return candidate.today.inclusionMilliseconds;
        });
        // The subtraction can't wrap, since this branch needs free room, and the minimum keeps the
        // copied range inside `upcoming`. With a limit of 50, 45 due rows and 8 upcoming ones,
        // room is min(5, 8) = 5.
        const auto room = std::min(limit - chosen.size(), upcoming.size());
        chosen.insert(chosen.end(), upcoming.begin(), upcoming.begin() + static_cast<long>(room));
    }
    std::vector<WatchTaskRow> rows;
    rows.reserve(chosen.size());
    // Rows come out in the order they were chosen, not by position; WatchTaskSource::visibleTasks
    // sorts by position after dropping what is not yet due. An upcoming row sent now can thus
    // appear there once its day has come, without a new snapshot.
    for (const WatchTodayCandidate& candidate : chosen) {
        WatchTaskRow row = watchRowOfTask(*candidate.task);
        row.today = candidate.today;
        rows.push_back(std::move(row));
    }
    return rows;
}

WatchTaskWorkspace watchWorkspaceOfRead(const local_db::WidgetWorkspaceSnapshot& read,
                                        double nowMilliseconds, std::string_view deviceTimeZone,
                                        const std::map<std::string, std::string>& todayListIDs,
                                        const domain::TimeZoneDatabase& timeZones) {
    const std::vector<const domain::Task*> orderedTasks =
        TaskListReorderLogic::ordered(WidgetTaskLogic::openTasks(read, std::nullopt));
    const auto todayList = todayListIDs.find(read.workspace.id.value);
    WatchTaskWorkspace workspace{.id = read.workspace.id.value,
                                 .name = read.workspace.name,
                                 .todayListID = todayList != todayListIDs.end()
                                                    ? std::optional(todayList->second)
                                                    : std::nullopt,
                                 .sources = {}};
    workspace.sources.reserve(read.lists.size() + 1);
    // The Today source is added even when it has no rows. Its missing list ID is what tells it
    // from a list's source, and visibleTasks relies on that.
    workspace.sources.push_back(
        {.listID = std::nullopt,
         .name = std::nullopt,
         .tasks = watchTodayRows(orderedTasks, nowMilliseconds, deviceTimeZone, timeZones)});
    for (const domain::List& list : read.lists) {
        WatchTaskSource source{.listID = list.id.value, .name = list.name.value, .tasks = {}};
        for (const domain::Task* task : orderedTasks) {
            // Checked before adding, so a source never passes the limit, and the rows kept are the
            // first ones in the shared order.
            if (source.tasks.size() == WatchTaskSnapshot::taskLimitPerSource) {
                break;
            }
            if (task->listId == list.id) {
                source.tasks.push_back(watchRowOfTask(*task));
            }
        }
        workspace.sources.push_back(std::move(source));
    }
    return workspace;
}

}  // namespace

// Without a database the result holds only the task creation flag and the receipts: no user, no
// workspaces, and the acknowledged completions are not passed on.
WatchTaskSnapshot WatchTaskSnapshot::build(
    const std::optional<local_db::WidgetDatabaseSnapshot>& database, double nowMilliseconds,
    std::string_view deviceTimeZone,
    const std::vector<rpc_contract::Uuid>& acknowledgedCompletionIDs,
    const std::map<std::string, std::string>& todayListIDs,
    const std::vector<WatchTaskMutationReceipt>& mutationReceipts,
    std::optional<bool> supportsTaskCreation, const domain::TimeZoneDatabase& timeZones) {
    WatchTaskSnapshot snapshot;
    snapshot.supportsTaskCreation = supportsTaskCreation;
    // An empty list is left unset instead of stored, so its key is absent from the JSON. The
    // acknowledged completions below are treated the same way.
    if (!mutationReceipts.empty()) {
        snapshot.mutationReceipts = mutationReceipts;
    }
    if (!database) {
        return snapshot;
    }
    snapshot.userID = database->userID.value;
    if (database->personalWorkspaceID) {
        snapshot.personalWorkspaceID = database->personalWorkspaceID->value;
    }
    if (!acknowledgedCompletionIDs.empty()) {
        snapshot.acknowledgedCompletionIDs = acknowledgedCompletionIDs;
    }
    snapshot.workspaces.reserve(database->workspaces.size());
    for (const local_db::WidgetWorkspaceSnapshot& workspace : database->workspaces) {
        snapshot.workspaces.push_back(watchWorkspaceOfRead(
            workspace, nowMilliseconds, deviceTimeZone, todayListIDs, timeZones));
    }
    return snapshot;
}

}  // namespace quorla::app_logic
