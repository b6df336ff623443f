// Where a toolbar item goes: leading is the navigation place, trailing the primary action's; a
// screen's search field always sits in the toolbar.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace quorla::ui::ToolbarPlacement {
Q_NAMESPACE
QML_ELEMENT

enum Placement { uiLeading, uiTrailing };
Q_ENUM_NS(Placement)

}  // namespace quorla::ui::ToolbarPlacement
