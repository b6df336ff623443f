// A view in the sheet's header row inside a sheet header host, else in the nearest toolbar at its
// placement; never both.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "UI/Navigation/ChromeItem.h"

namespace quorla::ui {

class SheetHeaderOrToolbarItem : public ChromeItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SheetHeaderOrToolbarItem(QQuickItem* parent = nullptr)
        : ChromeItem(Kind::headerOrToolbar, parent) {}
};

}  // namespace quorla::ui
