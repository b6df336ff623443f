#include "UI/Notices/NoticeItemAnnouncer.h"

#include <QString>

#include "UI/QtQuickAttached.h"

namespace quorla::ui {

NoticeItemAnnouncer::NoticeItemAnnouncer(QObject* noticeItem, QAccessible::UpdateHandler raise)
    : noticeItem_(noticeItem), raise_(raise) {}

void NoticeItemAnnouncer::announce(const std::string& message) {
    if (noticeItem_.isNull()) {
        return;
    }
    // Absent until QML has imported QtQuick: then nothing is read out.
    QObject* accessible = qtQuickAttachedObject(noticeItem_.data(), "QQuickAccessibleAttached*");
    if (accessible == nullptr) {
        return;
    }
    accessible->setProperty("name", QString::fromStdString(message));
    QAccessibleEvent alert(noticeItem_.data(), QAccessible::Alert);
    raise_(&alert);
}

}  // namespace quorla::ui
