// The member avatar's lengths for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantMap>

namespace quorla::ui {

class WorkspaceAvatarMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WorkspaceAvatarMetrics(QObject* parent = nullptr);

    // "side", "symbolPointSize" and "emojiPointSize" of an `AvatarSize`; a number that names no
    // size takes the smallest.
    Q_INVOKABLE static QVariantMap of(int size);
};

}  // namespace quorla::ui
