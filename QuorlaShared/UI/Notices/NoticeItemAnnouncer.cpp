#include "UI/Notices/NoticeItemAnnouncer.h"

#include <QtQml/qqml.h>
#include <QMetaType>
#include <QString>

namespace quorla::ui {

namespace {

// The item's `Accessible` attached object, made if QML never set one. Its type is private to Qt
// Quick, so it is found by its registered name; that is absent until QML has imported QtQuick,
// and then no item is read out at all.
QObject* accessibleAttachedObject(QObject* item) {
    const QMetaObject* attachedType = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (attachedType == nullptr) {
        return nullptr;
    }
    return qmlAttachedPropertiesObject(item, qmlAttachedPropertiesFunction(item, attachedType));
}

}  // namespace

NoticeItemAnnouncer::NoticeItemAnnouncer(QObject* noticeItem, QAccessible::UpdateHandler raise)
    : noticeItem_(noticeItem), raise_(raise) {}

void NoticeItemAnnouncer::announce(const std::string& message) {
    if (noticeItem_.isNull()) {
        return;
    }
    QObject* accessible = accessibleAttachedObject(noticeItem_.data());
    if (accessible == nullptr) {
        return;
    }
    accessible->setProperty("name", QString::fromStdString(message));
    QAccessibleEvent alert(noticeItem_.data(), QAccessible::Alert);
    raise_(&alert);
}

}  // namespace quorla::ui
