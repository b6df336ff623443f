// The thumbnails of one task's image attachments and the larger images of its viewer: a queue
// that loads at most two at a time in the task's order, each through a resolver of its own.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>

#include "AppComposition/Attachments/TaskAttachmentContext.h"
#include "AppComposition/Attachments/TaskAttachmentFileResolving.h"
#include "AppLogic/Attachments/TaskAttachmentPreviewState.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

// Main thread only. `state`, `thumbnails` and `files` signal only on a real change, and every
// operation changes the state in one step. A load's result is applied only while its attachment
// is still loading and its task was not cancelled, so a dropped, suspended or cancelled load
// never overwrites newer state. Loads hold the store by QPointer; a loaded image keeps its
// resolver, and so its pin in the cache, until the image leaves the task, the background or
// cancel().
class TaskAttachmentPreviewStore final : public QObject {
    Q_OBJECT

public:
    // Decodes the image file at no more than the given size; may run anywhere.
    using Decode =
        std::function<QCoro::Task<QImage>(std::filesystem::path, std::int64_t maxPixelSize)>;

    struct Parts {
        // The current task and account; read at every sync() and at the start of every load.
        std::function<std::optional<TaskAttachmentContext>()> context;
        // A fresh resolver for one attachment.
        std::function<std::shared_ptr<TaskAttachmentFileResolving>()> makeResolver;
        // Hands a resolver back to the host, which cancels it.
        std::function<void(std::shared_ptr<TaskAttachmentFileResolving>)> releaseResolver;
        Decode decode;
        // Reports a failed load: a TaskAttachmentOpenFailure, a handled server-call error or a
        // decode error.
        std::function<void(std::exception_ptr)> onFailure;
    };

    explicit TaskAttachmentPreviewStore(Parts parts, QObject* parent = nullptr);
    ~TaskAttachmentPreviewStore() override;

    [[nodiscard]] const app_logic::TaskAttachmentPreviewState& state() const { return state_; }
    [[nodiscard]] const std::map<std::string, QImage>& thumbnails() const { return thumbnails_; }
    [[nodiscard]] const std::map<std::string, std::filesystem::path>& files() const {
        return files_;
    }
    // None for an attachment outside the queue: not an image, or not in the task.
    [[nodiscard]] std::optional<app_logic::TaskAttachmentPreviewPhase> phase(
        const std::string& attachmentId) const {
        return state_.phase(attachmentId);
    }

    // Takes the task's current attachments (none without a context): the images that left are
    // dropped with their loads, resolvers and entries, new ones wait, and loads start.
    void sync();
    // Queues a failed load again; it keeps its resolver.
    void retry(const std::string& attachmentId);
    // Background: the running loads go back to waiting and every resolver is released; images and
    // finished phases stay. Foreground: the loads start again with new resolvers.
    void setBackground(bool background);
    // Stops everything and returns to a fresh store's state, with no image and no file.
    void cancel();

    // The resolved file of a loaded attachment decoded at `maxPixelSize`; none without a resolved
    // file or when decoding fails (not reported). Never resolves or downloads.
    QCoro::Task<std::optional<QImage>> viewerImage(std::string attachmentId,
                                                   std::int64_t maxPixelSize);

Q_SIGNALS:
    void stateChanged();
    void thumbnailsChanged();
    void filesChanged();

private:
    struct Loaded {
        std::filesystem::path file;
        QImage thumbnail;
    };

    static QCoro::Task<void> loadSteps(QPointer<TaskAttachmentPreviewStore> self,
                                       std::string attachmentId,
                                       std::shared_ptr<TaskAttachmentFileResolving> resolver,
                                       TaskAttachmentContext context,
                                       domain::TaskAttachment attachment, Decode decode,
                                       runtime::CancellationToken token);
    void startLoads(app_logic::TaskAttachmentPreviewState& next);
    void drop(const std::string& attachmentId);
    void releaseAllResolvers();
    void completeLoad(const std::string& attachmentId, std::optional<Loaded> loaded,
                      const std::exception_ptr& failure);
    void publish(app_logic::TaskAttachmentPreviewState next);

    Parts parts_;
    app_logic::TaskAttachmentPreviewState state_;
    std::map<std::string, QImage> thumbnails_;
    std::map<std::string, std::filesystem::path> files_;
    std::map<std::string, std::shared_ptr<TaskAttachmentFileResolving>> resolvers_;
    std::map<std::string, runtime::TaskHandle<void>> loads_;
};

}  // namespace quorla::app_composition
