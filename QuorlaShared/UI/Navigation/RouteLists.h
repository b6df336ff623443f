// Comparisons of route lists for QML, which cannot compare routes itself.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QVariant>

#include "UI/Navigation/RouteValue.h"

namespace quorla::ui {

class RouteLists : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether two values hold equal routes; anything that is no route equals nothing.
    Q_INVOKABLE static bool same(const QVariant& lhs, const QVariant& rhs);
    // A copy of a route read from a property: QML keeps such a value as a reference to the
    // property, which a later change would reach.
    Q_INVOKABLE static QVariant copy(const QVariant& route) { return route; }
    // How many leading routes the lists share.
    Q_INVOKABLE static int commonPrefix(const QList<quorla::ui::RouteValue>& lhs,
                                        const QList<quorla::ui::RouteValue>& rhs);
    // 1 + the index of the first route of `path` equal to `route`; 1 when there is none.
    Q_INVOKABLE static int pushedDepth(const QList<quorla::ui::RouteValue>& path,
                                       const quorla::ui::RouteValue& route);
    // The list without its last route; empty stays empty.
    Q_INVOKABLE static QList<quorla::ui::RouteValue> withoutLast(
        QList<quorla::ui::RouteValue> path);
    // The list with `route` pushed at its end; unchanged when `route` holds no route.
    Q_INVOKABLE static QList<quorla::ui::RouteValue> appended(QList<quorla::ui::RouteValue> path,
                                                              const QVariant& route);
};

}  // namespace quorla::ui
