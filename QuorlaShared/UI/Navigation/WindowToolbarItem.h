// A view in the nearest toolbar at its placement.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "UI/Navigation/ChromeItem.h"

namespace quorla::ui {

class WindowToolbarItem : public ChromeItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WindowToolbarItem(QQuickItem* parent = nullptr) : ChromeItem(Kind::toolbar, parent) {}
};

}  // namespace quorla::ui
