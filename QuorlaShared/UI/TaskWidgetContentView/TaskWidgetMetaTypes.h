// The widget's snapshot as a Qt meta-type, so a host hands it to the content view in a QVariant.
// It travels behind a shared pointer: Qt Quick copies the values it passes between properties,
// and a snapshot may hold thousands of tasks.
#pragma once

#include <memory>

#include <QMetaType>
#include <QVariant>

#include "AppLogic/Widget/WidgetTaskSnapshot.h"

namespace quorla::ui {

using SharedWidgetTaskSnapshot = std::shared_ptr<const app_logic::WidgetTaskSnapshot>;

// The value the content view's `snapshot` takes.
[[nodiscard]] inline QVariant taskWidgetSnapshotValue(app_logic::WidgetTaskSnapshot snapshot) {
    return QVariant::fromValue(SharedWidgetTaskSnapshot(
        std::make_shared<const app_logic::WidgetTaskSnapshot>(std::move(snapshot))));
}

}  // namespace quorla::ui

Q_DECLARE_METATYPE(quorla::ui::SharedWidgetTaskSnapshot)
