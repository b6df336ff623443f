// Who delivers a queued task mutation: stored in the row's payload beside the mutation, always in
// agreement with the row's state column.
#pragma once

#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "LocalDBModel/Outbox/WidgetTaskMutationLease.h"
#include "SyncContract/Outbox/OutboxEntry.h"

namespace quorla::local_db {

// The application's push worker has taken the entry into a push.
struct AppDelivery {
    bool operator==(const AppDelivery&) const = default;
};

// The entry waits in the queue.
struct QueuedDelivery {
    bool operator==(const QueuedDelivery&) const = default;
};

// The widget extension pushes the entry itself under the lease.
struct WidgetDelivery {
    WidgetTaskMutationLease lease;

    bool operator==(const WidgetDelivery&) const = default;
};

// One of three cases in the order app, queued, widget; two widget deliveries are equal when their
// leases are.
struct TaskOutboxDelivery {
    using App = AppDelivery;
    using Queued = QueuedDelivery;
    using Widget = WidgetDelivery;

    std::variant<App, Queued, Widget> value;

    // `queued` for a queued delivery, `inFlight` for the other two.
    [[nodiscard]] sync::OutboxStatus state() const;

    bool operator==(const TaskOutboxDelivery&) const = default;
};

// The delivery object: {"kind": "QUEUED"}, {"kind": "APP"}, or {"kind": "WIDGET", "ownerToken",
// "expiresAtMilliseconds"}. Writing a widget delivery whose lease is not valid, and reading any
// other kind (exact text) or a widget lease that is not valid, fail with a data-corrupted error
// ending in "Invalid Task Outbox delivery". Reading ignores keys the kind does not use; a widget
// delivery requires a string owner and a number expiry.
void to_json(nlohmann::ordered_json& json, const TaskOutboxDelivery& delivery);
void from_json(const nlohmann::json& json, TaskOutboxDelivery& delivery);

}  // namespace quorla::local_db
