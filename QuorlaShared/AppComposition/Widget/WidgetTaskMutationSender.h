// Pushes one task mutation that a process other than the application holds under a widget lease,
// and settles the server's answer in the shared account database.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

#include "AppLogic/Push/MutationPushClients.h"
#include "LocalDBModel/Outbox/WidgetTaskMutationLease.h"
#include "Persistence/AccountDatabase/AccountDatabaseSession.h"
#include "Runtime/Clock.h"
#include "SyncContract/Outbox/OutboxLogic.h"

namespace quorla::app_composition {

// A value; copies share the client and the clock. Every step that touches the database opens a
// session of its own and closes it before the next await, so nothing stays open between steps.
struct WidgetTaskMutationSender {
    // Opens the shared account database of the widget's user, a new session per call; runs on a
    // worker thread and may throw.
    std::function<persistence::AccountDatabaseSession()> openSession;
    // The wall clock in whole milliseconds since 1970; read on the main thread.
    std::function<double()> nowMilliseconds;
    std::shared_ptr<app_logic::TaskMutationPushClient> client;
    // A clock that never steps (runtime::MonotonicClock): the deadline's clock.
    std::shared_ptr<runtime::Clock> monotonicClock;
    // Closes a session; runs on a worker thread.
    std::function<void(persistence::AccountDatabaseSession&)> closeSession =
        [](persistence::AccountDatabaseSession& session) { session.close(); };

    // Pushes `entry`, in flight under `lease`, unless the lease has expired on the wall clock or
    // `deadlineMilliseconds` has come on the monotonic clock; the push is abandoned at the
    // deadline and a late answer is dropped. True when the answer (exactly one result, for this
    // operation and fitting its command) was settled in the database: acknowledged entries leave
    // the outbox, rejected ones leave it with their rejection recorded. Otherwise the entry is
    // given back to the queue for the application's push worker and the answer is false, also
    // when giving back failed (the entry then waits for its lease to expire). Never throws.
    [[nodiscard]] QCoro::Task<bool> send(sync::InFlightTaskOutboxEntry entry,
                                         local_db::WidgetTaskMutationLease lease,
                                         double deadlineMilliseconds) const;
};

}  // namespace quorla::app_composition
