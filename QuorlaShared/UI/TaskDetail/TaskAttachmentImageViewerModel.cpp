/*
 * Keeps the viewer's pages and turns each page's appearance into at most one running load per ID.
 * `pageAppeared` marks the ID and spawns `load`, which removes the mark and publishes the image
 * through `imagesChanged`. The current item is never stored but worked out from the pages and the
 * selection on each read. Tasks reach the model, the actions and the anchor through QPointer, as
 * these may be destroyed while a task waits. Zoom questions go to AttachmentImageZoomLogic, with
 * sizes converted on the way in and out.
 */
#include "UI/TaskDetail/TaskAttachmentImageViewerModel.h"

#include <algorithm>
#include <utility>

#include "Runtime/TaskHandle.h"
#include "UI/TaskDetail/AttachmentImageZoomLogic.h"
#include "UI/TaskDetail/TaskAttachmentActions.h"

namespace quorla::ui {
namespace {

ZoomSize zoomSizeOf(QSizeF size) {
    return {.width = size.width(), .height = size.height()};
}

QSizeF sizeOfZoom(ZoomSize size) {
    return {size.width, size.height};
}

}  // namespace

TaskAttachmentImageViewerModel::TaskAttachmentImageViewerModel(QObject* parent) : QObject(parent) {}

TaskAttachmentImageViewerModel::Loader TaskAttachmentImageViewerModel::actionsLoader(
    QPointer<TaskAttachmentActions> actions) {
    // The pointer is tested when the loader runs, not when it is made, so a loader that outlives
    // its actions yields an empty image.
    return [actions](std::string id) -> QCoro::Task<SharedImage> {
        if (!actions) {
            co_return SharedImage();
        }
        co_return co_await actions->viewerImage(std::move(id));
    };
}

TaskAttachmentImageViewerModel::Loader TaskAttachmentImageViewerModel::singleLoader(
    std::function<QCoro::Task<SharedImage>()> load) {
    // The ID is dropped here, yet the model still keys by it: two pages with different IDs run
    // `load` twice and hold two results.
    return [load = std::move(load)](std::string /*id*/) { return load(); };
}

void TaskAttachmentImageViewerModel::setItems(std::vector<TaskAttachmentImageViewerItem> items) {
    if (items != items_) {
        items_ = std::move(items);
        Q_EMIT itemsChanged();
        // Index and title depend on the pages as well as the selection: if the selected page is
        // removed, the index falls back to 0 though `selection_` itself is unchanged.
        Q_EMIT selectionChanged();
    }
}

void TaskAttachmentImageViewerModel::setSelection(const QString& selection) {
    if (selection != selection_) {
        selection_ = selection;
        Q_EMIT selectionChanged();
    }
}

// The pointer leads into `items_`, so it must not be kept across a `setItems` call.
const TaskAttachmentImageViewerItem* TaskAttachmentImageViewerModel::currentItem() const {
    const int index = currentIndex();
    return index < 0 ? nullptr : &items_[static_cast<std::size_t>(index)];
}

int TaskAttachmentImageViewerModel::currentIndex() const {
    if (items_.empty()) {
        return -1;
    }
    // With pages a, b, c the selection "c" gives 2, while "" or an unknown ID gives 0.
    const auto found =
        std::ranges::find(items_, selection_.toStdString(), &TaskAttachmentImageViewerItem::id);
    return found == items_.end() ? 0 : static_cast<int>(found - items_.begin());
}

QString TaskAttachmentImageViewerModel::title() const {
    const TaskAttachmentImageViewerItem* item = currentItem();
    return item ? QString::fromStdString(item->fileName) : QString();
}

void TaskAttachmentImageViewerModel::showAttachments(const TaskDetailViewDataValue& data,
                                                     const TaskAttachmentPresentation& presentation,
                                                     QObject* actions) {
    std::vector<TaskAttachmentImageViewerItem> shown;
    // Without view data `shown` stays empty, which clears the pages.
    if (const app_logic::TaskDetailViewData* viewData = data.data()) {
        for (const app_logic::TaskDetailAttachment& attachment : viewData->attachments) {
            const auto preview = presentation.previews.find(attachment.id);
            if (preview != presentation.previews.end() &&
                preview->second.phase == app_logic::TaskAttachmentPreviewPhase::loaded) {
                shown.push_back({.id = attachment.id,
                                 .fileName = attachment.fileName,
                                 .thumbnail = preview->second.thumbnail});
            }
        }
    }
    // The loader goes in before the pages, because `setItems` signals and a page appearing in
    // response would find no loader or the previous one. Images already held stay, as neither call
    // touches `images_`.
    setLoader(actionsLoader(qobject_cast<TaskAttachmentActions*>(actions)));
    setItems(std::move(shown));
}

QString TaskAttachmentImageViewerModel::openingID(const TaskAttachmentPresentation& presentation) {
    return presentation.openingID ? QString::fromStdString(*presentation.openingID) : QString();
}

QSizeF TaskAttachmentImageViewerModel::fittedSize(const SharedImage& image, QSizeF container) {
    // A default QSizeF is -1 by -1, which the fitting rule treats as no area, so a null image
    // takes the container's size.
    const QSizeF size = image.isNull() ? QSizeF() : QSizeF(image.image()->size());
    return sizeOfZoom(
        AttachmentImageZoomLogic::fittedSize(zoomSizeOf(size), zoomSizeOf(container)));
}

double TaskAttachmentImageViewerModel::effectiveScale(double committed, double magnification) {
    return AttachmentImageZoomLogic::effectiveScale(committed, magnification);
}

double TaskAttachmentImageViewerModel::doubleTapScale(double committed) {
    return AttachmentImageZoomLogic::doubleTapScale(committed);
}

double TaskAttachmentImageViewerModel::committedScale(double committed, double magnification) {
    return AttachmentImageZoomLogic::committedScale(committed, magnification);
}

QSizeF TaskAttachmentImageViewerModel::contentSize(QSizeF container, QSizeF fitted, double scale) {
    return sizeOfZoom(
        AttachmentImageZoomLogic::contentSize(zoomSizeOf(container), zoomSizeOf(fitted), scale));
}

void TaskAttachmentImageViewerModel::pageAppeared(const QString& id) {
    std::string key = id.toStdString();
    // Returning without a loader leaves no mark behind, so the page can ask again once one is set.
    if (!loader_ || images_.contains(key) || loading_.contains(key)) {
        return;
    }
    // Marked before the spawn: if the load finished within it, a mark set afterwards would never
    // be erased and would block this ID.
    loading_.insert(key);
    // The closure is not a coroutine itself; it passes copies to `load`, whose frame then owns
    // them whatever becomes of the closure.
    runtime::spawn([model = QPointer(this), loader = loader_, key = std::move(key)] {
        return load(model, loader, key);
    });
}

QCoro::Task<void> TaskAttachmentImageViewerModel::load(
    QPointer<TaskAttachmentImageViewerModel> model, Loader loader, std::string id) {
    // `loader` is this coroutine's own copy, so it survives the wait even if `setLoader` replaces
    // the model's.
    const SharedImage image = co_await loader(id);
    if (!model) {
        co_return;
    }
    model->loading_.erase(id);
    if (!image.isNull()) {
        model->images_[id] = image;
        Q_EMIT model->imagesChanged();
    }
}

void TaskAttachmentImageViewerModel::share(QObject* actions) {
    const TaskAttachmentImageViewerItem* item = currentItem();
    if (item == nullptr) {
        return;
    }
    shareAnchor_.capture();
    const QPointer target = qobject_cast<TaskAttachmentActions*>(actions);
    if (!target) {
        return;
    }
    // The ID is copied because `item` points into `items_`, which may be replaced before the task
    // is done with it.
    runtime::spawn(
        [target, id = item->id, anchor = QPointer(&shareAnchor_)]() -> QCoro::Task<void> {
            if (target) {
                co_await target->open(id, anchor.data());
            }
        });
}

QVariantList TaskAttachmentImageViewerModel::itemsList() const {
    QVariantList list;
    for (const TaskAttachmentImageViewerItem& item : items_) {
        list.push_back(
            QVariantMap{{QStringLiteral("id"), QString::fromStdString(item.id)},
                        {QStringLiteral("fileName"), QString::fromStdString(item.fileName)},
                        {QStringLiteral("thumbnail"), QVariant::fromValue(item.thumbnail)}});
    }
    return list;
}

// Built anew on each read, so QML holds a snapshot and learns of later loads only through
// `imagesChanged`.
QVariantMap TaskAttachmentImageViewerModel::imagesMap() const {
    QVariantMap map;
    for (const auto& [id, image] : images_) {
        map.insert(QString::fromStdString(id), QVariant::fromValue(image));
    }
    return map;
}

}  // namespace quorla::ui
