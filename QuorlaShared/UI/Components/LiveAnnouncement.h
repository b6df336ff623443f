// Changes of a text that assistive technologies should read as they happen: Qt Quick 6.4 has no
// live-region property, so the item reports a changed accessible name.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAccessible>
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

    // Where the events go; tests record them, since Qt drops every event while no assistive
    // technology runs. Main thread only.
    static void setRaise(QAccessible::UpdateHandler raise);

private:
    static QAccessible::UpdateHandler raise_;
};

}  // namespace quorla::ui
