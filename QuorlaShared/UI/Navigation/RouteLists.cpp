/*
 * Compares and rebuilds route lists by value: each function works on its arguments alone, and
 * those that change a list take a copy and return it, leaving the caller's list as it was.
 */
#include "UI/Navigation/RouteLists.h"

#include <algorithm>

namespace quorla::ui {

bool RouteLists::same(const QVariant& lhs, const QVariant& rhs) {
    // On another type value() would give a default route, so without the type checks two unrelated
    // values could compare equal.
    return lhs.metaType() == QMetaType::fromType<RouteValue>() &&
           rhs.metaType() == QMetaType::fromType<RouteValue>() &&
           lhs.value<RouteValue>() == rhs.value<RouteValue>();
}

int RouteLists::commonPrefix(const QList<RouteValue>& lhs, const QList<RouteValue>& rhs) {
    // For [A, B, C] and [A, D] the lists part at index 1, so the result is 1.
    const auto [left, right] = std::ranges::mismatch(lhs, rhs);
    return static_cast<int>(left - lhs.begin());
}

int RouteLists::pushedDepth(const QList<RouteValue>& path, const RouteValue& route) {
    const auto index = path.indexOf(route);
    return index < 0 ? 1 : static_cast<int>(index) + 1;
}

QList<RouteValue> RouteLists::withoutLast(QList<RouteValue> path) {
    if (!path.isEmpty()) {
        path.removeLast();
    }
    return path;
}

QList<RouteValue> RouteLists::appended(QList<RouteValue> path, const QVariant& route) {
    if (route.metaType() == QMetaType::fromType<RouteValue>()) {
        path.append(route.value<RouteValue>());
    }
    return path;
}

}  // namespace quorla::ui
