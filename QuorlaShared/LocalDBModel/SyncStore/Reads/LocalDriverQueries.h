// Builders of the live queries that the sync store serves over its driver.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "LocalDBModel/Repository/LocalRepositoryReadError.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncDriver.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuery.h"

namespace quorla::local_db::LocalDriverQueries {

using Subscriber = std::function<ReactiveQuerySubscription(std::function<void()>)>;

// Registers change callbacks with the driver's `subscribe`, which hears every commit.
[[nodiscard]] inline Subscriber everyChangeOf(std::shared_ptr<LocalInitialSyncDriver> driver) {
    return [driver = std::move(driver)](std::function<void()> onChange) {
        return driver->subscribe(std::move(onChange));
    };
}

// A task-side query: each read runs `body` afresh and answers `queryFailed` for whatever it
// throws, the cause dropped. Building it reads nothing.
template <class Body>
[[nodiscard]] auto taskSideQuery(std::shared_ptr<LocalInitialSyncDriver> driver, Body body) {
    using Query = ReactiveQuery<std::invoke_result_t<const Body&>, LocalRepositoryReadError>;
    return Query{[body = std::move(body)]() -> typename Query::Result {
                     try {
                         return body();
                     } catch (...) {
                         return std::unexpected(LocalRepositoryReadError::queryFailed);
                     }
                 },
                 everyChangeOf(std::move(driver))};
}

}  // namespace quorla::local_db::LocalDriverQueries
