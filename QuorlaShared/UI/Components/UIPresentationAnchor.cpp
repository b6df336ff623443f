/*
 * Remembers where a presentation should point, preferring the live view and falling back on the
 * last captured place. `capture` stores a snapshot that does not follow later moves, and `source`
 * decides between the two when asked.
 */
#include "UI/Components/UIPresentationAnchor.h"

namespace quorla::ui {
namespace {

QRectF boundsOf(const QQuickItem& item) {
    return {0, 0, item.width(), item.height()};
}

}  // namespace

UIPresentationAnchor::UIPresentationAnchor(QObject* parent) : QObject(parent) {}

void UIPresentationAnchor::setView(QQuickItem* view) {
    if (view_ != view) {
        view_ = view;
        Q_EMIT viewChanged();
    }
}

void UIPresentationAnchor::capture() {
    if (!view_) {
        return;
    }
    QQuickWindow* window = view_->window();
    if (window == nullptr || window->contentItem() == nullptr) {
        return;
    }
    window_ = window;
    windowRect_ = view_->mapRectToItem(window->contentItem(), boundsOf(*view_));
    Q_EMIT captured();
}

void UIPresentationAnchor::captureFrom(UIPresentationAnchor* other) {
    if (other == nullptr) {
        return;
    }
    // If this capture finds no live view, `other` keeps its earlier window and rectangle, and
    // those are copied below.
    other->capture();
    setView(other->view_);
    window_ = other->window_;
    windowRect_ = other->windowRect_;
    Q_EMIT captured();
}

std::optional<UIPresentationAnchor::Source> UIPresentationAnchor::source() const {
    // A view that is destroyed or has left its window falls through to the snapshot.
    if (view_ && view_->window() != nullptr) {
        return Source{.item = view_, .rect = boundsOf(*view_)};
    }
    if (window_ && window_->contentItem() != nullptr && !windowRect_.isEmpty()) {
        return Source{.item = window_->contentItem(), .rect = windowRect_};
    }
    return std::nullopt;
}

}  // namespace quorla::ui
