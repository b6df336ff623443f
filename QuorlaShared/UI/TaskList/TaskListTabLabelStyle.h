// The tab label's rules for QML.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

namespace quorla::ui {

class TaskListTabLabelStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TaskListTabLabelStyle(QObject* parent = nullptr);

    // `count` is undefined (no count) or a whole number; anything else shows none.
    Q_INVOKABLE static QString countText(const QVariant& count);
    // A "group.field" path of the theme.
    Q_INVOKABLE static QString colorPath(bool emphasized, bool signal);
};

}  // namespace quorla::ui
