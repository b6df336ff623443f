/*
 * Pairs Qt parenting, which decides deletion, with explicit CppOwnership, which stops QML from
 * collecting `made`.
 */
#include "Quorla/RootView/OwnedBy.h"

#include <QObject>
#include <QQmlEngine>

namespace quorla::app {

QObject* ownedBy(QObject* made, QObject* owner) {
    made->setParent(owner);
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    return made;
}

}  // namespace quorla::app
