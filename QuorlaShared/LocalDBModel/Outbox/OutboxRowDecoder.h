// Turns a pending outbox row, as the storage driver read it, into a typed outbox entry, or reports
// it corrupt. The one repair: a task command without "readingLanguageHint" reads with "NONE".
#pragma once

#include <cstdint>
#include <expected>
#include <optional>

#include "LocalDBModel/Outbox/LocalOutboxRows.h"
#include "LocalDBModel/Outbox/TaskOutboxDelivery.h"
#include "LocalDBModel/Repository/LocalOutboxError.h"
#include "SyncContract/List/ListMutation.h"
#include "SyncContract/Outbox/OutboxEntry.h"
#include "SyncContract/Task/TaskMutation.h"

namespace quorla::local_db {

// A decoded task row: the entry (its state from the row's state column), the row's sequence and
// who delivers it.
struct DecodedTaskOutboxRow {
    sync::PendingOutboxEntry<sync::TaskMutation> entry;
    std::int64_t sequence = 0;
    TaskOutboxDelivery delivery;

    bool operator==(const DecodedTaskOutboxRow&) const = default;
};

// A decoded list row; list rows carry no delivery.
struct DecodedListOutboxRow {
    sync::PendingOutboxEntry<sync::ListMutation> entry;
    std::int64_t sequence = 0;

    bool operator==(const DecodedListOutboxRow&) const = default;
};

namespace OutboxRowDecoder {

// The row's sequence: an `integer` or `real` column value that is finite, whole and within 1 to
// 2^53 - 1; none for anything else (a text of digits included).
[[nodiscard]] std::optional<std::int64_t> outboxRowSequence(const SQLiteValue& sequence);

// Accepts a task row only when its columns hold text where text belongs, its state is "QUEUED" or
// "IN_FLIGHT" and agrees with the delivery, the payload reads, names the row's identifiers (byte
// for byte) and kind, and the command passes the checks of its kind (lengths in scalars). Every
// refusal is the corrupt error carrying the row's sequence, none when the row has no usable one.
// Pure; never throws.
[[nodiscard]] std::expected<DecodedTaskOutboxRow, LocalOutboxCorruptError>
decodePendingTaskOutboxRow(const LocalTaskOutboxRow& row);

// The same for a list row, whose state column alone gives the entry's state; a kind outside the
// five list kinds is corrupt.
[[nodiscard]] std::expected<DecodedListOutboxRow, LocalOutboxCorruptError>
decodePendingListOutboxRow(const LocalListOutboxRow& row);

}  // namespace OutboxRowDecoder
}  // namespace quorla::local_db
