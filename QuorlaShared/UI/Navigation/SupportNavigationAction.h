// What opens the in-app support request from a screen, when the host offers one.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "AppLogic/Navigation/Route.h"

namespace quorla::ui {

// `Env.supportNavigation` (none unless a host sets one). Copies share one action; two actions are
// equal when they are copies of the same one, so the environment notifies only when a host sets a
// new action. A default-made action performs nothing.
class SupportNavigationAction {
    Q_GADGET

public:
    using Perform = std::function<void(app_logic::RouteSupportSource)>;

    SupportNavigationAction() = default;
    explicit SupportNavigationAction(Perform perform);

    // Opens the support request for `source`; main thread only.
    void perform(app_logic::RouteSupportSource source) const;

    bool operator==(const SupportNavigationAction& other) const {
        return perform_ == other.perform_;
    }

private:
    std::shared_ptr<const Perform> perform_;
};

}  // namespace quorla::ui
