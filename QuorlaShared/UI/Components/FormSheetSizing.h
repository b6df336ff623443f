// The form sheets' sizing for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSizeF>

namespace quorla::ui {

class FormSheetSizing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `MacFormSizing` for `bounds` (an empty size: unknown) and a content height (counted above 0
    // only).
    Q_INVOKABLE static QSizeF proposedSize(const QSizeF& bounds, double contentHeight);
};

}  // namespace quorla::ui
