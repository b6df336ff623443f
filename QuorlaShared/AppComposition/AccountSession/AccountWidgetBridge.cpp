/*
 * Hands out a bridge that does nothing and ignores the drivers and callbacks it is given, so that
 * closing an account can call `close()` without testing for null.
 */
#include "AppComposition/AccountSession/AccountWidgetBridge.h"

namespace quorla::app_composition {
namespace {

class InactiveWidgetBridge final : public AccountWidgetBridge {
public:
    void close() override {}
};

}  // namespace

std::shared_ptr<AccountWidgetBridge> makeInactiveWidgetBridge(
    std::shared_ptr<persistence::SqlAccountDriver> /*driver*/,
    std::shared_ptr<persistence::UserConfigDatabaseDriver> /*userConfigDriver*/,
    std::function<QCoro::Task<void>()> /*requestPush*/,
    std::function<QCoro::Task<void>()> /*rejected*/) {
    return std::make_shared<InactiveWidgetBridge>();
}

}  // namespace quorla::app_composition
