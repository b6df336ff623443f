/*
 * Blinks a text input's caret with one cancellable task that sleeps from one half flash to the
 * next and ends once the caret has rested. Input events, reached through an event filter, and the
 * input's own change signals lead to `restart`, which cancels the running task and starts the
 * count again. `holding_` and `writing_` keep the blink's own writes to `cursorVisible` apart from
 * the input's.
 */
#include "UIKitText/CaretBlink.h"

#include <utility>

#include <QEvent>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QStyleHints>

#include "Runtime/CancellationError.h"
#include "Runtime/MonotonicClock.h"

namespace quorla::uikit_text {
namespace {

// One clock for every caret of the thread: each would otherwise hold a timer descriptor of its own.
std::shared_ptr<runtime::Clock> sharedMonotonicClock() {
    // Held weakly, so the clock goes away with its last user and the next caret makes a new one.
    static thread_local std::weak_ptr<runtime::Clock> shared;
    std::shared_ptr<runtime::Clock> clock = shared.lock();
    if (!clock) {
        clock = std::make_shared<runtime::MonotonicClock>();
        shared = clock;
    }
    return clock;
}

bool showsCaret(const QQuickItem* input) {
    return input != nullptr && input->property("cursorVisible").toBool();
}

bool isInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

}  // namespace

CaretBlink::CaretBlink(QObject* parent) : QObject(parent), clock_(sharedMonotonicClock()) {
    // A changed flash time takes effect at once, since `restart` reads it anew.
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this,
            &CaretBlink::restart);
}

CaretBlink::~CaretBlink() {
    stopBlinking();
}

void CaretBlink::setInput(QQuickItem* input) {
    if (input_ == input) {
        return;
    }
    if (input_) {
        input_->removeEventFilter(this);
        // Without this, changes in the former input would go on restarting the blink for the new
        // one.
        disconnect(input_, nullptr, this, nullptr);
    }
    input_ = input;
    if (input_) {
        input_->installEventFilter(this);
        // The inputs' own notifications, which both input types have under these names.
        const QMetaMethod restart = metaObject()->method(metaObject()->indexOfSlot("restart()"));
        // Connected by property name through the meta-object, so no concrete input type is needed
        // here. A name the type lacks gives an invalid property, which has no notify signal and is
        // skipped.
        for (const char* name : {"cursorVisible", "cursorPosition"}) {
            const QMetaObject* type = input_->metaObject();
            const QMetaProperty property = type->property(type->indexOfProperty(name));
            if (property.hasNotifySignal()) {
                connect(input_, property.notifySignal(), this, restart);
            }
        }
    }
    Q_EMIT inputChanged();
    restart();
}

void CaretBlink::setClock(std::shared_ptr<runtime::Clock> clock) {
    clock_ = std::move(clock);
    restart();
}

bool CaretBlink::eventFilter(QObject* watched, QEvent* event) {
    if (watched != input_) {
        return false;
    }
    if (event->type() == QEvent::FocusOut && holding_) {
        // The input hides its caret on this event by clearing `cursorVisible`, which is clear
        // already.
        holding_ = false;
        stopBlinking();
        setShown(false);
    } else if (isInput(*event)) {
        restart();
    }
    // False lets the input still handle the event; the filter just observes.
    return false;
}

void CaretBlink::restart() {
    // `writeCursorVisible` fires the input's change signal, which comes back here. Going on would
    // end the rest just as `rest` begins it.
    if (writing_) {
        return;
    }
    stopBlinking();
    // Given back before `showsCaret` reads it; otherwise a resting caret would count as hidden and
    // the blink would not start again.
    if (holding_) {
        holding_ = false;
        writeCursorVisible(true);
    }
    const bool showing = showsCaret(input_);
    setShown(showing);
    const double halfFlash = QGuiApplication::styleHints()->cursorFlashTime() / 2.0;
    // The caret is already set as it should stay, so no task is needed. A flash time of 1 gives a
    // half of 0.5 and ends here.
    if (!showing || halfFlash < 1) {
        return;
    }
    // The task holds the clock itself but the blink through a `QPointer`, as it may resume after
    // the blink is gone.
    blinking_ =
        runtime::spawn([blink = QPointer(this), clock = clock_, from = clock_->nowMilliseconds(),
                        halfFlash](runtime::CancellationToken token) -> QCoro::Task<void> {
            // Off on odd halves, on on even ones, until the half that reaches the resting time.
            for (int half = 1;; ++half) {
                // Counted from the start and not from the last wake, so late wakes don't add up.
                // With a flash time of 1000, half 1 turns the caret off at 500 ms, half 2 on at
                // 1000 ms, and half 20 reaches 10000 ms and rests.
                const double elapsed = half * halfFlash;
                try {
                    auto sleep = clock->sleep(from + elapsed, token);
                    co_await std::move(sleep);
                } catch (const runtime::CancellationError&) {
                    co_return;
                }
                // The sleep may end normally although the blink was destroyed or the task
                // cancelled in the meantime.
                if (!blink || token.isCancelled()) {
                    co_return;
                }
                if (elapsed >= kRestingAfterMilliseconds) {
                    blink->rest();
                    co_return;
                }
                blink->setShown(half % 2 == 0);
            }
        });
}

void CaretBlink::rest() {
    // The last half may have left the caret off, so it is turned on before the input's own flag is
    // cleared.
    setShown(true);
    holding_ = true;
    writeCursorVisible(false);
}

void CaretBlink::writeCursorVisible(bool visible) {
    if (input_) {
        writing_ = true;
        input_->setProperty("cursorVisible", visible);
        writing_ = false;
    }
}

void CaretBlink::setShown(bool shown) {
    if (shown_ != shown) {
        shown_ = shown;
        Q_EMIT shownChanged();
    }
}

void CaretBlink::stopBlinking() {
    if (blinking_) {
        blinking_->cancel();
        blinking_.reset();
    }
}

}  // namespace quorla::uikit_text
