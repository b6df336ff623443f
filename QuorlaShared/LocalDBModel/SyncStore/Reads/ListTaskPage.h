// Keyset reads of one list's tasks in the two orders its display order is made of. The places:
// every task by order key, then id. The open tasks: pinned ones first, the newest pin first, then
// by order key and id. Texts compare as UTF-16 code units, as the app's sorts compare them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Domain/Core/Identifiers.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Task/Task.h"
#include "Domain/Time/Instant.h"
#include "LocalDBModel/Rows/TaskProjectionRecord.h"

namespace quorla::local_db {

// A task's keys in both orders; the places order ignores the pin.
struct ListTaskKey {
    domain::OrderKey orderKey;
    domain::TaskId id;
    std::optional<domain::Instant> pinnedAt;

    bool operator==(const ListTaskKey&) const = default;
};

[[nodiscard]] ListTaskKey listTaskKey(const domain::Task& task);
// The keys of a stored row; a pin whose pair is incomplete counts as none.
[[nodiscard]] ListTaskKey listTaskKey(const TaskProjectionRecord& row);

// Whether `a` comes before `b` among the places, and among the open tasks.
[[nodiscard]] bool placePrecedes(const ListTaskKey& a, const ListTaskKey& b);
[[nodiscard]] bool openTaskPrecedes(const ListTaskKey& a, const ListTaskKey& b);

struct ListTaskPageRequest {
    // The keys each order goes on after; none from its start.
    std::optional<ListTaskKey> placesAfter;
    std::optional<ListTaskKey> openAfter;
    // Without places only the open tasks are read.
    bool readsPlaces = true;
    // Only the tasks assigned to this user, in both orders.
    std::optional<domain::UserId> assignee;
    // The most rows read of each order.
    std::int64_t limit = 1;

    bool operator==(const ListTaskPageRequest&) const = default;
};

// One order's rows as a driver read them: those that read, how many the read yielded (read or
// not) and the keys of the last one yielded.
struct ListTaskRows {
    std::vector<TaskProjectionRecord> rows;
    std::int64_t yielded = 0;
    std::optional<ListTaskKey> last;
};

// The rows a driver read for a request: up to `limit` of each order after its key.
struct ListTaskPageRows {
    ListTaskRows places;
    ListTaskRows open;
};

// One order's share of a page: its tasks (rows that do not read left out), the keys of the last
// row read, read or not (none when no row was), and whether the order ended there: fewer rows
// than the limit were read.
struct ListTaskRun {
    std::vector<domain::Task> tasks;
    std::optional<ListTaskKey> last;
    bool ended = true;

    bool operator==(const ListTaskRun&) const = default;
};

struct ListTaskPage {
    ListTaskRun places;
    ListTaskRun open;

    bool operator==(const ListTaskPage&) const = default;
};

// Where one visible task stands in a list's order: just after the visible task `after` names, or
// first without one.
struct VisibleTaskPlace {
    std::optional<std::string> after;

    bool operator==(const VisibleTaskPlace&) const = default;
};

// What a driver read of a list's visible tasks for some of them: every visible task's id in the
// full read's order, and the rows asked for that are visible (those that do not read left out).
// With `keepsOrder` none of those asked for is visible, and the order went unread: it is the
// order before without them. With `place` the order went unread too: one open task was asked for,
// its row read, and it stands there, the others in the order before without it.
struct VisibleListTaskRows {
    std::vector<std::string> order;
    std::vector<TaskProjectionRecord> rows;
    bool keepsOrder = false;
    std::optional<VisibleTaskPlace> place;
};

}  // namespace quorla::local_db
