// The attachment management screen bound to its workspace's store, as the host shows it.
#pragma once

namespace quorla::app_composition {
class AttachmentManagementStore;
}

namespace quorla::ui {

class AttachmentManagementScreenModel;

// Hands the store's workspace, rows, usage (while it has one), thumbnails and deletion to the
// model now and on every change, and its two functions to the store's beginDeletion and delete.
// Both must exist; the connections end with either, and a function called once the store is
// gone does nothing.
void bindAttachmentManagementScreen(AttachmentManagementScreenModel& model,
                                    app_composition::AttachmentManagementStore& store);

}  // namespace quorla::ui
