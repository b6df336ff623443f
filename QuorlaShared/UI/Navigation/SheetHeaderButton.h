// A view in the sheet's header row: the sheet header host around it shows it among the items of the
// deepest screen; outside any host it shows nothing.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "UI/Navigation/ChromeItem.h"

namespace quorla::ui {

class SheetHeaderButton : public ChromeItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SheetHeaderButton(QQuickItem* parent = nullptr) : ChromeItem(Kind::header, parent) {}
};

}  // namespace quorla::ui
