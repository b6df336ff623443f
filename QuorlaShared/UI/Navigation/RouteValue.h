// A route as QML holds it: the navigator's paths and its task detail are lists and values of this
// gadget, which screens hand back unchanged.
#pragma once

#include <utility>

#include <QObject>

#include "AppLogic/Navigation/Route.h"

namespace quorla::ui {

// Carries one route; equal when the routes are equal.
class RouteValue {
    Q_GADGET

public:
    RouteValue() = default;
    explicit RouteValue(app_logic::Route route) : route_(std::move(route)) {}

    [[nodiscard]] const app_logic::Route& route() const { return route_; }

    bool operator==(const RouteValue&) const = default;

private:
    app_logic::Route route_{};
};

}  // namespace quorla::ui
