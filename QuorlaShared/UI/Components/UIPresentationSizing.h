// Sheet sizes for QML: a sheet's root asks with itself as the reader of the window presentation
// context above it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSizeF>

namespace quorla::ui {

class UIPresentationSizing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit UIPresentationSizing(QObject* parent = nullptr);

    // The form sizing: the window's content size under the 680 by 800 ceiling.
    Q_INVOKABLE static QSizeF formSize(QObject* reader);
    // The content-height sizing; a `contentHeight` that is not above 0 counts as none.
    Q_INVOKABLE static QSizeF contentHeightSize(QObject* reader, double contentHeight);
};

}  // namespace quorla::ui
