// The widget's one-shot read of the signed-in user's account database, and its clock.
#pragma once

#include <optional>

#include <QCoro/QCoroTask>

#include "LocalDBModel/Queries/WidgetDatabaseSnapshot.h"
#include "QuorlaWidget/Data/WidgetServices.h"

namespace quorla::runtime {
class Clock;
}

namespace quorla::widget {

// The signed-in user's read, or none. Nobody signed in (or the user unreadable): none, the gate
// and the database untouched. Otherwise, inside one gate use, the database is opened for the
// extension, read and closed on a worker thread; the user is read again on the main thread and a
// different user or none discards what was read. Every failure gives none; a failed close is
// ignored, and the close always comes before the use ends. None too when the user row is missing.
[[nodiscard]] QCoro::Task<std::optional<local_db::WidgetDatabaseSnapshot>>
readWidgetDatabaseSnapshot(const WidgetServices& services);

// The clock's time in whole milliseconds since 1970, rounded down.
[[nodiscard]] double widgetNowMilliseconds(const runtime::Clock& clock);

}  // namespace quorla::widget
