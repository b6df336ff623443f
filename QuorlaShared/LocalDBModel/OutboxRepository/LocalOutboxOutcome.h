// What an outbox operation that reads rows answers: its value, and the rows it had to leave alone
// because they do not decode.
#pragma once

#include <expected>
#include <string>
#include <vector>

#include "LocalDBModel/Repository/LocalOutboxError.h"
#include "LocalDBModel/Rows/LocalUnreadableRow.h"

namespace quorla::local_db {

// `corruptRows` names, in row order, each stored row that did not decode (its sequence, none when
// the row has no usable one). Such a row is never changed or removed and holds nothing back: the
// operation goes on with the other rows.
template <class Value>
struct LocalOutboxOutcome {
    Value value;
    std::vector<LocalOutboxCorruptError> corruptRows;

    bool operator==(const LocalOutboxOutcome&) const = default;
};

// An operation without a value of its own.
template <>
struct LocalOutboxOutcome<void> {
    std::vector<LocalOutboxCorruptError> corruptRows;

    bool operator==(const LocalOutboxOutcome&) const = default;
};

// A row of `table` ("outbox" or "list_outbox") that did not decode, as a report names it: by its
// sequence, or as a row without one.
[[nodiscard]] inline LocalUnreadableRow unreadableOutboxRow(std::string table,
                                                            const LocalOutboxCorruptError& row) {
    return {.table = std::move(table),
            .key = row.sequence ? "sequence " + std::to_string(*row.sequence)
                                : std::string("sequence ?"),
            .reason = "does not decode as an outbox entry"};
}

// An outbox operation's answer: its value, or why nothing was written.
template <class Value>
using LocalOutboxResult = std::expected<Value, LocalOutboxError>;

}  // namespace quorla::local_db
