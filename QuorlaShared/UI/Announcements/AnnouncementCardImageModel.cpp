/*
 * Keeps a card's picture in step with its visibility, URL and loader. The setters for these three
 * store the value, signal it and call `startLoad`, which cancels the load under way before it
 * decides whether to spawn another. A finished load writes the image only if the model still
 * exists and its token was not cancelled. The full-size viewer gets its own loading closure and
 * depends on the model no further.
 */
#include "UI/Announcements/AnnouncementCardImageModel.h"

#include <memory>
#include <utility>

namespace quorla::ui {
namespace {

// No picture becomes an empty `SharedImage`, so a load that brings nothing clears the one shown
// before.
SharedImage announcementSharedImage(std::optional<QImage> image) {
    return image ? SharedImage(std::make_shared<const QImage>(std::move(*image))) : SharedImage();
}

// A free coroutine: it holds its arguments itself, whatever becomes of the caller's closure.
QCoro::Task<SharedImage> announcementViewerImage(QPointer<AnnouncementImageLoader> loader,
                                                 QUrl url) {
    if (loader.isNull()) {
        co_return SharedImage();
    }
    // The default token is not the card's, so cancelling the card's own load leaves the viewer's
    // running.
    co_return announcementSharedImage(co_await loader->load(std::move(url), {}));
}

}  // namespace

AnnouncementCardImageModel::AnnouncementCardImageModel(QObject* parent) : QObject(parent) {}

AnnouncementCardImageModel::~AnnouncementCardImageModel() {
    // Reaches the loader through the token it was given. A body resumed after this finds `self`
    // null and touches nothing.
    if (load_) {
        load_->cancel();
    }
}

void AnnouncementCardImageModel::setUrl(const QUrl& url) {
    if (url == url_) {
        return;
    }
    url_ = url;
    Q_EMIT urlChanged();
    startLoad();
}

void AnnouncementCardImageModel::setLoader(AnnouncementImageLoader* loader) {
    if (loader == loader_) {
        return;
    }
    loader_ = loader;
    Q_EMIT loaderChanged();
    startLoad();
}

void AnnouncementCardImageModel::setViewerPresented(bool presented) {
    if (presented == viewerPresented_) {
        return;
    }
    viewerPresented_ = presented;
    Q_EMIT viewerPresentedChanged();
}

void AnnouncementCardImageModel::setShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    Q_EMIT shownChanged();
    // Called on hiding too, where it only cancels the load under way.
    startLoad();
}

void AnnouncementCardImageModel::startLoad() {
    // Comes before the checks below, so that hiding the card or emptying its URL also stops the
    // load. `image_` is left alone: the old picture stays until a new load finishes.
    if (load_) {
        load_->cancel();
        load_.reset();
    }
    if (!shown_ || url_.isEmpty()) {
        return;
    }
    // The body starts a loop turn later and reads the loader then, so a change of the
    // environment in the same turn (a delegate placed in its view) starts no other load.
    load_ = runtime::spawn(
        [self = QPointer(this)](runtime::CancellationToken token) -> QCoro::Task<void> {
            if (self.isNull() || token.isCancelled() || self->loader_.isNull()) {
                co_return;
            }
            const QPointer<AnnouncementImageLoader> loader = self->loader_;
            std::optional<QImage> image = co_await loader->load(self->url_, token);
            // Checked again because the model may have gone, or a newer load begun, during the
            // await; without the token check a slow old load could overwrite the newer picture.
            if (self.isNull() || token.isCancelled()) {
                co_return;
            }
            self->image_ = announcementSharedImage(std::move(image));
            Q_EMIT self->imageChanged();
        });
}

void AnnouncementCardImageModel::showIn(TaskAttachmentImageViewerModel* viewer, const QString& id,
                                        const QString& fileName) const {
    if (viewer == nullptr) {
        return;
    }
    // The loader pointer and the URL are captured by value, so the viewer can load after the card
    // has gone or changed its URL.
    viewer->setLoader(TaskAttachmentImageViewerModel::singleLoader(
        [loader = loader_, url = url_] { return announcementViewerImage(loader, url); }));
    viewer->setSelection(id);
    // The item carries the id selected above. Its thumbnail is empty if the card's own load has
    // not finished.
    viewer->setItems(
        {{.id = id.toStdString(), .fileName = fileName.toStdString(), .thumbnail = image_}});
}

}  // namespace quorla::ui
