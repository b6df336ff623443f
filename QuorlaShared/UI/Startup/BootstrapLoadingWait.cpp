/*
 * Ties one spawned wait to the item's visibility and store. A change of either goes through the
 * same restart, which cancels the held wait before deciding whether to spawn another.
 */
#include "UI/Startup/BootstrapLoadingWait.h"

namespace quorla::ui {

BootstrapLoadingWait::BootstrapLoadingWait(QQuickItem* parent) : ShownInWindow(parent) {
    connect(this, &ShownInWindow::shownChanged, this, &BootstrapLoadingWait::restart);
}

BootstrapLoadingWait::~BootstrapLoadingWait() {
    cancel();
}

void BootstrapLoadingWait::setStore(BootstrapLoadingStore* store) {
    if (store == store_) {
        return;
    }
    store_ = store;
    Q_EMIT storeChanged();
    restart();
}

void BootstrapLoadingWait::restart() {
    cancel();
    if (!shown() || !store_) {
        return;
    }
    // The lambda holds a QPointer, so a store destroyed before the body runs is skipped.
    wait_ = runtime::spawn([store = store_](runtime::CancellationToken token) -> QCoro::Task<void> {
        if (store) {
            co_await store->waitAndReveal(std::move(token));
        }
    });
}

void BootstrapLoadingWait::cancel() {
    if (wait_) {
        wait_->cancel();
        wait_.reset();
    }
}

}  // namespace quorla::ui
