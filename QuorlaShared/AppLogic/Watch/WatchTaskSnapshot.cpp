/*
 * Answers two questions against a snapshot: which view to show again, and which completions are
 * still waiting. Both work only from the workspaces, sources and rows the snapshot carries and
 * leave it unchanged.
 */
#include "AppLogic/Watch/WatchTaskSnapshot.h"

#include <algorithm>

namespace quorla::app_logic {
namespace {

// The task must have a row in the completion's own workspace; the same id in another one doesn't
// count. All stored rows are searched, including Today rows that are not yet due to be shown.
bool rowStandsInCompletionWorkspace(const WatchTaskSnapshot& snapshot,
                                    const WatchTaskCompletion& completion) {
    return std::ranges::any_of(snapshot.workspaces, [&](const WatchTaskWorkspace& workspace) {
        return workspace.id == completion.workspaceID &&
               std::ranges::any_of(workspace.sources, [&](const WatchTaskSource& source) {
                   return std::ranges::any_of(source.tasks, [&](const WatchTaskRow& row) {
                       return row.id == completion.taskID;
                   });
               });
    });
}

}  // namespace

domain::Due WatchTaskRow::due() const {
    if (scheduledDue) {
        return *scheduledDue;
    }
    return domain::NoDue{};
}

std::string WatchTaskSource::id() const {
    return listID.value_or(std::string{});
}

std::optional<WatchTaskSelection> WatchTaskSnapshot::restoreSelection(
    const std::optional<std::string>& workspaceID, const std::optional<std::string>& listID) const {
    const auto workspaceOf = [&](const std::string& id) {
        return std::ranges::find(workspaces, id, &WatchTaskWorkspace::id);
    };
    if (workspaceID) {
        const auto shown = workspaceOf(*workspaceID);
        // An absent `listID` equals the absent id of the Today source, so this one search covers
        // both kinds of selection. The workspace test has to come first, as `shown` can't be
        // dereferenced at the end.
        if (shown != workspaces.end() &&
            std::ranges::find(shown->sources, listID, &WatchTaskSource::listID) !=
                shown->sources.end()) {
            return WatchTaskSelection{.workspaceID = *workspaceID, .listID = listID};
        }
    }
    // The personal id may name a workspace the snapshot doesn't list, hence the lookup before it
    // is used.
    if (personalWorkspaceID && workspaceOf(*personalWorkspaceID) != workspaces.end()) {
        return WatchTaskSelection{.workspaceID = *personalWorkspaceID, .listID = std::nullopt};
    }
    if (workspaces.empty()) {
        return std::nullopt;
    }
    return WatchTaskSelection{.workspaceID = workspaces.front().id, .listID = std::nullopt};
}

std::unordered_set<WatchTaskCompletion> WatchTaskSnapshot::reconcilePendingCompletions(
    const std::unordered_set<WatchTaskCompletion>& pending) const {
    std::unordered_set<WatchTaskCompletion> kept;
    if (!userID) {
        return kept;
    }
    const std::unordered_set<rpc_contract::Uuid> acknowledged =
        acknowledgedCompletionIDs
            ? std::unordered_set<rpc_contract::Uuid>(acknowledgedCompletionIDs->begin(),
                                                     acknowledgedCompletionIDs->end())
            : std::unordered_set<rpc_contract::Uuid>{};
    for (const WatchTaskCompletion& completion : pending) {
        // A completion without a `requestID` can't be acknowledged, so it stays until its row is
        // gone. One with an id is dropped as soon as that id is listed, even if the row is still
        // there.
        if (completion.userID == *userID &&
            !(completion.requestID && acknowledged.contains(*completion.requestID)) &&
            rowStandsInCompletionWorkspace(*this, completion)) {
            kept.insert(completion);
        }
    }
    return kept;
}

}  // namespace quorla::app_logic
