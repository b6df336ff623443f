// Tasks created on a companion watch: which list of its last snapshot receives the task, the
// validated draft made from the entered text, and the requests still waiting for their receipt
// shown as rows of the watch's sources. Pure: the snapshot, the clock and the zone come in.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AppLogic/TaskList/TaskListDueEnvironment.h"
#include "AppLogic/Watch/WatchTaskMutation.h"
#include "AppLogic/Watch/WatchTaskSnapshot.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"

namespace quorla::app_logic {

struct WatchTaskDestination {
    std::string userID{};
    std::string workspaceID{};
    std::string workspaceName{};
    std::string listID{};
    std::string listName{};
    // Created from the workspace's Today source.
    bool isToday = false;

    bool operator==(const WatchTaskDestination&) const = default;
};

// `notSynced`: no snapshot, no user in it, no selection, or the selected workspace is not in it.
// `requiresPhoneUpdate`: the application does not declare that it accepts task creation.
// `noWritableList`: no list of the workspace can receive the task. `invalidTitle`: an empty
// title. `titleTooLong`: more than the title limit.
enum class WatchTaskCreationError {
    notSynced,
    requiresPhoneUpdate,
    noWritableList,
    invalidTitle,
    titleTooLong
};

}  // namespace quorla::app_logic

namespace quorla::app_logic::WatchTaskCreationLogic {

// The checks in order: a snapshot; its `supportsTaskCreation` true (before any check of the user
// or the selection); a user and a selection; the selected workspace (first of its id). A named
// list must be one of its list sources; the Today source writes into `todayListID` when that is
// one of them, else into the first. A chosen source without name is no writable list.
[[nodiscard]] std::expected<WatchTaskDestination, WatchTaskCreationError> destination(
    const std::optional<WatchTaskSnapshot>& snapshot,
    const std::optional<WatchTaskSelection>& selection);

// The text without its recognised due phrase, trimmed of the composer's white space and
// validated; the phrase's due, else on a Today destination today's quick due (none when that
// fails), else none. The original text is kept exactly as given.
[[nodiscard]] std::expected<WatchTaskDraft, WatchTaskCreationError> prepare(
    std::string_view text, const std::string& taskID, const WatchTaskDestination& destination,
    const TaskListDueEnvironment& environment,
    const domain::TimeZoneDatabase& timeZones = domain::systemTimeZoneDatabase());

// The requests still pending under `snapshot`, in their order: those of its user without a
// receipt, whatever a receipt's result; none when the snapshot has no user.
[[nodiscard]] std::vector<WatchTaskMutation> reconcile(
    const std::vector<WatchTaskMutation>& pending, const WatchTaskSnapshot& snapshot);

// The source's visible rows with the pending `create` requests of its workspace (for a list
// source, of its list) merged in, newest first, when their list is still a source and their task
// is not shown yet. A list source shows its pinned rows, then the requests, then the rest. The
// Today source takes the requests due before the end of the local day and sorts them with the
// rows after the pinned ones by due, rows without due last; without such a request its rows stay
// as they are.
[[nodiscard]] std::vector<WatchTaskRow> visibleTasks(
    const WatchTaskSource& source, std::string_view workspaceID, const WatchTaskSnapshot& snapshot,
    const std::vector<WatchTaskMutation>& pending, double nowMilliseconds,
    std::string_view deviceTimeZone,
    const domain::TimeZoneDatabase& timeZones = domain::systemTimeZoneDatabase());

}  // namespace quorla::app_logic::WatchTaskCreationLogic
