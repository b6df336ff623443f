// What the application tells a companion watch it may show and act on: the user's workspaces,
// each with a Today source and one source per list, plus acknowledgements of the watch's
// completions and receipts of its task-creation requests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "AppLogic/Watch/WatchTaskCompletion.h"
#include "AppLogic/Watch/WatchTaskMutationReceipt.h"
#include "Domain/Time/Due.h"
#include "Domain/Time/SystemTimeZoneDatabase.h"
#include "Domain/Time/TimeZoneDatabase.h"
#include "RPCContract/Common/Uuid.h"

namespace quorla::local_db {
struct WidgetDatabaseSnapshot;
}  // namespace quorla::local_db

namespace quorla::app_logic {

// A snapshot that does not fit the transfer budget even without rows.
class WatchTaskSnapshotError final : public std::exception {
public:
    enum class Case { sourceMetadataTooLarge };

    explicit WatchTaskSnapshotError(Case errorCase) : case_(errorCase) {}

    [[nodiscard]] static WatchTaskSnapshotError sourceMetadataTooLarge() {
        return WatchTaskSnapshotError(Case::sourceMetadataTooLarge);
    }

    [[nodiscard]] Case errorCase() const noexcept { return case_; }
    [[nodiscard]] const char* what() const noexcept override { return "sourceMetadataTooLarge"; }

    bool operator==(const WatchTaskSnapshotError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

struct WatchTaskRow {
    // Only on rows of the Today source.
    struct Today {
        // From when the task belongs to Today: its due, or a recurring task's appearance.
        double inclusionMilliseconds = 0;
        // Index in the Today order the rows were built from; rows show sorted by it.
        std::int64_t position = 0;

        bool operator==(const Today&) const = default;
    };

    std::string id{};
    std::string title{};
    // True for a pinned task; the builder never writes false.
    std::optional<bool> isPinned{};
    std::optional<domain::ScheduledDue> scheduledDue{};
    std::optional<Today> today{};

    [[nodiscard]] domain::Due due() const;

    bool operator==(const WatchTaskRow&) const = default;
};

struct WatchTaskSource {
    // Both absent for the Today source.
    std::optional<std::string> listID{};
    std::optional<std::string> name{};
    std::vector<WatchTaskRow> tasks{};

    // The list id, or "" for the Today source.
    [[nodiscard]] std::string id() const;

    // The rows to show now. A list source, or a Today source none of whose rows carries `today`,
    // shows its rows as they are; otherwise the rows included strictly before the end of the
    // local day, by position (none when the day's end cannot be computed). So the watch reveals
    // the upcoming rows itself as days pass.
    [[nodiscard]] std::vector<WatchTaskRow> visibleTasks(
        double nowMilliseconds, std::string_view deviceTimeZone,
        const domain::TimeZoneDatabase& timeZones = domain::systemTimeZoneDatabase()) const;

    bool operator==(const WatchTaskSource&) const = default;
};

struct WatchTaskWorkspace {
    std::string id{};
    std::string name{};
    // The list that receives tasks created while the Today source is selected.
    std::optional<std::string> todayListID{};
    // The Today source first, then one per list in list order.
    std::vector<WatchTaskSource> sources{};

    bool operator==(const WatchTaskWorkspace&) const = default;
};

// What the watch shows: a workspace and one of its lists, or its Today source when no list.
struct WatchTaskSelection {
    std::string workspaceID{};
    std::optional<std::string> listID{};

    bool operator==(const WatchTaskSelection&) const = default;
};

struct WatchTaskSnapshot {
    static constexpr std::int64_t currentVersion = 3;
    // The key of an encoded snapshot in the message to the watch.
    static constexpr std::string_view contextKey = "watchTaskSnapshot";
    static constexpr std::size_t taskLimitPerSource = 50;
    // Most bytes of an encoded snapshot, inclusive.
    static constexpr std::size_t transferByteLimit = 49152;

    std::int64_t version = currentVersion;
    // Absent when there was no database.
    std::optional<std::string> userID{};
    std::optional<std::string> personalWorkspaceID{};
    // Absent rather than empty.
    std::optional<std::vector<rpc_contract::Uuid>> acknowledgedCompletionIDs{};
    // Absent rather than empty.
    std::optional<std::vector<WatchTaskMutationReceipt>> mutationReceipts{};
    std::optional<bool> supportsTaskCreation{};
    std::vector<WatchTaskWorkspace> workspaces{};

    // The snapshot of a database read; never fails. Without a read only the version, the receipts
    // and `supportsTaskCreation` are set. Per workspace, in the read's order: its open tasks in
    // its lists in list display order give a Today source (the tasks due before the end of the
    // local day, then the earliest upcoming ones, at most 50) and one source per list in stored
    // order with its first 50. `todayListIDs` maps a workspace id to its `todayListID`.
    [[nodiscard]] static WatchTaskSnapshot build(
        const std::optional<local_db::WidgetDatabaseSnapshot>& database, double nowMilliseconds,
        std::string_view deviceTimeZone,
        const std::vector<rpc_contract::Uuid>& acknowledgedCompletionIDs,
        const std::map<std::string, std::string>& todayListIDs,
        const std::vector<WatchTaskMutationReceipt>& mutationReceipts,
        std::optional<bool> supportsTaskCreation,
        const domain::TimeZoneDatabase& timeZones = domain::systemTimeZoneDatabase());

    // The sorted-key encoding within `transferByteLimit`: while it is larger, every source is cut
    // to 25, 12, 6, 3, 1 and then 0 rows and encoded again. `sourceMetadataTooLarge` when even
    // the encoding without rows is too large; the writer's WatchMessageEncodingError is thrown
    // as is. The snapshot is not changed.
    [[nodiscard]] std::expected<std::string, WatchTaskSnapshotError> encodedForTransfer() const;

    // What to show of the watch's last selection: the workspace and list it showed while the
    // workspace has such a source (no list: a Today source), else the personal workspace's Today,
    // else the first workspace's; none without workspaces.
    [[nodiscard]] std::optional<WatchTaskSelection> restoreSelection(
        const std::optional<std::string>& workspaceID,
        const std::optional<std::string>& listID) const;

    // The completions still pending under this snapshot: none without a user; otherwise those of
    // its user that are not acknowledged and whose task has a row in some source of its workspace.
    [[nodiscard]] std::unordered_set<WatchTaskCompletion> reconcilePendingCompletions(
        const std::unordered_set<WatchTaskCompletion>& pending) const;

    bool operator==(const WatchTaskSnapshot&) const = default;
};

}  // namespace quorla::app_logic

template <>
struct std::hash<quorla::app_logic::WatchTaskSnapshotError> {
    std::size_t operator()(const quorla::app_logic::WatchTaskSnapshotError& error) const noexcept {
        return static_cast<std::size_t>(error.errorCase());
    }
};
