/*
 * Wires a viewer service to the runtime's shared cache and file store and to the HTTP client given
 * for that viewer. The parts are mostly closures that own what they need through shared pointers,
 * so they do not depend on the runtime reference or the inputs after the call. File work runs as
 * coroutines on the store's actor, and showing a file looks up the anchor only at that moment. A
 * new viewer is also put in the runtime's list, where the cancelling of a scope finds it.
 */
#include "Quorla/Root/Attachments/RootAttachmentViewer.h"

#include <filesystem>
#include <string_view>
#include <utility>

#include <QString>
#include <QUrl>

#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentCacheFileStoreActor.h"
#include "Files/AttachmentHTTPClient.h"
#include "Files/AttachmentShareSheet.h"
#include "Files/AttachmentShareSheetError.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Quorla/Root/RootClocks.h"
#include "UI/Components/UIPresentationAnchor.h"

namespace quorla::app {
namespace {

using Files = std::shared_ptr<files::AttachmentCacheFileStoreActor>;

// Free coroutines with their arguments copied: the closures that start them may go first.
QCoro::Task<std::string> viewerRead(Files files, std::string key) {
    // Named: GCC 12 destroys a co_await's temporaries twice.
    auto reading = files->run(
        [key](const files::AttachmentCacheFileStore& store) { return store.readBytes(key); });
    co_return co_await std::move(reading);
}

// Errors end here, so a caller that awaits a removal cannot tell a failed one from a finished one.
QCoro::Task<void> viewerDiscard(Files files, std::string key) {
    try {
        auto removing =
            files->run([key](const files::AttachmentCacheFileStore& store) { store.remove(key); });
        co_await std::move(removing);
    } catch (...) {
        // A staging file left behind is found by the cache's next cleaning.
    }
}

QCoro::Task<void> viewerPresent(QPointer<ui::UIPresentationAnchor> anchor,
                                std::filesystem::path file, std::string fileName) {
    // The anchor is a QPointer and turns null once its widget is destroyed, which may happen
    // between opening a file and showing it. That case and an anchor without a source both end in
    // openFailed, thrown to whoever awaits the task.
    const std::optional<ui::UIPresentationAnchor::Source> source =
        anchor ? anchor->source() : std::nullopt;
    if (!source) {
        throw files::AttachmentShareSheetError::openFailed;
    }
    auto presenting = files::AttachmentShareSheet::present(
        QUrl::fromLocalFile(QString::fromStdString(file.string())),
        QString::fromStdString(fileName), source->item, source->rect);
    co_await std::move(presenting);
}

}  // namespace

app_composition::TaskAttachmentViewerService::Parts rootAttachmentViewerParts(
    const RootAttachmentRuntime& runtime, RootAttachmentViewerInputs inputs) {
    // Copied out before the other inputs are moved away, because several closures below share this
    // one client.
    const std::shared_ptr<files::AttachmentHTTPClient> http = inputs.http;
    const Files files = runtime.files;
    // The same directory key that RootAttachmentRuntime::cancelScopeTransfers uses on the
    // runtime's client. Here it selects the scope's downloads on the viewer's client, so
    // cancelling the viewer's transfers does not reach those of another client.
    const std::string scopeKey = inputs.scope.directoryKey();
    return {
        .scope = inputs.scope,
        .cache = runtime.cache,
        .api = std::move(inputs.api),
        .expectedDeliveryOrigin = std::move(inputs.expectedDeliveryOrigin),
        .download =
            [http, files](files::AttachmentHTTPRequest request, std::string key, std::string leaf,
                          runtime::CancellationToken token) {
                // The file store's actor travels with each download, so the bytes land in the same
                // store that read and discard work on.
                return http->download(std::move(request), std::move(key), std::move(leaf), files,
                                      std::move(token));
            },
        .read = [files](std::string key) { return viewerRead(files, std::move(key)); },
        .hash =
            [](std::string_view bytes) {
                return files::AttachmentCacheFileStore::sha256Hex(bytes);
            },
        .discard = [files](std::string key) { return viewerDiscard(files, std::move(key)); },
        .present =
            [anchor = inputs.anchor](std::filesystem::path file, std::string fileName) {
                return viewerPresent(anchor, std::move(file), std::move(fileName));
            },
        .cancelDownloads = [http, scopeKey] { http->cancelDownloads(scopeKey); },
        .waitForIdle = [http, scopeKey] { return http->waitForIdle(scopeKey); },
        .now = [] { return nowMillisecondsWhole(); },
    };
}

std::shared_ptr<app_composition::TaskAttachmentViewerService> makeRootAttachmentViewer(
    RootAttachmentRuntime& runtime, RootAttachmentViewerInputs inputs) {
    auto viewer = app_composition::TaskAttachmentViewerService::create(
        rootAttachmentViewerParts(runtime, std::move(inputs)));
    // The list shares ownership, so the viewer stays alive after its host drops it; the host has
    // to call RootAttachmentRuntime::release to take it out.
    runtime.viewers.push_back(viewer);
    return viewer;
}

}  // namespace quorla::app
