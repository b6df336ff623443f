// The widget's way into an open account's database, as the per-account composition holds it.
#pragma once

#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

namespace quorla::persistence {
class SqlAccountDriver;
class UserConfigDatabaseDriver;
}  // namespace quorla::persistence

namespace quorla::app_composition {

// Observes from its creation until `close()`. Main thread only.
class AccountWidgetBridge {
public:
    virtual ~AccountWidgetBridge() = default;

    virtual void close() = 0;
};

// Builds an account's bridge over its drivers; `requestPush` asks the workers to push what the
// widget queued, `rejected` reports a widget mutation the server refused for good.
using AccountWidgetBridgeFactory = std::function<std::shared_ptr<AccountWidgetBridge>(
    std::shared_ptr<persistence::SqlAccountDriver> driver,
    std::shared_ptr<persistence::UserConfigDatabaseDriver> userConfigDriver,
    std::function<QCoro::Task<void>()> requestPush, std::function<QCoro::Task<void>()> rejected)>;

// A bridge that observes nothing, for a build without a widget.
[[nodiscard]] std::shared_ptr<AccountWidgetBridge> makeInactiveWidgetBridge(
    std::shared_ptr<persistence::SqlAccountDriver> driver,
    std::shared_ptr<persistence::UserConfigDatabaseDriver> userConfigDriver,
    std::function<QCoro::Task<void>()> requestPush, std::function<QCoro::Task<void>()> rejected);

}  // namespace quorla::app_composition
