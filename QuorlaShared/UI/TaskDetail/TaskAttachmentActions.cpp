/*
 * Default bodies for the two optional operations, so a host without preview retries or full images
 * can omit them.
 */
#include "UI/TaskDetail/TaskAttachmentActions.h"

namespace quorla::ui {

TaskAttachmentActions::TaskAttachmentActions(QObject* parent) : QObject(parent) {}

void TaskAttachmentActions::retryPreview(std::string /*attachmentID*/) {}

QCoro::Task<SharedImage> TaskAttachmentActions::viewerImage(std::string /*attachmentID*/) {
    co_return SharedImage();
}

}  // namespace quorla::ui
