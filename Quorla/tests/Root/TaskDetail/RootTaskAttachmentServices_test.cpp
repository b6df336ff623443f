// The task detail's attachment services over the real detail store of a real account, the real
// attachment runtime in a temporary caches folder, the server's gRPC-Web peer and an HTTP server
// for the PUT: when they are built and torn down, the pickers in the shown detail, the uploads'
// failures, and the attachment actions without services.
#include "Quorla/Root/TaskDetail/RootTaskAttachmentServices.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QUrl>

#include "AppComposition/Attachments/TaskAttachmentFileResolving.h"
#include "AppComposition/Attachments/TaskAttachmentOpenFailure.h"
#include "AppComposition/Attachments/TaskAttachmentPreviewStore.h"
#include "AppComposition/Attachments/TaskAttachmentStore.h"
#include "AppComposition/Attachments/TaskAttachmentUploadService.h"
#include "AppComposition/Attachments/TaskAttachmentViewerService.h"
#include "AppComposition/testing/Attachments/TaskAttachmentAnswers.h"
#include "AppLogic/Config/ClientMetadata.h"
#include "AppLogic/RPCPolicy/RPCFailure.h"
#include "Files/AttachmentCacheFileStore.h"
#include "Files/AttachmentHTTPClient.h"
#include "Quorla/Root/Attachments/RootAttachmentRuntime.h"
#include "Quorla/Root/TaskDetail/RootTaskDetailHost.h"
#include "Quorla/tests/Root/TaskDetail/RootTaskDetailHostScene.h"
#include "RPC/Transport/TaskAppServiceTransport.h"
#include "RPC/testing/GrpcWebPeer.h"
#include "RPC/testing/StubHttpServer.h"
#include "RPC/testing/TestClientMetadata.h"
#include "RPC/testing/TransportFakes.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/FakeClock.h"
#include "UI/Components/PhotoPickerFiles.h"
#include "UI/Components/UIPresentationAnchor.h"
#include "UI/Notices/NoticeSlot.h"
#include "UI/TaskDetail/TaskAttachmentActions.h"

namespace quorla::app {
namespace root_task_attachment_services_test {

using app_composition::TaskAttachmentUploadFailure;
using app_composition::TaskAttachmentUploadHTTPError;
using runtime::runToCompletion;
using runtime::runUntil;
using testing::DetailScene;

// Attachment identifiers are 16 bytes in unpadded base64url.
constexpr char kFirstAttachment[] = "aaaaaaaaaaaaaaaaaaaaaA";
// The 22 characters carry 132 bits for 128 bits of data: 21 characters give 126, and the last adds
// the missing 2 and four zero bits. It must therefore be one whose low four bits are zero, such as
// "A" (0) or "Q" (16); another ending would not be the canonical form of any 16 bytes.
constexpr char kSecondAttachment[] = "bbbbbbbbbbbbbbbbbbbbbQ";

// The file name and object key come from the ID, so attachments with different IDs share neither.
// The name ends in ".png" whatever the MIME type is, so a test that cares about the type must go
// by `mimeType`.
domain::TaskAttachment attachmentServicesAttachment(const std::string& id,
                                                    const std::string& mimeType) {
    return {.byteSize = 5,
            .contentHash = domain::AttachmentContentHash{std::string(
                app_composition::testing::kAttachmentContentHash)},
            .createdAt = {.seconds = 1'700'000'000, .nanoseconds = 0},
            .fileName = domain::CanonicalText{id + ".png"},
            .id = domain::AttachmentId{id},
            .mimeType = domain::CanonicalText{mimeType},
            .objectKey = domain::TaskAttachmentObjectKey{"task-attachments/" + id}};
}

// "Buy milk" with one image.
domain::Task attachmentServicesTask() {
    // Replaces whatever attachments the shared sample task has, so the tests can count on exactly
    // one.
    domain::Task task = testing::buyMilk();
    task.attachments = {attachmentServicesAttachment(kFirstAttachment, "image/png")};
    return task;
}

// The gRPC-Web peer is shared by the tests of this suite, while the storage server, runtime,
// transport and scene are new for each one. The helpers that go through `scene.host` need an
// opened scene.
class RootTaskAttachmentServicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = rpc::startGrpcWebPeer(serverFailure); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        ASSERT_TRUE(server) << serverFailure;
        // The peer outlives a test, so its script is emptied and its recorded calls are thrown
        // away; a request left from the test before would otherwise be counted here.
        server->script({});
        (void)server->takeCalls();
        // The inputs must be in place before `scene.open()` uses them. The user and runtime are
        // read through callbacks at the time of the call, so a test can change `uid` later and
        // have the services look again.
        scene.attachments = {
            .signedInUserID = [this] { return uid; },
            .featureRPC =
                [this](const std::string& userID) -> std::shared_ptr<app_logic::TaskAppRPC> {
                // Records each request for a client, which lets tests prove that none was made for
                // a user or a mode that needs none.
                clientsFor.push_back(userID);
                return transport;
            },
            .runtime = [this] { return runtime; },
            .expectedDeliveryOrigin = std::nullopt,
            // The PUT's server stands for the local server.
            .localUploadOrigin = storage.origin(),
        };
    }

    void TearDown() override {
        // The scene closes first so that nothing starts new work. Downloads and sleeping calls are
        // then cancelled, the loop lets them unwind, and the offloaded work is finished before the
        // temporary folders are deleted.
        scene.close();
        runtime->http->cancelDownloads(std::nullopt);
        callClock.cancelSleepers();
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
    }

    // Returns the services of the open host, looked up on each call; it can't be used before
    // `scene.open()`.
    RootTaskAttachmentServices& services() { return scene.host->attachmentServices(); }

    // The host of "t1", appeared, once its services are built.
    RootTaskDetailHost& openBuilt() {
        RootTaskDetailHost& host = scene.open();
        host.appear();
        // The build goes on in the event loop after the host has appeared, so returning at once
        // would hand out a host without a store.
        EXPECT_TRUE(runUntil([&] { return services().store() != nullptr; }));
        return host;
    }

    // Prepare names `path` on the PUT's server; completion answers.
    void scriptUpload(const std::string& path) {
        // The prepared URL is the storage origin, the path and "?sig=1". A reply for
        // "/uploads/refused" must therefore be registered as "/uploads/refused?sig=1", query
        // included.
        server->script({
            {"PrepareAttachmentUpload",
             rpc::PeerBehaviour::answer(app_composition::testing::preparedAnswer(
                 {.uploadURL = storage.origin() + path + "?sig=1"}))},
            {"CompleteAttachmentUpload",
             rpc::PeerBehaviour::answer(app_composition::testing::completedAnswer())},
        });
    }

    void clearNotice() {
        scene.notices->dismiss(std::nullopt);
        // A dismissed notice stays for its exit time, and that time is measured on a fake clock
        // which does not move by itself. Without advancing it the wait below would never end in
        // success.
        scene.noticeFixture.clock->advanceBy(ui::NoticeSlot::kExitMilliseconds);
        ASSERT_TRUE(runUntil([&] { return !scene.notices->activeNotice().has_value(); }));
    }

    ui::TaskAttachmentActions& actions() {
        // The host hands out a plain QObject, so it is cast back to the type whose coroutines the
        // tests await.
        return *qobject_cast<ui::TaskAttachmentActions*>(scene.host->attachmentActionsObject());
    }

    // Picks `url` in the opened dialog as the user's click on it in the dialog's list does, then
    // accepts the choice.
    void choose(QObject* opened, const QUrl& url) {
        QObject* shown = nullptr;
        // The dialog on screen may hang below the dialog object or below the window, so both trees
        // are searched. It is matched by class name because Qt's implementation type is private.
        QList<QObject*> candidates = opened->findChildren<QObject*>();
        candidates += scene.scope->window().window().findChildren<QObject*>();
        for (QObject* candidate : candidates) {
            if (candidate->inherits("QQuickFileDialogImpl")) {
                shown = candidate;
            }
        }
        ASSERT_NE(shown, nullptr) << "the dialog is on screen";
        // The dialog is made before it is shown, and the choice is set after it has become visible
        // so that opening it can't replace the choice.
        ASSERT_TRUE(runUntil([&] { return shown->property("visible").toBool(); }));
        // The selection goes to the implementation on screen and the acceptance to the public
        // dialog object, the one whose signals the picker listens to.
        shown->setProperty("selectedFile", url);
        QMetaObject::invokeMethod(opened, "accept");
    }

    // A file of the test's folder.
    QUrl file(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // The file is closed by the destructor of `out` on return, which also writes out what is
        // still buffered, so the caller gets a complete file.
        return QUrl::fromLocalFile(path);
    }
    QUrl png(const QString& name) {
        // A real image, not just a file with the right name, since the tests decode it for
        // thumbnails or upload it as a photo.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return QUrl::fromLocalFile(path);
    }

    // The dialog the picker `name` made, once made.
    QObject* dialog(const QString& name) {
        // The picker's item is a loader whose content exists while the picker is asked for. A
        // missing loader gives null at once; a loader without content is waited for.
        QQuickItem* loader = scene.item(name);
        if (loader == nullptr) {
            return nullptr;
        }
        QObject* made = nullptr;
        EXPECT_TRUE(runUntil([&] {
            made = loader->property("item").value<QObject*>();
            return made != nullptr;
        })) << name.toStdString();
        return made;
    }

    // Started once for the suite. Its failure text is kept beside it because the start happens
    // outside any test, and SetUp reports it.
    static inline std::unique_ptr<rpc::GrpcWebPeer> server;
    static inline std::string serverFailure;

    QTemporaryDir caches;
    QTemporaryDir folder;
    // The cache folder is read when the runtime calls this function, so `caches` is declared
    // before the runtime and lives longer.
    std::shared_ptr<RootAttachmentRuntime> runtime = RootAttachmentRuntime::make([this] {
        return files::AttachmentCacheFileStore::create(
            std::filesystem::path(caches.path().toStdString()));
    });
    rpc::StubHttpServer storage;
    QNetworkAccessManager network;
    runtime::FakeClock callClock{0};
    std::shared_ptr<rpc::FakeIDTokenProvider> tokens = std::make_shared<rpc::FakeIDTokenProvider>();
    rpc::NoticeRecorder rpcNotices;
    // The fixture is constructed before SetUp can check the server, so a failed start has to be
    // tolerated here with an empty host. The network, clock, tokens and notices it uses are
    // declared above and outlive it.
    std::shared_ptr<rpc::TaskAppServiceTransport> transport =
        std::make_shared<rpc::TaskAppServiceTransport>(
            server ? server->host() : std::string(), tokens,
            std::make_shared<const app_logic::ClientMetadata>(rpc::testClientMetadata()),
            rpc::RPCHttpClient{.network = &network, .clock = &callClock}, rpcNotices.factory());
    std::string uid = "u1";
    // The users the services asked a server client for.
    std::vector<std::string> clientsFor;
    // Declared last, so that it is destroyed before the runtime and transport that its inputs
    // refer to.
    DetailScene scene{{attachmentServicesTask()}};
};

TEST_F(RootTaskAttachmentServicesTest, TheServicesFollowTheTaskOfTheSignedInAccountOnly) {
    openBuilt();
    ASSERT_NE(services().store(), nullptr);
    // Kept to compare identities: the services must remain the very same objects when just the
    // task's content changes.
    const auto* store = services().store();
    const auto viewer = services().viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->scope(),
              app_logic::AttachmentCacheScope::of(domain::UserId{"u1"}, domain::WorkspaceId{"w1"}));
    EXPECT_EQ(clientsFor, std::vector<std::string>{"u1"});
    EXPECT_NE(std::ranges::find(runtime->viewers, viewer), runtime->viewers.end());
    ASSERT_TRUE(
        runUntil([&] { return services().previews()->phase(kFirstAttachment).has_value(); }));
    EXPECT_FALSE(scene.host->attachments().uploadDisabled);
    EXPECT_FALSE(scene.host->attachments().viewDisabled);

    // A new title, then a new attachment, as the account receives them.
    domain::Task task = attachmentServicesTask();
    // The title arrives first and alone, then the attachment. Neither may cause a new build,
    // because user and workspace are unchanged.
    task.title = domain::TaskTitle{"Buy oat milk"};
    scene.stores.account.receiveTasks({task});
    ASSERT_TRUE(runUntil([&] { return scene.host->title() == "Buy oat milk"; }));
    task.attachments.push_back(attachmentServicesAttachment(kSecondAttachment, "image/jpeg"));
    scene.stores.account.receiveTasks({task});
    ASSERT_TRUE(runUntil([&] {
        return services().previews()->phase(kSecondAttachment).has_value();
    })) << "the previews take the new attachment";
    // Lets a late rebuild happen before the counter is read; otherwise a build still on its way
    // would be missed.
    runtime::runUntilIdle();
    EXPECT_EQ(services().builds(), 1);
    EXPECT_EQ(services().store(), store);
    EXPECT_EQ(services().viewer(), viewer);

    // Another user signs in: the shown ready state is no longer theirs.
    uid = "u2";
    // Changing the variable notifies nobody, so the services have to be told to look at the
    // signed-in user again.
    services().refresh();
    ASSERT_TRUE(runUntil([&] { return services().store() == nullptr; }));
    EXPECT_EQ(services().viewer(), nullptr);
    EXPECT_EQ(services().previews(), nullptr);
    EXPECT_EQ(std::ranges::find(runtime->viewers, viewer), runtime->viewers.end())
        << "the viewer was released";
    const ui::TaskAttachmentPresentation presentation = scene.host->attachments();
    EXPECT_TRUE(presentation.uploadDisabled);
    EXPECT_TRUE(presentation.viewDisabled);
    EXPECT_TRUE(presentation.previews.empty());
    // The list still holds the one entry from the first build, so the services were taken down
    // without asking for a client of the new user.
    EXPECT_EQ(clientsFor, std::vector<std::string>{"u1"}) << "nothing is built for u2";

    scene.show();
    scene.scope->window().snapshot(QStringLiteral("attachments-disabled"));

    // Gone: everything held is released and the runtime keeps no viewer of the host.
    uid = "u1";
    // Going back to the first user builds everything anew, which raises the counter to 2; the
    // released services are not revived.
    services().refresh();
    ASSERT_TRUE(runUntil([&] { return services().store() != nullptr; }));
    EXPECT_EQ(services().builds(), 2);
    // Checks the second way of letting go: the host disappears while the user is still signed in.
    scene.host->disappear();
    EXPECT_TRUE(runUntil([&] { return runtime->viewers.empty(); }));
}

TEST_F(RootTaskAttachmentServicesTest, TheTaskMovedToAnotherWorkspaceGetsServicesOfItsScope) {
    openBuilt();
    const auto old = services().viewer();
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(services().builds(), 1);

    // "t1" now lives in "w2", which the account then shows.
    domain::Task moved = attachmentServicesTask();
    // The list has to change with the workspace: "l3" is the list that "w2" is given below, and
    // the task must sit in a list of its own workspace.
    moved.workspaceId = domain::WorkspaceId{"w2"};
    moved.listId = domain::ListId{"l3"};
    scene.stores.account.joinWorkspace("w2", {app_logic::testing::listOf("l3", "a", "w2")},
                                       {moved});
    runToCompletion(scene.accountData().controller()->selectWorkspace(domain::WorkspaceId{"w2"}));
    // There may be a moment without any viewer between the two builds, so the wait asks for one
    // that exists and is not the old one.
    ASSERT_TRUE(runUntil([&] { return services().viewer() && services().viewer() != old; }))
        << "the services are built again";
    runtime::runUntilIdle();

    const auto scope =
        app_logic::AttachmentCacheScope::of(domain::UserId{"u1"}, domain::WorkspaceId{"w2"});
    EXPECT_EQ(services().builds(), 2);
    EXPECT_EQ(services().viewer()->scope(), scope);
    // The same user appears twice because each build asks for its own client, even when the user
    // has not changed.
    EXPECT_EQ(clientsFor, (std::vector<std::string>{"u1", "u1"}));
    EXPECT_EQ(std::ranges::find(runtime->viewers, old), runtime->viewers.end())
        << "the old viewer was released";
    // Looks at all remaining viewers and not just the host's current one, so a second viewer left
    // open for "w1" would be found too.
    for (const auto& viewer : runtime->viewers) {
        EXPECT_EQ(viewer->scope(), scope) << "nothing of w1's scope is left open";
    }
    ASSERT_NE(services().store(), nullptr);
    EXPECT_EQ(services().store()->context()->task.workspaceId.value, "w2");
}

TEST_F(RootTaskAttachmentServicesTest, WithoutARuntimeOrBeforeTheBuildNothingOpensOrUploads) {
    // Set before the scene opens, so the services find no runtime from the start.
    scene.attachments.runtime = [] { return std::shared_ptr<RootAttachmentRuntime>(); };
    RootTaskDetailHost& host = scene.open();
    QQuickItem row;
    ui::UIPresentationAnchor clicked;
    clicked.setView(&row);

    // Still being built: the place is kept for the viewer, and nothing opens.
    runToCompletion(actions().open(kFirstAttachment, &clicked));
    EXPECT_EQ(services().shareAnchor()->view(), &row);
    EXPECT_TRUE(runToCompletion(actions().viewerImage(kFirstAttachment)).isNull());
    // The request must end without presenting a picker, since no store exists that could take the
    // chosen file.
    runToCompletion(actions().upload(app_logic::AttachmentSelectionSource::files));
    EXPECT_FALSE(services().filePickerPresented());

    host.appear();
    // The host has now appeared, yet without a runtime the services still build nothing and ask
    // for no client. Running to idle makes these negative checks meaningful.
    runtime::runUntilIdle();
    EXPECT_EQ(services().store(), nullptr);
    EXPECT_TRUE(clientsFor.empty());
    EXPECT_TRUE(host.attachments().uploadDisabled);
    EXPECT_TRUE(host.attachments().viewDisabled);
    EXPECT_TRUE(runUntil([&] { return host.title() == "Buy milk"; }))
        << "the task is shown all the same";
}

TEST_F(RootTaskAttachmentServicesTest, PickedFilesAreCheckedAndTheDialogsAnswerTheStore) {
    openBuilt();
    ASSERT_NE(services().store(), nullptr);
    scene.show();
    const QString importer = QStringLiteral("task-detail-attachment-file-importer");
    const QString photos = QStringLiteral("task-detail-attachment-photo-picker");
    // The task's image asks for the grant of its preview's download, whenever its request
    // arrives: taken first, so what follows sees only what the picks send.
    ASSERT_TRUE(server->awaitCalls(1));
    const std::vector<rpc::PeerCall> previewCalls = server->takeCalls();
    ASSERT_EQ(previewCalls.size(), 1U);
    EXPECT_EQ(previewCalls.front().path,
              "/taskapp.v1.TaskAppService/IssueWorkspaceAttachmentGrant");

    // A text file: refused before anything is sent. The importer lists no text file, but a
    // typed name gets through.
    runToCompletion(actions().upload(app_logic::AttachmentSelectionSource::files));
    QObject* opened = dialog(importer);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->property("nameFilters").toStringList().join(" ").contains("*.pdf"));
    EXPECT_FALSE(scene.host->attachments().uploading) << "nothing uploads while the person chooses";
    EXPECT_TRUE(scene.host->attachments().uploadDisabled) << "and no second picker opens";
    const QUrl notes = file("notes.txt", "shopping list");
    // Hands the file over directly instead of through the dialog, whose name filter leaves out
    // text files. The check of the type must therefore sit behind the dialog.
    services().fileImported(notes);
    ASSERT_TRUE(runUntil([&] { return scene.notices->activeNotice().has_value(); }));
    EXPECT_EQ(scene.notices->activeNotice()->message,
              "This file type can’t be attached. Choose an image (JPEG, PNG, HEIC) or a PDF.");
    EXPECT_EQ(scene.notices->activeNotice()->tone, ui::NoticeTone::error);
    // Neither server may see anything: no upload is prepared at the one and no bytes are put to
    // the other. The stored task below keeps its attachments as well.
    EXPECT_TRUE(server->takeCalls().empty());
    EXPECT_TRUE(storage.requests().empty());
    EXPECT_EQ(scene.stores.account.storedTask("t1")->attachments,
              attachmentServicesTask().attachments);
    EXPECT_FALSE(services().filePickerPresented());
    clearNotice();

    // The user closes the importer: nothing to tell. It opened where the last file was.
    runToCompletion(actions().upload(app_logic::AttachmentSelectionSource::files));
    opened = dialog(importer);
    ASSERT_NE(opened, nullptr);
    // The refused file's folder is remembered all the same: "notes.txt" came from the test folder,
    // so the importer opens there.
    EXPECT_EQ(opened->property("currentFolder").toUrl(),
              QUrl::fromLocalFile(QFileInfo(notes.toLocalFile()).absolutePath()));
    QMetaObject::invokeMethod(opened, "reject");
    ASSERT_TRUE(runUntil([&] { return !services().filePickerPresented(); }));
    // The loader is still there, but its item must be gone. A dialog kept alive would carry its
    // old state into the next request.
    EXPECT_EQ(scene.item(importer)->property("item").value<QObject*>(), nullptr)
        << "the dialog exists only while asked for";
    EXPECT_FALSE(scene.notices->activeNotice().has_value());
    // Closing the dialog has to return the upload service to idle, or the next upload would find
    // it busy.
    EXPECT_EQ(services().store()->uploadService().state(), app_logic::AttachmentUploadState::idle);

    // The photo picker closed without a photo ends its request.
    runToCompletion(actions().upload(app_logic::AttachmentSelectionSource::photoLibrary));
    opened = dialog(photos);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->property("nameFilters").toStringList(),
              ui::PhotoPickerFiles::imageNameFilters())
        << "images only";
    QMetaObject::invokeMethod(opened, "reject");
    ASSERT_TRUE(runUntil([&] { return !services().photoPickerPresented(); }));
    // If the request stayed open after the dialog was closed, the store would go on waiting for a
    // photo that never comes.
    EXPECT_FALSE(services().store()->selectionRequested());
    EXPECT_FALSE(scene.notices->activeNotice().has_value());
}

TEST_F(RootTaskAttachmentServicesTest, EachPickedPhotoIsUploadedAndAStorageRefusalIsItsHTTPStatus) {
    openBuilt();
    ASSERT_NE(services().store(), nullptr);
    scene.show();
    const QString photos = QStringLiteral("task-detail-attachment-photo-picker");
    const QUrl photo = png("milk.png");
    // Fetches the service from the current store on each use, so no reference is kept across the
    // uploads.
    const auto uploadService = [&]() -> app_composition::TaskAttachmentUploadService& {
        return services().store()->uploadService();
    };
    // Plays one complete pick: ask for the photo library, wait for its dialog, choose the photo
    // and accept.
    const auto pick = [&] {
        runToCompletion(actions().upload(app_logic::AttachmentSelectionSource::photoLibrary));
        QObject* opened = dialog(photos);
        ASSERT_NE(opened, nullptr);
        choose(opened, photo);
    };

    scriptUpload("/uploads/refused");
    // The preparation succeeds and the PUT itself is refused, so the status 413 must come through
    // to the failure unchanged.
    storage.respondTo("/uploads/refused?sig=1", {.status = 413});
    pick();
    ASSERT_TRUE(runUntil([&] { return uploadService().failure().has_value(); }));
    EXPECT_EQ(uploadService().failure(),
              TaskAttachmentUploadFailure{TaskAttachmentUploadFailure::UploadFailed{
                  TaskAttachmentUploadHTTPError::http(413)}});
    ASSERT_TRUE(runUntil([&] { return scene.notices->activeNotice().has_value(); }));

    // The same photo again is a new pick, and uploads again, into a PUT that is held.
    storage.respondTo("/uploads/refused?sig=1", {.hang = true});
    pick();
    // The refused PUT is still in the list, so two requests mean that the second pick has reached
    // the storage server.
    ASSERT_TRUE(runUntil([&] { return storage.requests().size() == 2; }));
    EXPECT_EQ(storage.requests()[0].method, "PUT");
    // Equal bodies show that the whole photo was sent again. Choosing the same file twice must not
    // be taken for an unchanged selection.
    EXPECT_EQ(storage.requests()[1].body, storage.requests()[0].body);
    ASSERT_TRUE(runUntil([&] { return scene.host->attachments().uploading; }));
    EXPECT_TRUE(scene.host->attachments().canCancelUpload);
    // Removes the notice of the first, refused upload, so the snapshot shows the running upload
    // alone.
    clearNotice();
    scene.scope->window().snapshot(QStringLiteral("attachments-uploading"));

    // Cancelled while held: the transfer reaches the service as a cancellation, not a failure.
    actions().cancelUpload();
    ASSERT_TRUE(runUntil(
        [&] { return uploadService().state() == app_logic::AttachmentUploadState::idle; }));
    // The refusal's failure from the first pick must be gone as well, so this also shows that a
    // new upload does not keep the old failure.
    EXPECT_FALSE(uploadService().failure().has_value());
    EXPECT_FALSE(scene.host->attachments().uploading);
}

// Previews injected in place of the cache: every attachment is the one local image.
class AttachmentServicesLocalPreviews final : public app_composition::TaskAttachmentFileResolving {
public:
    explicit AttachmentServicesLocalPreviews(std::filesystem::path image)
        : image_(std::move(image)) {}
    QCoro::Task<std::filesystem::path> resolve(app_composition::TaskAttachmentContext,
                                               domain::TaskAttachment,
                                               runtime::CancellationToken) override {
        // Counts the lookups and ignores context, attachment and token: the answer is the same
        // path for any request.
        ++resolved;
        co_return image_;
    }
    void cancel() override { ++cancelled; }

    // Read by the test to tell whether a thumbnail is looked up again or reused.
    int resolved = 0;
    int cancelled = 0;

private:
    std::filesystem::path image_;
};

TEST_F(RootTaskAttachmentServicesTest, InjectedPreviewsAreTheOnlyServiceAndShowTheirThumbnails) {
    const auto previews = std::make_shared<AttachmentServicesLocalPreviews>(
        png("preview.png").toLocalFile().toStdString());
    // Must be set before the scene opens, because it decides which services are built: with a
    // resolver there are previews and no store, viewer or client.
    scene.attachments.previewResolver = previews;
    RootTaskDetailHost& host = scene.open();
    host.appear();
    ASSERT_TRUE(runUntil([&] { return services().previews() != nullptr; }));
    // The preview store exists before its images are ready, so the thumbnail itself is waited for,
    // not just an entry for the attachment.
    ASSERT_TRUE(runUntil([&] {
        const auto shown = host.attachments().previews;
        const auto preview = shown.find(kFirstAttachment);
        return preview != shown.end() && !preview->second.thumbnail.isNull();
    }));

    EXPECT_EQ(services().store(), nullptr);
    EXPECT_EQ(services().viewer(), nullptr);
    EXPECT_TRUE(clientsFor.empty()) << "no server client for previews alone";
    EXPECT_TRUE(runtime->viewers.empty());
    const ui::TaskAttachmentPresentation presentation = host.attachments();
    EXPECT_TRUE(presentation.uploadDisabled);
    // Viewing stays enabled without a viewer service, since the loaded previews can supply the
    // image; uploading needs a store and is disabled.
    EXPECT_FALSE(presentation.viewDisabled);
    EXPECT_EQ(presentation.previews.at(kFirstAttachment).phase,
              app_logic::TaskAttachmentPreviewPhase::loaded);
    // Asking twice must give an equal presentation. A thumbnail made anew each time would compare
    // as different and make the view update without need.
    EXPECT_EQ(host.attachments(), presentation) << "the same thumbnail again";
    EXPECT_FALSE(runToCompletion(actions().viewerImage(kFirstAttachment)).isNull());
    // The thumbnail, the repeated presentations and the viewer's image together cost a single
    // lookup, so the resolved file is reused.
    EXPECT_EQ(previews->resolved, 1);

    scene.show();
    scene.scope->window().snapshot(QStringLiteral("attachments-previews"));
}

// Each case raises one problem on an opened host and compares the notice, which also fixes the
// order of the mapping: known open failures have their own text, a server failure stays silent,
// and any other exception gets the text about a damaged copy.
TEST(RootTaskAttachmentNoticesTest, LimitsAndFailedPreviewsShowTheirErrorNotices) {
    using app_composition::TaskAttachmentOpenFailure;
    struct Case {
        std::string name;
        std::function<void(RootTaskDetailHost&)> raise;
        // Empty where no notice may appear at all, which is different from a notice with an empty
        // text.
        std::optional<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"file too large",
         [](RootTaskDetailHost& host) {
             // The limit is given in bytes and shown in units of 1024 × 1024: 5242880 / 1048576 =
             // 5, hence "5 MB".
             host.limitPrompt({app_composition::TaskAttachmentLimitPrompt::FileTooLarge{5242880}});
         },
         "This file is too large. Choose a file up to 5 MB."},
        {"offline",
         [](RootTaskDetailHost& host) {
             host.previewFailure(std::make_exception_ptr(TaskAttachmentOpenFailure::offline));
         },
         "This attachment hasn’t been downloaded yet. Connect to the internet to open it."},
        {"viewer unavailable",
         [](RootTaskDetailHost& host) {
             host.previewFailure(
                 std::make_exception_ptr(TaskAttachmentOpenFailure::viewerUnavailable));
         },
         "No app on this device can open this file. Install one that can, then try again."},
        {"handled server failure",
         [](RootTaskDetailHost& host) {
             // An RPC failure gets no notice from the host, so a caller that passes one on must
             // not expect the user to be told here.
             host.previewFailure(
                 std::make_exception_ptr(app_logic::RPCFailure(app_logic::RPCFailure::Offline{})));
         },
         std::nullopt},
        {"anything else",
         [](RootTaskDetailHost& host) {
             // An exception of a type the host does not know stands for the fallback; its own text
             // "decode" must not reach the user.
             host.previewFailure(std::make_exception_ptr(std::runtime_error("decode")));
         },
         "The saved copy was damaged. Connect to the internet and open it again to download a "
         "fresh copy."},
    };
    for (const Case& tested : cases) {
        SCOPED_TRACE(tested.name);
        // A new scene for every case, so a notice left by the case before can't satisfy the next
        // one or hide a missing one.
        DetailScene scene;
        RootTaskDetailHost& host = scene.open();

        tested.raise(host);

        // Read directly after raising, without running the loop, so the notice has to be posted
        // synchronously.
        const std::optional<ui::AppNotice> shown = scene.notices->activeNotice();
        // Asserted because the dereference of the expected text below is valid only when both
        // sides agree that there is a notice.
        ASSERT_EQ(shown.has_value(), tested.shown.has_value());
        if (shown) {
            EXPECT_EQ(shown->message, *tested.shown);
            EXPECT_EQ(shown->tone, ui::NoticeTone::error);
            EXPECT_EQ(shown->dismissLabel, "Close");
            EXPECT_EQ(shown->accessibilityIdentifier, "app-shell-task-detail-notice");
        }
    }
}

}  // namespace root_task_attachment_services_test
}  // namespace quorla::app
