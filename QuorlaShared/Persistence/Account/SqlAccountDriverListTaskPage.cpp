// The keyset read of a list's tasks in its two orders, each a run of index ranges
// (`tasks_by_place`, `tasks_by_open_place`) read until the page's rows are in.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Persistence/Access/SqlArguments.h"
#include "Persistence/Account/SqlAccountDriver.h"
#include "Persistence/Account/UnitOrderedText.h"
#include "Persistence/Rows/ProjectionRowDecoders.h"
#include "Persistence/Rows/RowDecoding.h"

namespace quorla::persistence {
namespace {

using local_db::ListTaskKey;
using local_db::SQLiteValue;

// Reads a page of a list's tasks by resuming after the last key seen rather than by skipping an
// offset. The request's key, if any, is turned into index ranges in reading order, and these run
// one statement at a time until the limit is reached. The place order and the open order are
// filled by the same routine and inside one pool read, but each has its own resume key, count and
// rows. The last key of a run is where its next page starts.
const std::string kUnitOrderKey = unitOrdered("order_key");
const std::string kUnitId = unitOrdered("id");
const std::string kUnitPlaceOrder = kUnitOrderKey + ", " + kUnitId;
const std::string kUnitPinOrder =
    "pinned_at_seconds DESC, pinned_at_nanoseconds DESC, " + kUnitPlaceOrder;
constexpr char kPageUnpinned[] = "pinned_at_seconds IS NULL AND pinned_at_nanoseconds IS NULL";

// One index range: its condition, the values it binds and the order that reads it.
struct PageRange {
    // Empty for a range without a bound; otherwise its placeholders stand in the order of the
    // arguments below.
    std::string condition;
    std::vector<SQLiteValue> arguments;
    std::string order;
};

// The ranges after `key` among rows that share `prefix` (and its values): the key's own order
// key with a later id, then the later order keys.
std::vector<PageRange> rangesAfterPlace(const std::string& prefix,
                                        const std::vector<SQLiteValue>& prefixArguments,
                                        const ListTaskKey& key) {
    // The joining AND belongs to the prefix, so an empty prefix leaves the condition able to stand
    // alone.
    const std::string lead = prefix.empty() ? "" : prefix + " AND ";
    // Within one order key the id alone decides the order. After order key "b" and id "7", this
    // range gives the tasks at "b" with ids above "7", and the next one starts at the first order
    // key above "b".
    PageRange sameKey{lead + kUnitOrderKey + " = " + unitOrdered("?") + " AND " + kUnitId + " > " +
                          unitOrdered("?"),
                      prefixArguments, kUnitId};
    sameKey.arguments.push_back(boundText(key.orderKey.value));
    sameKey.arguments.push_back(boundText(key.id.value));
    PageRange laterKeys{lead + kUnitOrderKey + " > " + unitOrdered("?"), prefixArguments,
                        kUnitPlaceOrder};
    laterKeys.arguments.push_back(boundText(key.orderKey.value));
    // The order of the two is the page's order: swapped, tasks at later keys would come before the
    // rest of the current key.
    return {std::move(sameKey), std::move(laterKeys)};
}

std::vector<PageRange> placeRanges(const std::optional<ListTaskKey>& after) {
    if (!after) {
        return {{"", {}, kUnitPlaceOrder}};
    }
    return rangesAfterPlace("", {}, *after);
}

// The ranges that follow a key in the open order, pinned tasks first with the latest pin leading.
// After a task pinned at 100 s and 5 ns come the later places with that same pin, then pins in
// second 100 below 5 ns, then pins before second 100, and last the unpinned tasks.
std::vector<PageRange> openRanges(const std::optional<ListTaskKey>& after) {
    if (!after) {
        return {{"pinned_at_seconds IS NOT NULL", {}, kUnitPinOrder},
                {kPageUnpinned, {}, kUnitPlaceOrder}};
    }
    // A key without a pin lies in the unpinned tail, so the pinned tasks are already behind it.
    if (!after->pinnedAt) {
        return rangesAfterPlace(kPageUnpinned, {}, *after);
    }
    const SQLiteValue seconds = boundInteger(after->pinnedAt->seconds);
    const SQLiteValue nanoseconds = boundInteger(after->pinnedAt->nanoseconds);
    std::vector<PageRange> ranges = rangesAfterPlace(
        "pinned_at_seconds = ? AND pinned_at_nanoseconds = ?", {seconds, nanoseconds}, *after);
    ranges.push_back({"pinned_at_seconds = ? AND pinned_at_nanoseconds < ?",
                      {seconds, nanoseconds},
                      "pinned_at_nanoseconds DESC, " + kUnitPlaceOrder});
    ranges.push_back({"pinned_at_seconds < ?", {seconds}, kUnitPinOrder});
    ranges.push_back({kPageUnpinned, {}, kUnitPlaceOrder});
    return ranges;
}

// The keys a row holds; none when its key columns are not texts.
std::optional<ListTaskKey> pageRowKey(const SqlRow& row) {
    auto orderKey = row.value("order_key").text();
    auto id = row.value("id").text();
    if (!orderKey || !id) {
        return std::nullopt;
    }
    ListTaskKey key{.orderKey = {std::move(*orderKey)}, .id = {std::move(*id)}, .pinnedAt = {}};
    const auto* seconds = std::get_if<std::int64_t>(&row.value("pinned_at_seconds").value);
    const auto* nanoseconds = std::get_if<std::int64_t>(&row.value("pinned_at_nanoseconds").value);
    if (seconds != nullptr && nanoseconds != nullptr) {
        // Both halves are needed. A NULL column holds no integer, so an unpinned row keeps an
        // empty pin and its key resumes in the unpinned tail.
        key.pinnedAt = domain::Instant{.seconds = *seconds, .nanoseconds = *nanoseconds};
    }
    return key;
}

}  // namespace

local_db::ListTaskPageRows SqlAccountDriver::readListTaskPage(
    const domain::WorkspaceId& workspaceId, const std::string& listId,
    const local_db::ListTaskPageRequest& request) {
    std::string base = "SELECT * FROM tasks WHERE workspace_id = ? AND list_id = ?";
    std::vector<SQLiteValue> baseArguments{boundText(workspaceId.value), boundText(listId)};
    if (request.assignee) {
        // EXISTS keeps one row per task, where a join could repeat a task and upset the count
        // against the limit.
        base +=
            " AND EXISTS (SELECT 1 FROM task_assignees WHERE task_assignees.workspace_id = "
            "tasks.workspace_id AND task_assignees.task_id = tasks.id AND task_assignees.user_id "
            "= ?)";
        baseArguments.push_back(boundText(request.assignee->value));
    }
    const auto readRun = [&](SqlConnection& reader, const std::string& filter,
                             const std::vector<PageRange>& ranges, local_db::ListTaskRows& run) {
        for (const PageRange& range : ranges) {
            // The limit is shared by the ranges of a run: with a limit of 50 and 3 rows from the
            // first range, the second asks for 47. Stopping at zero or below also matters because
            // SQLite takes a negative LIMIT as no limit.
            const std::int64_t remaining = request.limit - run.yielded;
            if (remaining <= 0) {
                return;
            }
            std::string sql = base + filter;
            if (!range.condition.empty()) {
                sql += " AND " + range.condition;
            }
            sql += " ORDER BY " + range.order + " LIMIT ?";
            // Values are bound in the order the text names them: workspace, list and assignee,
            // then the range's own, then the limit.
            std::vector<SQLiteValue> arguments = baseArguments;
            arguments.insert(arguments.end(), range.arguments.begin(), range.arguments.end());
            arguments.push_back(boundInteger(remaining));
            reader.forEachRow(sql, arguments, [&](SqlRow&& row) {
                // Counted before decoding, so a row that does not read still uses up its part of
                // the limit, and the count tells how many rows the statements gave rather than how
                // many records came out.
                ++run.yielded;
                // The key is taken from undecodable rows too, so the next page resumes beyond
                // them. A row without a readable key leaves the previous one in place.
                if (auto key = pageRowKey(row)) {
                    run.last = std::move(key);
                }
                if (auto record = readableRow(row, kTasksTable, *unreadable_, decodeTaskRow)) {
                    run.rows.push_back(std::move(*record));
                }
            });
        }
    };
    return pool_->read([&](SqlConnection& reader) {
        local_db::ListTaskPageRows rows;
        if (request.readsPlaces) {
            readRun(reader, "", placeRanges(request.placesAfter), rows.places);
        }
        // The open run is read in any case, while the place run stays empty unless the request
        // asks for it.
        readRun(reader, " AND status = 'OPEN'", openRanges(request.openAfter), rows.open);
        return rows;
    });
}

}  // namespace quorla::persistence
