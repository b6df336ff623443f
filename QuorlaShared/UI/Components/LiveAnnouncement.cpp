/*
 * Reports an item's changed name to Qt's accessibility layer; the event lives on the stack, and
 * null is ignored.
 */
#include "UI/Components/LiveAnnouncement.h"

#include <QAccessible>

namespace quorla::ui {

LiveAnnouncement::LiveAnnouncement(QObject* parent) : QObject(parent) {}

void LiveAnnouncement::nameChanged(QQuickItem* item) {
    if (item == nullptr) {
        return;
    }
    QAccessibleEvent event(item, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace quorla::ui
