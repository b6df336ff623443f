// The place where notices take turns: one displayed at a time, each leaving with a 200 ms exit,
// at most one (the newest) waiting behind an exit.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QObject>
#include <QUuid>

#include "Runtime/TaskHandle.h"
#include "UI/Notices/NoticeClock.h"
#include "UI/Notices/NoticeState.h"
#include "UI/Notices/ScheduledNotice.h"

namespace quorla::ui {

// Shared by the stores of one window and its presenter (std::shared_ptr); main thread only. The
// expiration task runs exactly while displaying and the exit task exactly while exiting; each
// holds the slot weakly, so one that wakes after the slot is gone does nothing.
class NoticeSlot final : public QObject {
    Q_OBJECT

public:
    static constexpr double kExitMilliseconds = 200;

    explicit NoticeSlot(std::shared_ptr<NoticeClock> clock);
    // Cancels both timers.
    ~NoticeSlot() override;

    [[nodiscard]] const NoticeState& state() const { return state_; }

    // The id of the newest notice held: the waiting one while exiting, else the current one, 0
    // when idle.
    [[nodiscard]] std::uint64_t latestNoticeID() const;

    // Displays `notice` on an idle slot; ends a displayed notice at once and lets `notice` wait for
    // its exit; during an exit replaces the waiting notice.
    void schedule(ScheduledNotice notice);

    // An absent id or source matches any. Ends the displayed notice when both match it. During an
    // exit, a dismiss without id drops the waiting notice when the source is absent or is the
    // waiting notice's; a dismiss by id never touches a leaving or waiting notice.
    void dismiss(std::optional<std::uint64_t> id, std::optional<QUuid> sourceID);

Q_SIGNALS:
    // Every assignment of the state, also of an equal one.
    void stateChanged();

private:
    void setState(NoticeState state);
    void display(ScheduledNotice notice);
    void beginExit(ScheduledNotice current, std::optional<ScheduledNotice> next);
    void finishExit(std::uint64_t id);

    // A task that sleeps `durationMilliseconds` and then, when it was not cancelled and the slot
    // still exists, calls `wake` on the slot with `notice`.
    runtime::TaskHandle<> startTimer(double durationMilliseconds, ScheduledNotice notice,
                                     void (*wake)(NoticeSlot&, const ScheduledNotice&));

    std::shared_ptr<NoticeClock> clock_;
    NoticeState state_;
    std::optional<runtime::TaskHandle<>> expiration_;
    std::optional<runtime::TaskHandle<>> exit_;
};

}  // namespace quorla::ui
