/*
 * Pushes the store's values into the model once, then again on each change signal, with one lambda
 * serving both the first push and the connection. Deletion runs the other way: the model gets two
 * functions that hold the store through a QPointer and check it before use.
 */
#include "UI/AttachmentManagement/AttachmentManagementScreenBinding.h"

#include <string>
#include <utility>

#include <QPointer>

#include "AppComposition/Attachments/AttachmentManagementStore.h"
#include "UI/AttachmentManagement/AttachmentManagementScreenModel.h"

namespace quorla::ui {

using app_composition::AttachmentManagementStore;

namespace {

// Takes both arguments by value so the coroutine frame owns them while suspended and needs nothing
// from the lambda that called it.
QCoro::Task<void> attachmentManagementDelete(QPointer<AttachmentManagementStore> store,
                                             std::string id) {
    if (store != nullptr) {
        auto deleting = store->delete_(std::move(id));
        co_await std::move(deleting);
    }
}

}  // namespace

void bindAttachmentManagementScreen(AttachmentManagementScreenModel& model,
                                    AttachmentManagementStore& store) {
    QPointer<AttachmentManagementStore> held(&store);
    const auto items = [&model, held] { model.setItems(held->items()); };
    // Without usage the host shows its state display instead; the last one stays meanwhile.
    const auto usage = [&model, held] {
        if (held->usage()) {
            model.setUsage(*held->usage());
        }
    };
    const auto thumbnails = [&model, held] { model.setThumbnails(held->thumbnails()); };
    const auto deleting = [&model, held] { model.setDeletingId(held->deletingId()); };
    // Read once: no signal is connected for the workspace, so the model keeps the one it was bound
    // with.
    model.setWorkspaceId(store.workspaceId().value);
    items();
    usage();
    thumbnails();
    deleting();
    // The model is the context object, so Qt drops the connection with it and the captured
    // reference is not used afterwards.
    QObject::connect(&store, &AttachmentManagementStore::itemsChanged, &model, items);
    QObject::connect(&store, &AttachmentManagementStore::usageChanged, &model, usage);
    QObject::connect(&store, &AttachmentManagementStore::thumbnailsChanged, &model, thumbnails);
    QObject::connect(&store, &AttachmentManagementStore::deletingIdChanged, &model, deleting);
    model.setRequestDelete(
        [held](const std::string& id) { return held != nullptr && held->beginDeletion(id); });
    model.setDelete(
        [held](std::string id) { return attachmentManagementDelete(held, std::move(id)); });
}

}  // namespace quorla::ui
