// Reading a notice slot's states in tests: a short text per state, and the record of every state
// a slot took with the fake time at which it took it.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QObject>

#include "Runtime/testing/FakeClock.h"
#include "UI/Notices/NoticeSlot.h"
#include "UI/Notices/NoticeState.h"

namespace quorla::ui::testing {

// "idle", "displaying 3", "exiting 3" or "exiting 3, next 4" (notice ids).
[[nodiscard]] std::string describe(const NoticeState& state);

struct NoticeTimelineEntry {
    double milliseconds = 0;
    std::string state;

    bool operator==(const NoticeTimelineEntry&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const NoticeTimelineEntry& entry);

// Records every state assignment of `slot` from its creation on, until it or the slot is gone.
class NoticeTimeline {
public:
    NoticeTimeline(NoticeSlot& slot, std::shared_ptr<runtime::FakeClock> clock);
    ~NoticeTimeline();

    NoticeTimeline(const NoticeTimeline&) = delete;
    NoticeTimeline& operator=(const NoticeTimeline&) = delete;

    [[nodiscard]] const std::vector<NoticeTimelineEntry>& entries() const { return entries_; }

private:
    std::vector<NoticeTimelineEntry> entries_;
    QMetaObject::Connection connection_;
};

}  // namespace quorla::ui::testing
