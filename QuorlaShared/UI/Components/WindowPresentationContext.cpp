/*
 * Feeds a window's Env with size class, bounds and application phase. Completion publishes the
 * first values, then spawns followPhases(), which writes each later phase until the stream ends,
 * the item is gone or the destructor cancels the task. Size changes publish again on their own
 * path.
 */
#include "UI/Components/WindowPresentationContext.h"

#include <QPointer>

#include "Runtime/CancellationError.h"
#include "UI/Environment/Env.h"
#include "UI/Notices/ApplicationLifecycleSource.h"

namespace quorla::ui {
namespace {

// The arguments are taken by value, so they live in the coroutine's frame and not in the lambda
// that started it.
QCoro::Task<void> followPhases(QPointer<WindowPresentationContext> context,
                               runtime::AsyncStream<app_logic::AppLifecyclePhase> phases,
                               runtime::CancellationToken token) {
    try {
        while (const auto phase = co_await phases.next(token)) {
            // The item may have been destroyed while the loop waited.
            if (!context) {
                co_return;
            }
            Env::of(context)->setScenePhase(*phase);
        }
    } catch (const runtime::CancellationError&) {
        co_return;
    }
}

}  // namespace

WindowPresentationContext::WindowPresentationContext(QQuickItem* parent) : QQuickItem(parent) {}

WindowPresentationContext::~WindowPresentationContext() {
    // Empty when the item goes before its completion.
    if (followingLifecycle_) {
        followingLifecycle_->cancel();
    }
}

void WindowPresentationContext::componentComplete() {
    QQuickItem::componentComplete();
    publish();
    lifecycle_ = std::make_shared<ApplicationLifecycleSource>();
    // Sets the phase of this moment, so the content need not wait for the stream's first value.
    Env::of(this)->setScenePhase(lifecycle_->currentPhase());
    followingLifecycle_ = runtime::spawn([context = QPointer(this), phases = lifecycle_->phases()](
                                             runtime::CancellationToken token) mutable {
        return followPhases(context, std::move(phases), std::move(token));
    });
}

void WindowPresentationContext::geometryChange(const QRectF& newGeometry,
                                               const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone leaves the bounds as they are.
    if (newGeometry.size() != oldGeometry.size()) {
        publish();
    }
}

void WindowPresentationContext::publish() {
    Env* env = Env::of(this);
    env->setWindowPresentationSizeClass(UIPresentationSizeClass::regular);
    env->setMacPresentationBounds(size());
}

}  // namespace quorla::ui
