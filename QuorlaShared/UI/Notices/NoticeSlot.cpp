/*
 * Runs notices through a small state machine: idle, displaying, exiting, then displaying the
 * waiting notice or idle again. Posting and dismissing start the transitions, and two cancellable
 * timers finish them: the expiration dismisses the displayed notice, the exit timer brings in the
 * next one. Both timers name their notice by id, so a late wake for another notice changes
 * nothing. State changes pass through one setter, which notifies the stores and the presenter.
 */
#include "UI/Notices/NoticeSlot.h"

#include <utility>

#include <QPointer>

namespace quorla::ui {

NoticeSlot::NoticeSlot(std::shared_ptr<NoticeClock> clock) : clock_(std::move(clock)) {}

NoticeSlot::~NoticeSlot() {
    if (expiration_) {
        expiration_->cancel();
    }
    if (exit_) {
        exit_->cancel();
    }
}

std::uint64_t NoticeSlot::latestNoticeID() const {
    if (const auto* displaying = std::get_if<NoticeDisplaying>(&state_)) {
        return displaying->current.notice.id;
    }
    if (const auto* exiting = std::get_if<NoticeExiting>(&state_)) {
        return exiting->next ? exiting->next->notice.id : exiting->current.notice.id;
    }
    return 0;
}

void NoticeSlot::schedule(ScheduledNotice notice) {
    if (std::holds_alternative<NoticeIdle>(state_)) {
        display(std::move(notice));
    } else if (const auto* displaying = std::get_if<NoticeDisplaying>(&state_)) {
        // With notice 5 displayed, posting 6 starts the exit of 5 with 6 waiting. Posting 7 within
        // those 200 ms replaces 6, which is then never displayed, and 7 appears when the exit
        // ends.
        beginExit(displaying->current, std::move(notice));
    } else {
        // The running exit goes on; only the newest notice waits.
        auto current = std::get<NoticeExiting>(state_).current;
        setState(NoticeExiting{.current = std::move(current), .next = std::move(notice)});
    }
}

void NoticeSlot::dismiss(std::optional<std::uint64_t> id, std::optional<QUuid> sourceID) {
    if (const auto* displaying = std::get_if<NoticeDisplaying>(&state_)) {
        const auto& current = displaying->current;
        if ((!id || *id == current.notice.id) && (!sourceID || *sourceID == current.sourceID)) {
            beginExit(current, std::nullopt);
        }
        return;
    }
    const auto* exiting = std::get_if<NoticeExiting>(&state_);
    // An id stops here during an exit, so an expiration that wakes late can't drop the waiting
    // notice.
    if (!exiting || id) {
        return;
    }
    if (!sourceID || (exiting->next && exiting->next->sourceID == *sourceID)) {
        auto current = exiting->current;
        setState(NoticeExiting{.current = std::move(current), .next = std::nullopt});
    }
}

void NoticeSlot::setState(NoticeState state) {
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void NoticeSlot::display(ScheduledNotice notice) {
    const double duration = notice.duration;
    setState(NoticeDisplaying{.current = notice});
    expiration_ = startTimer(duration, std::move(notice),
                             [](NoticeSlot& slot, const ScheduledNotice& expired) {
                                 slot.dismiss(expired.notice.id, std::nullopt);
                             });
}

// `current` must be a copy: callers pass a notice that lives inside `state_`, which `setState`
// overwrites before the exit timer takes it.
void NoticeSlot::beginExit(ScheduledNotice current, std::optional<ScheduledNotice> next) {
    // Cancelled before anything else, so a displaced notice's timer never ends a later notice.
    if (expiration_) {
        expiration_->cancel();
        expiration_.reset();
    }
    setState(NoticeExiting{.current = current, .next = std::move(next)});
    exit_ = startTimer(kExitMilliseconds, std::move(current),
                       [](NoticeSlot& slot, const ScheduledNotice& leaving) {
                           slot.finishExit(leaving.notice.id);
                       });
}

void NoticeSlot::finishExit(std::uint64_t id) {
    const auto* exiting = std::get_if<NoticeExiting>(&state_);
    if (!exiting || exiting->current.notice.id != id) {
        return;
    }
    // The exit task is the caller: cleared, not cancelled.
    exit_.reset();
    // Copied out because `display` replaces the state that `exiting` points into.
    if (auto next = exiting->next) {
        display(std::move(*next));
    } else {
        setState(NoticeIdle{});
    }
}

runtime::TaskHandle<> NoticeSlot::startTimer(double durationMilliseconds, ScheduledNotice notice,
                                             void (*wake)(NoticeSlot&, const ScheduledNotice&)) {
    // The clock is captured on its own so that the sleep doesn't depend on the slot, which may be
    // destroyed meanwhile.
    return runtime::spawn([slot = QPointer<NoticeSlot>(this), clock = clock_, durationMilliseconds,
                           notice = std::move(notice),
                           wake](runtime::CancellationToken token) -> QCoro::Task<void> {
        try {
            co_await clock->sleep(durationMilliseconds, token);
        } catch (...) {
            co_return;
        }
        // A cancellation can arrive after the sleep has finished but before the task resumes, so
        // the token is checked again here.
        if (token.isCancelled() || !slot) {
            co_return;
        }
        wake(*slot, notice);
    });
}

}  // namespace quorla::ui
