// What a notice slot holds: nothing, one displayed notice, or a leaving notice and the one that
// waits for its exit to end.
#pragma once

#include <optional>
#include <set>
#include <variant>

#include <QUuid>

#include "UI/Notices/ScheduledNotice.h"

namespace quorla::ui {

struct NoticeIdle {};

// On screen; its expiration runs.
struct NoticeDisplaying {
    ScheduledNotice current;
};

// `current` plays its exit; `next`, when present, is displayed once the exit ends.
struct NoticeExiting {
    ScheduledNotice current;
    std::optional<ScheduledNotice> next;
};

// No equality: every assignment of a slot's state notifies, also of an equal one.
using NoticeState = std::variant<NoticeIdle, NoticeDisplaying, NoticeExiting>;

// The source ids of the stores whose notices `state` holds: none when idle, the current notice's,
// and while exiting also the waiting notice's.
[[nodiscard]] std::set<QUuid> sourceIDs(const NoticeState& state);

}  // namespace quorla::ui
