/*
 * Keeps the preview queue of a task's attachments and the files and thumbnails its loads produce.
 * Each operation copies `state_`, changes the copy, starts whatever loads the copy now allows and
 * publishes it at the end. A load resolves the file, decodes a thumbnail and comes back through
 * completeLoad(), which frees its place for the next one. The maps of loads, resolvers, files and
 * thumbnails share the attachment identifier as key, and drop() clears one identifier from all
 * four.
 */
#include "AppComposition/Attachments/TaskAttachmentPreviewStore.h"

#include <utility>
#include <vector>

#include "AppComposition/Attachments/AttachmentCancellation.h"
#include "AppComposition/Attachments/AttachmentPreviewSizes.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {
namespace {

using app_logic::TaskAttachmentPreviewPhase;
using app_logic::TaskAttachmentPreviewState;

}  // namespace

TaskAttachmentPreviewStore::TaskAttachmentPreviewStore(Parts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {}

TaskAttachmentPreviewStore::~TaskAttachmentPreviewStore() = default;

void TaskAttachmentPreviewStore::sync() {
    std::vector<app_logic::TaskAttachmentPreviewItem> items;
    if (const auto context = parts_.context()) {
        for (const auto& attachment : context->task.attachments) {
            items.push_back({.id = attachment.id.value, .mimeType = attachment.mimeType.value});
        }
    }
    auto next = state_;
    // Images that left are dropped before new loads start, so their loads are cancelled and their
    // resolvers released first.
    for (const auto& gone : next.sync(items)) {
        drop(gone);
    }
    startLoads(next);
    publish(std::move(next));
}

void TaskAttachmentPreviewStore::retry(const std::string& attachmentId) {
    auto next = state_;
    // A refused retry starts nothing and signals nothing.
    if (!next.retry(attachmentId)) {
        return;
    }
    startLoads(next);
    publish(std::move(next));
}

void TaskAttachmentPreviewStore::setBackground(bool background) {
    auto next = state_;
    if (background) {
        // `loads_` holds only unfinished loads, since completeLoad() removes its own entry. They
        // are cancelled before the resolvers they use are released.
        for (const auto& interrupted : next.suspend()) {
            if (const auto load = loads_.find(interrupted); load != loads_.end()) {
                load->second.cancel();
                loads_.erase(load);
            }
        }
        releaseAllResolvers();
    } else {
        next.resume();
        startLoads(next);
    }
    publish(std::move(next));
}

void TaskAttachmentPreviewStore::cancel() {
    auto next = state_;
    (void)next.suspend();
    // The identifiers are collected first because drop() erases from the very maps being walked. A
    // running load has its identifier in both maps and is listed twice; the second drop() finds
    // nothing and does nothing.
    std::vector<std::string> held;
    for (const auto& [attachmentId, load] : loads_) {
        held.push_back(attachmentId);
    }
    for (const auto& [attachmentId, resolver] : resolvers_) {
        held.push_back(attachmentId);
    }
    for (const auto& attachmentId : held) {
        drop(attachmentId);
    }
    // Images whose resolver was already released in the background are not in `held`, so their
    // entries are still here and are cleared now.
    if (!thumbnails_.empty()) {
        thumbnails_.clear();
        Q_EMIT thumbnailsChanged();
    }
    if (!files_.empty()) {
        files_.clear();
        Q_EMIT filesChanged();
    }
    publish(TaskAttachmentPreviewState(TaskAttachmentPreviewState::defaultMaxConcurrentLoads));
}

QCoro::Task<std::optional<QImage>> TaskAttachmentPreviewStore::viewerImage(
    std::string attachmentId, std::int64_t maxPixelSize) {
    const auto file = files_.find(attachmentId);
    if (file == files_.end()) {
        co_return std::nullopt;
    }
    // The decoder is copied into the coroutine, which therefore does not touch the store again
    // once it waits, even if the store is destroyed meanwhile.
    const auto decode = parts_.decode;
    try {
        auto decoding = decode(file->second, maxPixelSize);
        co_return co_await std::move(decoding);
    } catch (...) {
        co_return std::nullopt;
    }
}

void TaskAttachmentPreviewStore::startLoads(TaskAttachmentPreviewState& next) {
    for (const auto& attachmentId : next.startNext()) {
        const auto context = parts_.context();
        // The attachment can be gone from the current context although the queue still names it.
        // It is then finished as failed, without a call to `onFailure`.
        const auto* attachment = context ? findAttachment(*context, attachmentId) : nullptr;
        if (!attachment) {
            next.finish(attachmentId, false);
            continue;
        }
        auto& resolver = resolvers_[attachmentId];
        // A resolver left from an earlier attempt is used again; a new one is made only on the
        // first load or after a release.
        if (!resolver) {
            resolver = parts_.makeResolver();
        }
        QPointer<TaskAttachmentPreviewStore> self(this);
        // The lambda passes its captures by value to a static coroutine, whose frame then owns
        // them. A coroutine lambda would instead read captures that vanish with the closure.
        loads_.insert_or_assign(attachmentId,
                                runtime::spawn([self, attachmentId, resolver, context = *context,
                                                attachment = *attachment, decode = parts_.decode](
                                                   runtime::CancellationToken token) {
                                    return loadSteps(self, attachmentId, resolver, context,
                                                     attachment, decode, std::move(token));
                                }));
    }
}

QCoro::Task<void> TaskAttachmentPreviewStore::loadSteps(
    QPointer<TaskAttachmentPreviewStore> self, std::string attachmentId,
    std::shared_ptr<TaskAttachmentFileResolving> resolver, TaskAttachmentContext context,
    domain::TaskAttachment attachment, Decode decode, runtime::CancellationToken token) {
    std::optional<Loaded> loaded;
    std::exception_ptr failure;
    try {
        auto resolving = resolver->resolve(std::move(context), std::move(attachment), token);
        auto file = co_await std::move(resolving);
        // Stops a load cancelled during the resolve before it spends time decoding.
        token.throwIfCancelled();
        auto decoding = decode(file, AttachmentPreviewSizes::thumbnailMaxPixelSize);
        auto thumbnail = co_await std::move(decoding);
        // `decode` takes its path by value, so `file` is still intact here and can be moved.
        loaded = Loaded{.file = std::move(file), .thumbnail = std::move(thumbnail)};
    } catch (...) {
        failure = std::current_exception();
    }
    // Cancellation may also arrive during the decode, and the store may be gone; in either case
    // the result is discarded and nothing is reported.
    if (token.isCancelled() || !self) {
        co_return;
    }
    self->completeLoad(attachmentId, std::move(loaded), failure);
}

void TaskAttachmentPreviewStore::completeLoad(const std::string& attachmentId,
                                              std::optional<Loaded> loaded,
                                              const std::exception_ptr& failure) {
    // Guards against a result whose attachment has left the queue or gone back to waiting since
    // the load began.
    if (state_.phase(attachmentId) != TaskAttachmentPreviewPhase::loading) {
        return;
    }
    loads_.erase(attachmentId);
    auto next = state_;
    if (loaded) {
        // The file is stored before the thumbnail is announced, so a listener to
        // thumbnailsChanged() can already call viewerImage(). The phase still reads as loading
        // until publish() below.
        files_.insert_or_assign(attachmentId, std::move(loaded->file));
        Q_EMIT filesChanged();
        thumbnails_.insert_or_assign(attachmentId, std::move(loaded->thumbnail));
        Q_EMIT thumbnailsChanged();
    }
    // Finishing frees a place that startLoads() fills in the same copy. With two places and images
    // a, b and c, the end of a gives one stateChanged(), showing a finished and both b and c
    // loading.
    next.finish(attachmentId, loaded.has_value());
    startLoads(next);
    publish(std::move(next));
    // Reported after publishing, so the handler sees the final phase. A cancellation thrown by the
    // resolver also ends the load as failed, but is not reported.
    if (!loaded && !isCancellation(failure)) {
        parts_.onFailure(failure);
    }
}

void TaskAttachmentPreviewStore::drop(const std::string& attachmentId) {
    if (const auto load = loads_.find(attachmentId); load != loads_.end()) {
        load->second.cancel();
        loads_.erase(load);
    }
    if (const auto resolver = resolvers_.find(attachmentId); resolver != resolvers_.end()) {
        // The entry is taken out of the map before the callback runs, so a callback that reads or
        // changes the store does not meet a half-released resolver.
        auto released = std::move(resolver->second);
        resolvers_.erase(resolver);
        parts_.releaseResolver(std::move(released));
    }
    if (thumbnails_.erase(attachmentId) > 0) {
        Q_EMIT thumbnailsChanged();
    }
    if (files_.erase(attachmentId) > 0) {
        Q_EMIT filesChanged();
    }
}

void TaskAttachmentPreviewStore::releaseAllResolvers() {
    // Emptying the member first lets the loop walk a local map, which no callback can alter.
    auto released = std::exchange(resolvers_, {});
    for (auto& [attachmentId, resolver] : released) {
        parts_.releaseResolver(std::move(resolver));
    }
}

// The one place that assigns `state_` after construction.
void TaskAttachmentPreviewStore::publish(TaskAttachmentPreviewState next) {
    runtime::assignIfChanged(state_, std::move(next), [this] { Q_EMIT stateChanged(); });
}

}  // namespace quorla::app_composition
