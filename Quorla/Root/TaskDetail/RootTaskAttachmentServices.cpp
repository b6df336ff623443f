/*
 * Keeps one task detail's attachment stores in step with the identity of the task shown. Both
 * appear() and a refresh() that finds a new identity spawn build(), which tears down the old set,
 * waits for the old viewer to finish and then makes either previews alone or the full set. With
 * the same identity, refresh() at most syncs the previews. The object can go while a coroutine
 * waits, so coroutines hold QPointers and test them after resuming. Picker results go to the store
 * held when they arrive, and the stores' signals are passed on as `changed` and `pickersChanged`.
 */
#include "Quorla/Root/TaskDetail/RootTaskAttachmentServices.h"

#include <filesystem>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

#include "AppComposition/Attachments/TaskAttachmentPreviewStore.h"
#include "AppComposition/Attachments/TaskAttachmentRPC.h"
#include "AppComposition/Attachments/TaskAttachmentStore.h"
#include "AppComposition/Attachments/TaskAttachmentUploadService.h"
#include "AppComposition/Attachments/TaskAttachmentUploadTransfer.h"
#include "AppComposition/Attachments/TaskAttachmentViewerService.h"
#include "AppComposition/TaskDetail/TaskDetailStore.h"
#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "AppLogic/Attachments/AttachmentCacheScope.h"
#include "Domain/Core/RawValue.h"
#include "Files/AttachmentFileImportError.h"
#include "Files/AttachmentFileImporter.h"
#include "Files/AttachmentImageDownsampler.h"
#include "Files/AttachmentPhotoImporter.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Quorla/Root/Attachments/RootAttachmentViewer.h"
#include "Quorla/Root/RootLifecyclePhases.h"
#include "Runtime/Offload.h"

namespace quorla::app {
namespace {

using app_composition::TaskAttachmentPreviewStore;
using app_composition::TaskAttachmentStore;
using app_composition::TaskAttachmentViewerService;

// Holds the detail weakly until it runs, so a removal asked for after the detail is gone answers
// false. Once locked, the pointer lives in the coroutine frame and keeps the detail alive until
// the removal has ended.
QCoro::Task<bool> attachmentServicesRemove(std::weak_ptr<app_composition::TaskDetailStore> weak,
                                           domain::AttachmentId id) {
    const auto detail = weak.lock();
    if (!detail) {
        co_return false;
    }
    // Named: GCC 12 destroys a co_await's temporaries twice.
    auto removing = detail->removeAttachment(std::move(id));
    co_return co_await std::move(removing);
}

QCoro::Task<QImage> attachmentServicesDecode(std::filesystem::path file,
                                             std::int64_t maxPixelSize) {
    auto loading = files::AttachmentImageDownsampler::load(
        QUrl::fromLocalFile(QString::fromStdString(file.string())), maxPixelSize);
    co_return co_await std::move(loading);
}

}  // namespace

// Resetting an owned pointer empties it at once, but the object lives until the event loop handles
// the deletion. Until then QPointers to it stay set and its callbacks can still run, which is why
// the stores are cancelled before they are reset and why their callbacks must not rely on this
// object.
void RootTaskAttachmentServices::Deleter::operator()(QObject* object) const {
    // Its own signal or coroutine may be what tears it down.
    object->deleteLater();
}

RootTaskAttachmentServices::RootTaskAttachmentServices(
    std::shared_ptr<app_composition::TaskDetailStore> detail, RootTaskAttachmentInputs inputs,
    Notices notices, QObject* parent)
    : QObject(parent),
      detail_(std::move(detail)),
      inputs_(std::move(inputs)),
      notices_(std::move(notices)) {
    // The detail is shared and may outlive this object; naming `this` as the receiver ends the
    // connections with it. Signals that come before appear() are ignored by refresh().
    connect(detail_.get(), &app_composition::TaskDetailStore::taskChanged, this,
            &RootTaskAttachmentServices::refresh);
    connect(detail_.get(), &app_composition::TaskDetailStore::loadingChanged, this,
            &RootTaskAttachmentServices::refresh);
}

// Work is cancelled while the members still exist: the viewer is released through `runtime_`, and
// the stores' own deletion is deferred past this destructor.
RootTaskAttachmentServices::~RootTaskAttachmentServices() {
    abandon();
}

// Worked out afresh at each call, so the stores' context callbacks see the present user and task
// rather than those at build time.
std::optional<app_composition::TaskAttachmentContext> RootTaskAttachmentServices::context() const {
    return rootTaskAttachmentContext(
        *detail_, inputs_.signedInUserID ? inputs_.signedInUserID() : std::string());
}

// The request flag and the source are tested together, and the source has one value, so this and
// photoPickerPresented() are never both true.
bool RootTaskAttachmentServices::filePickerPresented() const {
    return store_ && store_->selectionRequested() &&
           store_->selectionSource() == app_logic::AttachmentSelectionSource::files;
}

bool RootTaskAttachmentServices::photoPickerPresented() const {
    return store_ && store_->selectionRequested() &&
           store_->selectionSource() == app_logic::AttachmentSelectionSource::photoLibrary;
}

QStringList RootTaskAttachmentServices::fileNameFilters() const {
    return files::AttachmentFileImporter::allowedContentTypes();
}

ui::SharedImage RootTaskAttachmentServices::sharedThumbnail(const std::string& attachmentID,
                                                            const QImage& image) const {
    // A new entry starts with key 0 and a null image, so the null test fills it whatever the
    // image's key is. Afterwards the QImage cache key decides: two calls with key 7 return the
    // same shared image, and a call with key 8 replaces it.
    auto& [key, shared] = thumbnails_[attachmentID];
    if (shared.isNull() || key != image.cacheKey()) {
        key = image.cacheKey();
        shared = ui::SharedImage(std::make_shared<const QImage>(image));
    }
    return shared;
}

namespace {

// The folder of the file last imported, shared by every task's importer of the process.
QString& lastImportFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QUrl RootTaskAttachmentServices::filesFolder() {
    const QString& last = lastImportFolder();
    return QUrl::fromLocalFile(last.isEmpty() ? QDir::homePath() : last);
}

QUrl RootTaskAttachmentServices::picturesFolder() const {
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

void RootTaskAttachmentServices::appear() {
    if (appeared_) {
        return;
    }
    // Set before anything is built, so a second appear() without a disappear() between them does
    // nothing.
    appeared_ = true;
    // The phase is taken before the build is spawned, because the build hands background() to the
    // new stores.
    followScenePhase();
    const auto current = context();
    // Identity and items are noted before the build runs, so a refresh() during the build compares
    // with what is being built and doesn't start it again.
    identity_ = rootTaskAttachmentIdentity(current);
    previewItems_ = rootTaskAttachmentPreviewItems(current);
    buildTask_ = runtime::spawn([self = QPointer(this)](runtime::CancellationToken token) {
        return build(self, std::move(token));
    });
}

void RootTaskAttachmentServices::disappear() {
    // Cleared first, so a signal raised while abandoning finds refresh() inactive. A later
    // appear() then builds again, even for the same task.
    appeared_ = false;
    abandon();
}

void RootTaskAttachmentServices::abandon() {
    if (buildTask_) {
        buildTask_->cancel();
    }
    if (phaseTask_) {
        phaseTask_->cancel();
        // Emptied as well as cancelled, since followScenePhase() starts a follower only when there
        // is none.
        phaseTask_.reset();
    }
    if (store_) {
        store_->cancelPresentation();
    }
    if (previews_) {
        previews_->cancel();
    }
    // The viewer is released but its pointer stays, so the next build() can still wait for it.
    // With injected previews there is neither a viewer nor a runtime here.
    if (viewer_ && runtime_) {
        runtime_->release(viewer_);
    }
}

void RootTaskAttachmentServices::refresh() {
    if (!appeared_) {
        return;
    }
    const auto current = context();
    RootTaskAttachmentIdentity identity = rootTaskAttachmentIdentity(current);
    std::vector<app_logic::TaskAttachmentPreviewItem> items =
        rootTaskAttachmentPreviewItems(current);
    // Going from {"u1", "w1", "t1"} to {"u1", "w1", "t2"} rebuilds everything; a new attachment on
    // t1 leaves the identity alone and reaches only the sync below.
    if (identity != identity_) {
        identity_ = std::move(identity);
        previewItems_ = std::move(items);
        if (buildTask_) {
            // The earlier build may be waiting for an old viewer. Its token makes it stop when it
            // resumes, so it doesn't build beside the new one.
            buildTask_->cancel();
        }
        buildTask_ = runtime::spawn([self = QPointer(this)](runtime::CancellationToken token) {
            return build(self, std::move(token));
        });
    } else if (items != previewItems_) {
        previewItems_ = std::move(items);
        if (previews_) {
            previews_->sync();
        }
    }
    // Whether there is a context at all shows in the presentation.
    Q_EMIT changed();
}

QCoro::Task<void> RootTaskAttachmentServices::build(QPointer<RootTaskAttachmentServices> self,
                                                    runtime::CancellationToken token) {
    if (!self || token.isCancelled()) {
        co_return;
    }
    // Kept here because tearDown() clears `viewer_`, and the wait below needs the old viewer.
    const std::shared_ptr<TaskAttachmentViewerService> old = self->viewer_;
    self->tearDown();
    if (old) {
        auto waiting = old->waitUntilCancelled();
        co_await std::move(waiting);
        // During the wait the object may have been destroyed, or another refresh may have
        // cancelled this build.
        if (!self || token.isCancelled()) {
            co_return;
        }
    }
    // Read after the wait, so the build is for the task shown now. Without a context the services
    // stay torn down until the identity changes or the screen appears again.
    const auto context = self->context();
    if (!context) {
        co_return;
    }
    // An injected resolver wins over the runtime; neither the runtime nor a server client is then
    // asked for.
    if (self->inputs_.previewResolver) {
        self->buildPreviewsOnly(self->inputs_.previewResolver);
        co_return;
    }
    const std::shared_ptr<RootAttachmentRuntime> runtime =
        self->inputs_.runtime ? self->inputs_.runtime() : nullptr;
    if (!runtime) {
        co_return;
    }
    const RootTaskAttachmentIdentity noted = rootTaskAttachmentIdentity(context);
    std::shared_ptr<app_logic::TaskAppRPC> rpc =
        self->inputs_.featureRPC ? self->inputs_.featureRPC(context->userId.value) : nullptr;
    // The identity is compared again after the callbacks have run, so a client made for one user
    // is not used for another. The noted user identifier is never empty, so equality also proves
    // that there is still a context, which buildFull() reads without a test.
    if (!self || token.isCancelled() || !rpc ||
        rootTaskAttachmentIdentity(self->context()) != noted) {
        co_return;
    }
    self->buildFull(runtime, std::move(rpc));
}

void RootTaskAttachmentServices::tearDown() {
    if (store_) {
        store_->cancelPresentation();
    }
    if (previews_) {
        previews_->cancel();
    }
    if (viewer_ && runtime_) {
        runtime_->release(viewer_);
    }
    // Noted before the resets: a first build has nothing to tear down and so raises no signals.
    // Otherwise they come after all three pointers are empty, so listeners don't reach a store on
    // its way out.
    const bool had = store_ || previews_ || viewer_;
    store_.reset();
    viewer_.reset();
    previews_.reset();
    if (had) {
        Q_EMIT changed();
        Q_EMIT pickersChanged();
    }
}

void RootTaskAttachmentServices::buildPreviewsOnly(
    const std::shared_ptr<app_composition::TaskAttachmentFileResolving>& resolver) {
    // The callback gets a QPointer because the store's deferred deletion can outlast this object;
    // it then answers that there is no context.
    const QPointer<RootTaskAttachmentServices> self(this);
    previews_ = Owned<TaskAttachmentPreviewStore>(new TaskAttachmentPreviewStore({
        .context = [self] { return self ? self->context() : std::nullopt; },
        .makeResolver = [resolver] { return resolver; },
        .releaseResolver =
            [](const std::shared_ptr<app_composition::TaskAttachmentFileResolving>& released) {
                if (released) {
                    // This resolver was not registered with a runtime, so letting go of it means
                    // cancelling it directly.
                    released->cancel();
                }
            },
        .decode = attachmentServicesDecode,
        .onFailure = [](const std::exception_ptr&) {},
    }));
    // The order counts: signals are connected and the phase is set before the first sync, so its
    // changes are heard and it runs with the right background state. setPhase() reports later
    // changes only.
    follow(*previews_);
    previews_->setBackground(background());
    previews_->sync();
    ++builds_;
    Q_EMIT changed();
}

void RootTaskAttachmentServices::buildFull(const std::shared_ptr<RootAttachmentRuntime>& runtime,
                                           std::shared_ptr<app_logic::TaskAppRPC> rpc) {
    const auto context = this->context();
    // Kept so that the viewer is released to the runtime it was made with, whatever
    // `inputs_.runtime` answers later.
    runtime_ = runtime;
    const QPointer<RootTaskAttachmentServices> self(this);
    const app_composition::TaskAttachmentRPC api(
        std::move(rpc), app_composition::TaskAttachmentRPC::wallClockMilliseconds,
        inputs_.localUploadOrigin);
    // Made from user and workspace without the task, so two tasks of one workspace get the same
    // scope.
    const app_logic::AttachmentCacheScope scope =
        app_logic::AttachmentCacheScope::of(context->userId, context->task.workspaceId);
    const std::shared_ptr<files::AttachmentHTTPClient> http =
        RootAttachmentRuntime::makeTransferClient();
    // The anchor is a member of this object, and viewers can outlive it through callbacks that
    // hold them; the QPointer then turns null.
    const QPointer<ui::UIPresentationAnchor> anchor(&shareAnchor_);
    const std::optional<std::string> origin = inputs_.expectedDeliveryOrigin;
    std::shared_ptr<TaskAttachmentViewerService> viewer =
        makeRootAttachmentViewer(*runtime, {.scope = scope,
                                            .api = api,
                                            .expectedDeliveryOrigin = origin,
                                            .http = http,
                                            .anchor = anchor});
    app_composition::TaskAttachmentUploadTransfer transfer =
        app_composition::attachmentHTTPUploadTransfer(http);
    auto uploads = std::make_unique<app_composition::TaskAttachmentUploadService>(
        api, std::move(transfer.upload), std::move(transfer.cancelUpload));
    viewer_ = viewer;
    const std::weak_ptr<app_composition::TaskDetailStore> detail = detail_;
    store_ = Owned<TaskAttachmentStore>(new TaskAttachmentStore({
        .uploadService = std::move(uploads),
        .context = [self] { return self ? self->context() : std::nullopt; },
        .openFile =
            [viewer](app_composition::TaskAttachmentContext opened,
                     domain::TaskAttachment attachment, runtime::CancellationToken token) {
                // The capture owns the viewer, so it lives as long as the store's callback does,
                // even after `viewer_` is reset. The cancel callback below holds it weakly and
                // does nothing once it is gone.
                return viewer->open(std::move(opened), std::move(attachment), std::move(token));
            },
        .cancelViewer =
            [weak = std::weak_ptr(viewer)] {
                if (const auto held = weak.lock()) {
                    held->cancel();
                }
            },
        .remove =
            [detail](domain::AttachmentId id) {
                return attachmentServicesRemove(detail, std::move(id));
            },
        .notice = notices_.store,
        .limitPrompt = notices_.limitPrompt,
        .analytics = inputs_.analytics ? inputs_.analytics() : nullptr,
    }));
    follow(*store_);
    store_->setBackground(background());
    previews_ = Owned<TaskAttachmentPreviewStore>(new TaskAttachmentPreviewStore({
        .context = [self] { return self ? self->context() : std::nullopt; },
        .makeResolver = [runtime, scope, api, origin, anchor]()
            -> std::shared_ptr<app_composition::TaskAttachmentFileResolving> {
            // Previews get a viewer and a transfer client of their own, apart from the ones used
            // for opening and uploading. Everything is captured by value, so this doesn't need the
            // services object to exist.
            return makeRootAttachmentViewer(*runtime,
                                            {.scope = scope,
                                             .api = api,
                                             .expectedDeliveryOrigin = origin,
                                             .http = RootAttachmentRuntime::makeTransferClient(),
                                             .anchor = anchor});
        },
        .releaseResolver =
            [runtime](
                const std::shared_ptr<app_composition::TaskAttachmentFileResolving>& released) {
                // The preview store knows its resolver by the interface alone; the cast recovers
                // the viewer type made above, which the runtime's release takes.
                runtime->release(std::dynamic_pointer_cast<TaskAttachmentViewerService>(released));
            },
        .decode = attachmentServicesDecode,
        .onFailure = notices_.previewFailure,
    }));
    follow(*previews_);
    previews_->setBackground(background());
    previews_->sync();
    ++builds_;
    // Raised once both stores are in place, so a listener finds the full set. The pickers are
    // announced too, since their getters read the new store.
    Q_EMIT changed();
    Q_EMIT pickersChanged();
}

void RootTaskAttachmentServices::follow(TaskAttachmentStore& store) {
    // A selection request is connected here and again below, as it affects both the pickers and
    // the presentation; a change of source concerns the pickers alone.
    for (const auto signal : {&TaskAttachmentStore::selectionRequestedChanged,
                              &TaskAttachmentStore::selectionSourceChanged}) {
        connect(&store, signal, this, &RootTaskAttachmentServices::pickersChanged);
    }
    for (const auto signal :
         {&TaskAttachmentStore::selectionRequestedChanged, &TaskAttachmentStore::openingIdChanged,
          &TaskAttachmentStore::deletingIdChanged, &TaskAttachmentStore::deleteFailedIdChanged}) {
        connect(&store, signal, this, &RootTaskAttachmentServices::changed);
    }
    // The upload service was moved into the store, so it is reached through it. Its signals are
    // connected directly to `changed`.
    app_composition::TaskAttachmentUploadService* uploads = &store.uploadService();
    for (const auto signal :
         {&app_composition::TaskAttachmentUploadService::stateChanged,
          &app_composition::TaskAttachmentUploadService::hasPendingCompletionChanged}) {
        connect(uploads, signal, this, &RootTaskAttachmentServices::changed);
    }
}

void RootTaskAttachmentServices::follow(TaskAttachmentPreviewStore& previews) {
    for (const auto signal : {&TaskAttachmentPreviewStore::stateChanged,
                              &TaskAttachmentPreviewStore::thumbnailsChanged}) {
        connect(&previews, signal, this, &RootTaskAttachmentServices::changed);
    }
}

void RootTaskAttachmentServices::followScenePhase() {
    if (!inputs_.lifecycle || phaseTask_) {
        return;
    }
    // Read at once, so background() is right before the follower reports anything. If the follower
    // then reports the same phase, setPhase() drops it. Without a lifecycle source the phase stays
    // active.
    phase_ = inputs_.lifecycle->currentPhase();
    phaseTask_ = followLifecyclePhases(
        inputs_.lifecycle, this, [this](app_logic::AppLifecyclePhase phase) { setPhase(phase); });
}

void RootTaskAttachmentServices::setPhase(app_logic::AppLifecyclePhase phase) {
    if (phase == phase_) {
        return;
    }
    phase_ = phase;
    if (store_) {
        store_->setBackground(background());
    }
    if (previews_) {
        previews_->setBackground(background());
    }
}

void RootTaskAttachmentServices::fileImported(const QUrl& url) {
    const QPointer<TaskAttachmentStore> store = store_.get();
    if (!store) {
        return;
    }
    // Withdrawn before the result is looked at, so the picker's request ends whether the file is
    // accepted or not.
    store->setSelectionRequested(false);
    const auto current = context();
    if (url.isEmpty() || !current) {
        // An empty URL or a context lost while the picker was open is reported just as
        // fileImportCancelled() reports a cancellation; a URL that is not a local file gets the
        // other value.
        store->selectionFailed(true);
        return;
    }
    if (!url.isLocalFile()) {
        store->selectionFailed(false);
        return;
    }
    // Remembered before the file is read, so the folder counts even if the import fails:
    // /home/u/docs/a.pdf leaves /home/u/docs.
    lastImportFolder() = QFileInfo(url.toLocalFile()).absolutePath();
    // Not kept: closing the detail lets the read finish, and the store drops a late result.
    runtime::spawn([store, url, current = *current] { return importFile(store, url, current); });
}

// Static and given copies, so it doesn't depend on the services object and uses the compression
// setting of the moment the file was picked.
QCoro::Task<void> RootTaskAttachmentServices::importFile(
    QPointer<TaskAttachmentStore> store, QUrl url, app_composition::TaskAttachmentContext context) {
    std::optional<files::AttachmentImportedFile> file;
    std::exception_ptr failure;
    try {
        auto reading = runtime::offload([url, compress = context.compressAttachmentImages] {
            return files::AttachmentFileImporter::read(url, compress, std::nullopt, std::nullopt);
        });
        file = co_await std::move(reading);
    } catch (...) {
        // Kept rather than reported here, so that success and failure both pass the test for a
        // vanished store first.
        failure = std::current_exception();
    }
    if (!store) {
        co_return;
    }
    if (failure) {
        store->selectionFailed(failure);
        co_return;
    }
    // `file` is set from here on, as a failed read has already returned. A type text with no
    // matching enum value is reported as an error of its own, through the same call as a read
    // error.
    const std::optional<domain::AttachmentMimeType> kind =
        domain::fromRawValue<domain::AttachmentMimeType>(file->mimeType);
    if (!kind) {
        store->selectionFailed(
            std::make_exception_ptr(files::AttachmentFileImportError::unsupportedMime));
        co_return;
    }
    auto selecting =
        store->selected(std::move(file->bytes), std::move(file->fileName), *kind, file->byteSize);
    co_await std::move(selecting);
}

void RootTaskAttachmentServices::fileImportCancelled() {
    if (store_) {
        store_->setSelectionRequested(false);
        store_->selectionFailed(true);
    }
}

void RootTaskAttachmentServices::photoPicked(const QUrl& url) {
    const QPointer<TaskAttachmentStore> store = store_.get();
    if (!store) {
        return;
    }
    // An empty URL counts as closing the picker without a choice.
    if (url.isEmpty()) {
        store->photoPickerDismissed();
        return;
    }
    runtime::spawn([store, url]() -> QCoro::Task<void> {
        if (store) {
            auto importing = store->importPhoto([url](bool compress) {
                // The store supplies `compress` when it calls the reader, unlike the file import,
                // which takes the setting from the context. The URL is copied into the reader, so
                // it doesn't depend on this call's argument.
                return files::AttachmentPhotoImporter::read(url, compress);
            });
            co_await std::move(importing);
        }
    });
}

void RootTaskAttachmentServices::photoPickerClosed() {
    // The store may have been torn down while the picker was open; there is then no request left
    // to dismiss.
    if (store_) {
        store_->photoPickerDismissed();
    }
}

}  // namespace quorla::app
