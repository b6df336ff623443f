// The awaitable read of a live local query: its synchronous reader runs on the background
// executor, never on the caller's thread.
#pragma once

#include <expected>
#include <utility>

#include <QCoro/QCoroTask>

#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"
#include "Runtime/Offload.h"

namespace quorla::app_logic {

// Runs the query once on a worker thread and resumes the caller on the main thread with its value
// or failure; it fails in no other way. The query's closures are copied, so the caller may drop
// the query meanwhile.
template <class Value, class Failure>
QCoro::Task<std::expected<Value, Failure>> read(local_db::ReactiveQuery<Value, Failure> query) {
    // Named, not a temporary inside the co_await: g++ 12 corrupts the captures of such a
    // temporary.
    auto work = [reader = std::move(query.reader)] { return reader(); };
    co_return co_await runtime::offload(std::move(work));
}

}  // namespace quorla::app_logic
