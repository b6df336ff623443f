/*
 * Finds an attached type by its metatype name and asks the QML engine for the item's object of it,
 * which avoids including private Qt headers.
 */
#include "UI/QtQuickAttached.h"

#include <QtQml/qqml.h>
#include <QMetaType>

namespace quorla::ui {

QObject* qtQuickAttachedObject(QObject* item, const char* typeName) {
    const QMetaObject* attachedType = QMetaType::fromName(typeName).metaObject();
    if (attachedType == nullptr) {
        return nullptr;
    }
    return qmlAttachedPropertiesObject(item, qmlAttachedPropertiesFunction(item, attachedType));
}

bool isLayoutMirrored(QObject* item) {
    QObject* mirroring = qtQuickAttachedObject(item, "QQuickLayoutMirroringAttached*");
    // Without a mirroring object the item counts as left to right.
    return mirroring != nullptr && mirroring->property("enabled").toBool();
}

}  // namespace quorla::ui
