// The production announcer: an alert raised on the notice panel's item.
#pragma once

#include <string>

#include <QAccessible>
#include <QObject>
#include <QPointer>

#include "UI/Notices/AccessibilityAnnouncer.h"

namespace quorla::ui {

// Makes the message the accessible name of the notice item and raises an alert on it, which
// screen readers read out (Qt 6.4 has no announcement request). Holds the item weakly: once the
// panel is gone, announcing does nothing. Main thread only.
class NoticeItemAnnouncer final : public AccessibilityAnnouncer {
public:
    // `raise` delivers the alert; tests record it, since Qt drops every event while no assistive
    // technology listens, as on the offscreen platform.
    explicit NoticeItemAnnouncer(
        QObject* noticeItem, QAccessible::UpdateHandler raise = &QAccessible::updateAccessibility);

    void announce(const std::string& message) override;

private:
    QPointer<QObject> noticeItem_;
    QAccessible::UpdateHandler raise_;
};

}  // namespace quorla::ui
