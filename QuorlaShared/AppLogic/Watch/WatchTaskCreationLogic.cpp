/*
 * Settles where a new task goes and what it will contain, in two steps. The first checks a
 * snapshot and a selection and turns them into one concrete list; the second parses the entered
 * text against that destination and builds the draft. The second step never sees the snapshot, so
 * it copies the destination's ids as they stand and relies on the first step having checked them.
 * Neither step keeps state, and a refusal comes back as an error value.
 */
#include "AppLogic/Watch/WatchTaskCreationLogic.h"

#include <algorithm>

#include "AppLogic/TaskList/TaskListComposerLogic.h"
#include "Domain/Text/NameText.h"

namespace quorla::app_logic::WatchTaskCreationLogic {
namespace {

// Returns a pointer into `workspace.sources`, usable only while that vector lives unchanged. With
// sources Today, A, B, a `todayListID` of B gives B, while an id that matches none gives A; a
// workspace with only the Today source gives null.
const WatchTaskSource* watchTodayWriteSource(const WatchTaskWorkspace& workspace) {
    const WatchTaskSource* first = nullptr;
    for (const WatchTaskSource& source : workspace.sources) {
        if (!source.listID) {
            continue;
        }
        if (workspace.todayListID && source.listID == workspace.todayListID) {
            return &source;
        }
        if (first == nullptr) {
            first = &source;
        }
    }
    return first;
}

}  // namespace

std::expected<WatchTaskDestination, WatchTaskCreationError> destination(
    const std::optional<WatchTaskSnapshot>& snapshot,
    const std::optional<WatchTaskSelection>& selection) {
    if (!snapshot) {
        return std::unexpected(WatchTaskCreationError::notSynced);
    }
    // Compares the optional with true, so an absent flag refuses just like false.
    if (snapshot->supportsTaskCreation != true) {
        return std::unexpected(WatchTaskCreationError::requiresPhoneUpdate);
    }
    if (!snapshot->userID || !selection) {
        return std::unexpected(WatchTaskCreationError::notSynced);
    }
    const auto workspace =
        std::ranges::find(snapshot->workspaces, selection->workspaceID, &WatchTaskWorkspace::id);
    if (workspace == snapshot->workspaces.end()) {
        return std::unexpected(WatchTaskCreationError::notSynced);
    }
    const WatchTaskSource* source = nullptr;
    // The wanted id has a value in this branch, so the Today source, whose id is absent, can't
    // match.
    if (selection->listID) {
        const auto named =
            std::ranges::find(workspace->sources, selection->listID, &WatchTaskSource::listID);
        source = named != workspace->sources.end() ? &*named : nullptr;
    } else {
        source = watchTodayWriteSource(*workspace);
    }
    // Both branches yield null or a source with a list id, which is why `listID` can be
    // dereferenced below once this check has passed.
    if (source == nullptr || !source->name) {
        return std::unexpected(WatchTaskCreationError::noWritableList);
    }
    // `isToday` follows the selection, not the list: choosing the `todayListID` list by name gives
    // false, and `prepare` then adds no due of its own.
    return WatchTaskDestination{.userID = *snapshot->userID,
                                .workspaceID = workspace->id,
                                .workspaceName = workspace->name,
                                .listID = *source->listID,
                                .listName = *source->name,
                                .isToday = !selection->listID};
}

std::expected<WatchTaskDraft, WatchTaskCreationError> prepare(
    std::string_view text, const std::string& taskID, const WatchTaskDestination& destination,
    const TaskListDueEnvironment& environment, const domain::TimeZoneDatabase& timeZones) {
    const auto suggestion = TaskListComposerLogic::suggestion(text, environment, timeZones);
    std::string title =
        domain::trimWhitespace(suggestion ? std::string_view(suggestion->title) : text);
    // Checked after trimming, so text of nothing but white space is judged as an empty title. Any
    // error code other than the one for length becomes `invalidTitle`.
    if (const auto valid = TaskListComposerLogic::validateTitle(title); !valid) {
        return std::unexpected(valid.error().code == "TASK_TITLE_TOO_LONG"
                                   ? WatchTaskCreationError::titleTooLong
                                   : WatchTaskCreationError::invalidTitle);
    }
    domain::Due due = domain::NoDue{};
    // A recognised phrase wins over the Today default, so a phrase for another day typed under
    // Today keeps that day.
    if (suggestion) {
        due = suggestion->due;
    } else if (destination.isToday) {
        due = TaskListComposerLogic::quickDue(ComposerQuickDueDay::today, domain::NoDue{},
                                              environment, timeZones)
                  .value_or(domain::NoDue{});
    }
    return WatchTaskDraft{.userID = destination.userID,
                          .workspaceID = destination.workspaceID,
                          .listID = destination.listID,
                          .taskID = taskID,
                          .title = std::move(title),
                          .originalText = std::string(text),
                          .locale = environment.locale,
                          .timeZone = environment.deviceTimeZone,
                          .due = std::move(due)};
}

}  // namespace quorla::app_logic::WatchTaskCreationLogic
