// How test failures show routes and navigation states: a route as its URL.
#pragma once

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "AppLogic/Navigation/AppNavigationState.h"
#include "AppLogic/Navigation/RouteLogic.h"

namespace quorla::app_logic {

// Accepts a type that a Route can be constructed from, so a single route case shows the same URL
// as the Route built from it. A Route argument matches this template too, but overload resolution
// prefers the plain function below.
template <class Case>
requires std::is_constructible_v<Route, const Case&>
void PrintTo(const Case& route, std::ostream* out) {
    *out << RouteLogic::url(route);
}

inline void PrintTo(const Route& route, std::ostream* out) {
    *out << RouteLogic::url(route);
}

// An absent taskDetail or invitationToken prints as none. An empty path prints as [ ], since each
// route brings its own leading space.
inline void PrintTo(const AppNavigationState& state, std::ostream* out) {
    const auto printRoutes = [out](const std::vector<Route>& routes) {
        *out << "[";
        for (const Route& route : routes) {
            *out << " " << RouteLogic::url(route);
        }
        *out << " ]";
    };
    *out << "{taskList " << RouteLogic::url(state.taskList) << ", path ";
    printRoutes(state.path);
    *out << ", taskDetail " << (state.taskDetail ? RouteLogic::url(*state.taskDetail) : "none")
         << ", taskDetailPath ";
    printRoutes(state.taskDetailPath);
    *out << ", listsPresented " << state.listsPresented << ", newWorkspacePresented "
         << state.newWorkspacePresented << ", invitationToken "
         << state.invitationToken.value_or("none") << "}";
}

}  // namespace quorla::app_logic
