// What a store hands to a slot: the notice, how long it stays, and which store posted it.
#pragma once

#include <QUuid>

#include "UI/Notices/AppNotice.h"

namespace quorla::ui {

struct ScheduledNotice {
    AppNotice notice;
    // Milliseconds the notice stays displayed.
    double duration = 0;
    // The `sourceID` of the posting store.
    QUuid sourceID;
};

}  // namespace quorla::ui
