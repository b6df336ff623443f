// The attachment operations the task detail screen calls, implemented by its host.
#pragma once

#include <string>

#include <QCoro/QCoroTask>
#include <QObject>

#include "AppLogic/Attachments/AttachmentUploadMachine.h"
#include "UI/Components/SharedImage.h"
#include "UI/Components/UIPresentationAnchor.h"

namespace quorla::ui {

// Main thread only; the screen holds it weakly (QPointer) and does nothing without it. The
// asynchronous operations run in tasks the screen starts and never cancels, so an implementation
// holds what it needs (the anchor included) weakly across its awaits.
class TaskAttachmentActions : public QObject {
    Q_OBJECT

public:
    explicit TaskAttachmentActions(QObject* parent = nullptr);

    virtual QCoro::Task<void> upload(app_logic::AttachmentSelectionSource source) = 0;
    virtual void cancelUpload() = 0;
    // `anchor` is where the opened file's presentation points (the row, or the viewer).
    virtual QCoro::Task<void> open(std::string attachmentID, UIPresentationAnchor* anchor) = 0;
    virtual void cancelOpen() = 0;
    // Named with a "_" as `delete` is a keyword.
    virtual QCoro::Task<void> delete_(std::string attachmentID) = 0;
    virtual QCoro::Task<void> retryDelete(std::string attachmentID) = 0;
    virtual void dismissDeleteFailure() = 0;
    // Does nothing unless overridden.
    virtual void retryPreview(std::string attachmentID);
    // No image unless overridden.
    virtual QCoro::Task<SharedImage> viewerImage(std::string attachmentID);
};

}  // namespace quorla::ui
