// Qt Quick's own attached objects (Accessible, LayoutMirroring) reached from C++.
#pragma once

class QObject;

namespace quorla::ui {

// The attached object of the private Qt Quick type registered as `typeName`
// ("QQuickAccessibleAttached*"), made if QML set none. The type is found by its registered name,
// which is absent until QML has imported QtQuick: then null.
[[nodiscard]] QObject* qtQuickAttachedObject(QObject* item, const char* typeName);

// Whether the item is laid out right to left (its `LayoutMirroring.enabled`, inherited or its own).
[[nodiscard]] bool isLayoutMirrored(QObject* item);

}  // namespace quorla::ui
