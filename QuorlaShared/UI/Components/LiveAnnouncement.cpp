#include "UI/Components/LiveAnnouncement.h"

#include <QAccessible>

namespace quorla::ui {

QAccessible::UpdateHandler LiveAnnouncement::raise_ = &QAccessible::updateAccessibility;

LiveAnnouncement::LiveAnnouncement(QObject* parent) : QObject(parent) {}

void LiveAnnouncement::setRaise(QAccessible::UpdateHandler raise) {
    raise_ = raise != nullptr ? raise : &QAccessible::updateAccessibility;
}

void LiveAnnouncement::nameChanged(QQuickItem* item) {
    if (item == nullptr) {
        return;
    }
    QAccessibleEvent event(item, QAccessible::NameChanged);
    raise_(&event);
}

}  // namespace quorla::ui
