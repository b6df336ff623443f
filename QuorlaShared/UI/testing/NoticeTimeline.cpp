/*
 * Turns notice states into short texts and logs one per stateChanged signal. The text is made when
 * the signal arrives, from the slot's state and the fake time at that moment, so later changes
 * leave earlier entries alone.
 */
#include "UI/testing/NoticeTimeline.h"

#include <utility>
#include <variant>

namespace quorla::ui::testing {

std::string describe(const NoticeState& state) {
    if (const auto* displaying = std::get_if<NoticeDisplaying>(&state)) {
        return "displaying " + std::to_string(displaying->current.notice.id);
    }
    if (const auto* exiting = std::get_if<NoticeExiting>(&state)) {
        std::string text = "exiting " + std::to_string(exiting->current.notice.id);
        if (exiting->next) {
            text += ", next " + std::to_string(exiting->next->notice.id);
        }
        return text;
    }
    return "idle";
}

std::ostream& operator<<(std::ostream& stream, const NoticeTimelineEntry& entry) {
    return stream << entry.milliseconds << " ms: " << entry.state;
}

NoticeTimeline::NoticeTimeline(NoticeSlot& slot, std::shared_ptr<runtime::FakeClock> clock) {
    // No context object bounds this connection, and the lambda holds `this`, so the destructor has
    // to disconnect it.
    connection_ =
        QObject::connect(&slot, &NoticeSlot::stateChanged, [this, &slot, clock = std::move(clock)] {
            entries_.push_back(
                {.milliseconds = clock->nowMilliseconds(), .state = describe(slot.state())});
        });
}

NoticeTimeline::~NoticeTimeline() {
    QObject::disconnect(connection_);
}

}  // namespace quorla::ui::testing
