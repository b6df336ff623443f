/*
 * Shows the attachment management view offscreen over a RootAttachmentManagementHost and follows
 * it through loading, list, error, workspace change and failed deletion. ManagementScene ties the
 * parts together: a harness supplies account data and cached files, the host makes the store once
 * it appears, and the view shows either a state view or the list screen. Tests change the account
 * through the harness, drive the event loop until the host reacts, then read the store, the view
 * or the active notice. One test calls the host's appear directly and needs no view.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QQuickItem>

#include <gtest/gtest.h>

#include "AppComposition/testing/Attachments/AttachmentManagementStoreHarness.h"
#include "Quorla/Root/AttachmentManagement/RootAttachmentManagementHost.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/AttachmentManagement/AttachmentManagementScreenModel.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"

namespace quorla::app {
namespace root_attachment_management_host_test {

using app_composition::AttachmentManagementStore;
using app_composition::testing::AttachmentManagementStoreHarness;
using app_composition::testing::managedAttachment;
using app_composition::testing::managedJPEG;
using app_composition::testing::managedTask;
using runtime::runUntil;

// Also the stem of the identifiers inside the state view: "-title", "-message" and
// "-primary-action" are appended to it.
const QString kState = QStringLiteral("app-shell-attachment-management-state");
const QString kScreen = QStringLiteral("app-shell-attachment-management");
const std::string kPhotoID = "a1__________________AA";
const std::string kPDFID = "a2__________________AA";

// The host over the harness's account and its cache files, shown offscreen.
struct ManagementScene {
    // The host gets pointers to harness and notices, which works because both are declared above
    // it and so are built first. The files lambda keeps the address of this scene, so a scene must
    // stay where it was built. Without files the lambda returns null.
    explicit ManagementScene(std::vector<domain::Task> tasks, bool withFiles = true)
        : harness(tasks),
          host(std::make_unique<RootAttachmentManagementHost>(RootAttachmentManagementHost::Inputs{
              .accountData = &harness.accountData,
              .notices = notices.get(),
              .displaySettings = nullptr,
              .navigator = nullptr,
              .workspaceId = domain::WorkspaceId{app_composition::testing::kWorkspaceID},
              .files = [this, withFiles] { return withFiles ? harness.files : nullptr; }})) {}
    ~ManagementScene() {
        // The view holds a plain pointer to the host, so it has to go first. The host goes while
        // the harness it reads from still lives, and the idle run lets work already queued end
        // before the harness is destroyed.
        scope.reset();
        host.reset();
        runtime::runUntilIdle();
    }

    void show() {
        // The window exists only from here on; shown, text and click dereference it, so they need
        // show first.
        scope = std::make_unique<ui::testing::DisplayScopeWindow>();
        scope->show(
            QStringLiteral("Loader { anchors.fill: parent; Component.onCompleted: "
                           "setSource(\"qrc:/qt/qml/Quorla/App/"
                           "RootAttachmentManagementContent.qml\", {\"host\": root.host}) }"),
            {{QStringLiteral("host"), QVariant::fromValue(host.get())}}, 420, 640);
        scope->window().renderFrame();
    }
    [[nodiscard]] int shown(const QString& identifier) const {
        // A frame is rendered before counting, so the count reflects the latest state. Inside
        // runUntil this happens at each poll, which is what lets a change of view be awaited.
        scope->window().renderFrame();
        return ui::testing::shownCount(scope->window(), identifier);
    }
    [[nodiscard]] QString text(const QString& identifier) const {
        scope->window().renderFrame();
        const QQuickItem* found = scope->item(identifier);
        // A missing item reads as an empty string, so a comparison with an expected text fails
        // instead of crashing.
        return found != nullptr ? found->property("text").toString() : QString();
    }
    void click(const QString& identifier) {
        QQuickItem* found = scope->item(identifier);
        ASSERT_NE(found, nullptr) << identifier.toStdString();
        ui::testing::clickItem(scope->window().window(), *found);
        // Lets the effects of the click run before the caller checks them.
        runtime::runUntilIdle();
    }

    AttachmentManagementStoreHarness harness;
    ui::testing::NoticeFixture noticeFixture;
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    std::unique_ptr<RootAttachmentManagementHost> host;
    std::unique_ptr<ui::testing::DisplayScopeWindow> scope;
};

// The order matters to callers: the first task holds the image, the second the PDF.
std::vector<domain::Task> managementTasks() {
    return {
        managedTask("t1", "Receipts",
                    {managedAttachment(kPhotoID, 1'200, "image/jpeg", "shop.jpg")}),
        managedTask("t2", "Contract",
                    {managedAttachment(kPDFID, 48'000, "application/pdf", "contract.pdf")}, "b")};
}

TEST(RootAttachmentManagementHostTest, LoadingStateUntilTheStoreHasUsageThenTheListWithThumbnails) {
    std::vector<domain::Task> tasks = managementTasks();
    const std::string photo = managedJPEG({64, 48}, Qt::darkCyan);
    // The size has to follow the bytes just made, in place of the fixed 1'200 from
    // managementTasks, so that the attachment and its cached file agree.
    tasks[0].attachments[0].byteSize = static_cast<double>(photo.size());
    ManagementScene scene(tasks);
    scene.harness.cache(tasks[0].attachments[0], photo);
    // Loaded without usage first (a workspace document without limits): still the loading state.
    scene.harness.publish({.attachmentBytesUsed = 0, .limits = {}});
    // Before the view appears no store exists.
    EXPECT_EQ(scene.host->store(), nullptr);
    EXPECT_EQ(scene.host->state(), QStringLiteral("loading"));
    scene.show();
    EXPECT_EQ(scene.text(kState + "-title"), QStringLiteral("Manage attachments"));
    EXPECT_EQ(scene.text(kState + "-message"), QStringLiteral("Loading attachments…"));
    EXPECT_EQ(scene.shown(kState + "-primary-action"), 0);
    scene.scope->snapshotEachLook(QStringLiteral("attachments-loading"));

    ASSERT_TRUE(runUntil([&] {
        return scene.host->store() != nullptr &&
               scene.host->store()->state() == app_composition::AttachmentManagementState::loaded;
    }));
    // A loaded store is not enough for the list: while the usage is unknown, the host goes on
    // reporting loading.
    EXPECT_EQ(scene.host->state(), QStringLiteral("loading"));
    EXPECT_EQ(scene.shown(kState), 1);
    EXPECT_EQ(scene.shown(kScreen), 0);

    // Once the server publishes its figures the live read brings the usage, and the screen
    // replaces the state view.
    scene.harness.publish(app_composition::testing::managedFigures(48'000));
    ASSERT_TRUE(runUntil([&] { return scene.shown(kScreen) == 1; }));
    EXPECT_EQ(scene.shown(kState), 0);
    ASSERT_TRUE(runUntil([&] { return scene.host->store()->thumbnails().contains(kPhotoID); }));
    // Checked after the photo's thumbnail has arrived; before that, a missing entry would say
    // nothing about the PDF.
    EXPECT_FALSE(scene.host->store()->thumbnails().contains(kPDFID));
    EXPECT_EQ(scene.shown(QString::fromStdString("app-shell-attachment-management-row-" + kPDFID)),
              1);
    scene.scope->snapshotEachLook(QStringLiteral("attachments-list"));
}

TEST(RootAttachmentManagementHostTest, AnErrorOffersTheRetryAndLeavingCancelsTheStore) {
    ManagementScene scene(managementTasks());
    scene.show();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kScreen) == 1; }));
    // Taken while the list is shown, as the bound for the count after leaving.
    const auto registrations = scene.harness.account.changeRegistrationCount();

    scene.harness.account.signOut();
    ASSERT_TRUE(runUntil([&] { return scene.host->state() == QStringLiteral("error"); }));
    EXPECT_EQ(scene.text(kState + "-message"),
              QStringLiteral("Couldn’t load the attachments. Please try again."));
    ASSERT_EQ(scene.shown(kState + "-primary-action"), 1);
    scene.scope->snapshotEachLook(QStringLiteral("attachments-error"));
    scene.click(kState + "-primary-action");
    // The retry runs while the account is still signed out, so it ends in the same error.
    EXPECT_EQ(scene.host->state(), QStringLiteral("error")) << "still nobody to read for";

    scene.host->disappear();
    // An upper bound: neither the retry nor leaving may pile up registrations beyond those of the
    // shown list.
    EXPECT_LE(scene.harness.account.changeRegistrationCount(), registrations);
    EXPECT_NE(scene.host->store(), nullptr) << "the cancelled store stays held";
}

TEST(RootAttachmentManagementHostTest, SwitchingTheWorkspaceCancelsTheOldStoreBeforeTheNewStarts) {
    ManagementScene scene(managementTasks());
    // Holding the read keeps the first store in the middle of loading while the workspace changes.
    scene.harness.account.holdNextTaskRead();
    scene.host->appear();
    ASSERT_TRUE(runUntil([&] { return scene.harness.account.taskReadHeld(); }));
    // A QPointer turns null when its object is deleted, so the test holds whether the host keeps
    // the old store for a while or destroys it at once.
    const QPointer<AttachmentManagementStore> first(scene.host->store());
    ASSERT_NE(first, nullptr);

    scene.host->setWorkspaceId(domain::WorkspaceId{"w2"});
    ASSERT_TRUE(runUntil([&] { return scene.host->store() != first.data(); }));
    // Released only after the new store is in place; earlier, the read would not be a late one.
    scene.harness.account.releaseTaskRead();
    runtime::runUntilIdle();
    // The old store's late read is dropped: it never shows its rows.
    if (first) {
        EXPECT_TRUE(first->items().empty());
    }
    EXPECT_EQ(scene.host->store()->workspaceId().value, "w2");
}

TEST(RootAttachmentManagementHostTest,
     WithoutFilesTheListShowsWithoutThumbnailsAndDeletionFailuresShow) {
    // Read as stored, but no removal from a task holding it can be written.
    std::vector<domain::Task> tasks = {managedTask("t1", "Odd",
                                                   {managedAttachment(kPDFID, 9, "application/pdf"),
                                                    managedAttachment(kPhotoID, 5, "IMAGE/PNG")})};
    ManagementScene scene(tasks, false);
    scene.show();
    ASSERT_TRUE(runUntil([&] { return scene.shown(kScreen) == 1; }));
    // Gives thumbnail work the chance to run, so that the empty map is a result and not just an
    // early look.
    runtime::runUntilIdle();
    EXPECT_TRUE(scene.host->store()->thumbnails().empty());

    // The deletion is opened first and then carried out. The failure does not come out of delete_
    // as an exception: the task ends normally and the error is told through the notice.
    ASSERT_TRUE(scene.host->store()->beginDeletion(kPDFID));
    runtime::runToCompletion(scene.host->store()->delete_(kPDFID));
    const auto notice = scene.notices->activeNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->message, "Couldn’t remove the attachment. Please try again.");
    EXPECT_EQ(notice->tone, ui::NoticeTone::error);
    EXPECT_EQ(notice->accessibilityIdentifier, "app-shell-task-detail-notice");
}

}  // namespace root_attachment_management_host_test
}  // namespace quorla::app
