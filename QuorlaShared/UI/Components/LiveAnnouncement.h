// Changes of a text that assistive technologies should read as they happen: Qt Quick 6.4 has no
// live-region property, so the item reports a changed accessible name.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>

namespace quorla::ui {

class LiveAnnouncement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LiveAnnouncement(QObject* parent = nullptr);

    Q_INVOKABLE static void nameChanged(QQuickItem* item);
};

}  // namespace quorla::ui
