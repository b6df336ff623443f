// Reads a stored outbox payload into a clean value tree by the shape the format expects at each
// place: only the keys each object of the format may carry are kept, and the recurrence is
// validated and replaced by its canonical coding. Row decoding checks the tree afterwards.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Domain/Core/JsonValue.h"
#include "LocalDBModel/Outbox/TaskOutboxDelivery.h"

namespace quorla::local_db {

// One JSON value as the reader sees it: every number a double, objects without key order.
using OutboxJSONValue = domain::JsonValue;

// What the reader expects at a place of a payload document.
enum class OutboxJSONShape {
    payload,
    command,
    listPayload,
    listCommand,
    taskOrders,
    taskOrder,
    comment,
    due,
    instant,
    recurrence,
    reminders,
    reminder,
    subtasks,
    subtask,
    value,
};

// A key an object shape keeps, with the shape its value is read with.
struct OutboxFieldShape {
    std::string_view key;
    OutboxJSONShape shape = OutboxJSONShape::value;
};

// The cleaned task mutation object and its delivery.
struct TaskOutboxPayload {
    OutboxJSONValue value;
    TaskOutboxDelivery delivery;

    bool operator==(const TaskOutboxPayload&) const = default;
};

// The cleaned list mutation object.
struct ListOutboxPayload {
    OutboxJSONValue value;

    bool operator==(const ListOutboxPayload&) const = default;
};

// The fields a task command of `kind` carries besides "kind", in order; none for "DELETE_TASK" and
// for an unknown kind.
[[nodiscard]] std::span<const std::string_view> taskCommandFields(std::string_view kind);

// Reads `json` as `shape` expects it. Arrays of task orders, reminders and subtasks must be arrays
// (null fails); a recurrence is null, or an object that must hold "due" (else a data-corrupted
// error ending in "Unexpected Task Outbox fields") whose rule and relative due are validated (a
// refusal is thrown as its domain::DomainError) and replaced by their canonical coding; `value` is
// any value; every other shape must be an object, read with decodeOutboxObject over its kept
// fields (commands and dues choose them by their "kind" string, which must be present). Throws the
// JSON library's errors for anything else.
[[nodiscard]] OutboxJSONValue decodeOutboxJSONValue(const nlohmann::json& json,
                                                    OutboxJSONShape shape);

// An object of the kept `fields` only: each one present (null included) is read with its shape,
// one that is absent is skipped, every other key is dropped. Throws when `json` is no object.
[[nodiscard]] OutboxJSONValue decodeOutboxObject(const nlohmann::json& json,
                                                 std::span<const OutboxFieldShape> fields);

// A task payload document: a JSON object whose "mutation" reads as `payload` and whose required
// "delivery" reads as a TaskOutboxDelivery. Fails as a whole, with the reader's errors.
[[nodiscard]] TaskOutboxPayload readTaskOutboxPayload(std::string_view text);

// A list payload document: the whole document read as `listPayload`. Fails as a whole.
[[nodiscard]] ListOutboxPayload readListOutboxPayload(std::string_view text);

}  // namespace quorla::local_db
