// The pending-request half of WatchTaskCreationLogic: reconciling and merging.
#include <algorithm>
#include <unordered_set>

#include "AppLogic/TaskList/TaskListTodayLogic.h"
#include "AppLogic/Watch/WatchTaskCreationLogic.h"

namespace quorla::app_logic::WatchTaskCreationLogic {
namespace {

// None for a row without a due time; the end-of-day filter and the sort in `visibleTasks` both
// rely on telling that apart from a time.
std::optional<double> watchRowDueMilliseconds(const WatchTaskRow& row) {
    if (!row.scheduledDue) {
        return std::nullopt;
    }
    return TaskListTodayLogic::milliseconds(row.scheduledDue->at);
}

// Newest first: the requests that create a task in a list the workspace still has a source for
// and whose task the snapshot does not show yet.
std::vector<WatchTaskRow> watchPendingRows(const WatchTaskSource& source,
                                           std::string_view workspaceID,
                                           const WatchTaskSnapshot& snapshot,
                                           const std::vector<WatchTaskMutation>& pending,
                                           const std::vector<WatchTaskRow>& base) {
    const auto workspace = std::ranges::find(
        snapshot.workspaces, workspaceID,
        [](const WatchTaskWorkspace& each) -> std::string_view { return each.id; });
    if (!snapshot.userID || workspace == snapshot.workspaces.end()) {
        return {};
    }
    // Sources without a list identifier add nothing here. When a list disappears from the
    // workspace's sources, its pending rows are no longer shown, though the requests themselves
    // stay in `pending`.
    std::unordered_set<std::string> writable;
    for (const WatchTaskSource& each : workspace->sources) {
        if (each.listID) {
            writable.insert(*each.listID);
        }
    }
    // The task identifier ties a request to its row: once `base` contains the task, the pending
    // row is left out, so the task does not appear twice while its request is still unanswered.
    std::unordered_set<std::string> shown;
    for (const WatchTaskRow& row : base) {
        shown.insert(row.id);
    }
    std::vector<WatchTaskRow> rows;
    // Walks backwards, so requests A, B, C give rows C, B, A.
    for (auto mutation = pending.rbegin(); mutation != pending.rend(); ++mutation) {
        const WatchTaskDraft& draft = mutation->draft;
        // A source without a list accepts requests for every list of the workspace; `visibleTasks`
        // then narrows them by due time.
        const bool relevant = draft.userID == *snapshot.userID &&
                              draft.workspaceID == workspaceID &&
                              (!source.listID || draft.listID == *source.listID);
        if (!relevant || mutation->action != WatchTaskMutationAction::create ||
            !writable.contains(draft.listID) || shown.contains(draft.taskID)) {
            continue;
        }
        const auto* scheduled = std::get_if<domain::ScheduledDue>(&draft.due);
        rows.push_back({.id = draft.taskID,
                        .title = draft.title,
                        .isPinned = std::nullopt,
                        .scheduledDue = scheduled ? std::optional(*scheduled) : std::nullopt,
                        .today = std::nullopt});
    }
    return rows;
}

}  // namespace

// Drops requests that the snapshot has answered or that belong to another user, and keeps the
// others in order: pending 1, 2, 3 with a receipt for 2 leaves 1, 3. Only the receipt's identifier
// is looked at.
std::vector<WatchTaskMutation> reconcile(const std::vector<WatchTaskMutation>& pending,
                                         const WatchTaskSnapshot& snapshot) {
    // A snapshot without a user discards every pending request, not just hides it.
    if (!snapshot.userID) {
        return {};
    }
    std::unordered_set<rpc_contract::Uuid> answered;
    if (snapshot.mutationReceipts) {
        for (const WatchTaskMutationReceipt& receipt : *snapshot.mutationReceipts) {
            answered.insert(receipt.id);
        }
    }
    std::vector<WatchTaskMutation> kept;
    for (const WatchTaskMutation& mutation : pending) {
        if (mutation.draft.userID == *snapshot.userID && !answered.contains(mutation.id)) {
            kept.push_back(mutation);
        }
    }
    return kept;
}

std::vector<WatchTaskRow> visibleTasks(const WatchTaskSource& source, std::string_view workspaceID,
                                       const WatchTaskSnapshot& snapshot,
                                       const std::vector<WatchTaskMutation>& pending,
                                       double nowMilliseconds, std::string_view deviceTimeZone,
                                       const domain::TimeZoneDatabase& timeZones) {
    // Fetched first because `watchPendingRows` checks new rows against it.
    std::vector<WatchTaskRow> base =
        source.visibleTasks(nowMilliseconds, deviceTimeZone, timeZones);
    std::vector<WatchTaskRow> added =
        watchPendingRows(source, workspaceID, snapshot, pending, base);
    // Without a list the view covers what is due before the day ends, overdue tasks included. The
    // end is scaled by 1000 to match the rows' milliseconds: an end of 1000 drops a row due at
    // 1000000 and keeps one at 999999. Rows without a due time go, and so does every added row
    // when no end of day can be worked out.
    if (!source.listID) {
        const auto end = TaskListTodayLogic::endOfDay(nowMilliseconds, deviceTimeZone, timeZones);
        std::erase_if(added, [&](const WatchTaskRow& row) {
            const auto due = watchRowDueMilliseconds(row);
            return !end || !due || *due >= *end * 1000;
        });
    }
    if (added.empty()) {
        return base;
    }
    // Finds the end of the leading run of pinned rows; an absent flag counts as not pinned. This
    // depends on `base` listing its pinned rows first.
    const auto rest =
        std::ranges::find_if(base, [](const WatchTaskRow& row) { return row.isPinned != true; });
    // Pinned rows are copied and the rest moved out further down, so `base` must not be read after
    // that.
    std::vector<WatchTaskRow> shown(base.begin(), rest);
    const auto restStart = shown.size();
    shown.insert(shown.end(), std::make_move_iterator(added.begin()),
                 std::make_move_iterator(added.end()));
    shown.insert(shown.end(), std::make_move_iterator(rest), std::make_move_iterator(base.end()));
    // A single list keeps the new rows directly below the pinned ones. The view without a list
    // sorts everything after the pinned rows by due time, and the stable sort leaves a new row
    // ahead of an existing one with the same time: pinned P, new N at 900, then A at 900 and B at
    // 1200 stay P, N, A, B.
    if (!source.listID) {
        std::stable_sort(shown.begin() + static_cast<long>(restStart), shown.end(),
                         [](const WatchTaskRow& a, const WatchTaskRow& b) {
                             const auto first = watchRowDueMilliseconds(a);
                             const auto second = watchRowDueMilliseconds(b);
                             if (first && second) {
                                 return *first < *second;
                             }
                             // Rows without a due time come last. Two such rows count as equal,
                             // which the sort needs for a consistent order.
                             return first.has_value() && !second.has_value();
                         });
    }
    return shown;
}

}  // namespace quorla::app_logic::WatchTaskCreationLogic
