/*
 * Takes a workspace background image from a scripted photo picker through the row's QML and its
 * host into a real store over a temporary folder, then reads back the stored bytes, the sizes
 * asked for and the notices. A scene is built first, given a stored image where a test needs one,
 * then shown and clicked; one test calls the host's actions taken before another user signed in.
 * Publishing another account state into the harness changes the scope the host works in. Results
 * arrive through the event loop, so the expectations follow a settle, a runToCompletion or a
 * runUntil. The pixel size test needs no scene.
 */
#include "Quorla/Root/Workspace/RootWorkspaceBackgroundImageHost.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/WorkspaceSharing/WorkspaceBackgroundImageStore.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "Files/AttachmentImageCompressor.h"
#include "Files/DirectoryWorkspaceBackgroundImageFiles.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "UI/Notices/NoticeStore.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/NoticeFixture.h"
#include "UI/testing/Workspace/ScriptedPhotoPicker.h"

namespace quorla::app {
namespace root_workspace_background_image_host_test {

using app_logic::WorkspaceBackgroundImageScope;
using app_logic::testing::readyState;
using ui::testing::ScriptedPhoto;
using ui::testing::ScriptedPhotoPicker;

const QString kBackgroundHostRow = QStringLiteral("app-shell-workspace-background-image");
const QString kBackgroundHostChoose = QStringLiteral("app-shell-workspace-background-image-choose");

// The buffer writes straight into `bytes`, which is declared before it and so outlives it. The
// proportions matter to the caller: 1600 × 1000 is later expected back as 800 × 500.
QByteArray backgroundHostPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

domain::Workspace backgroundHostWorkspace(const char* id) {
    domain::Workspace workspace;
    workspace.id = {id};
    workspace.name = id;
    return workspace;
}

// The host of "w1" over a task list store whose account is "u" in "w1", the real image store
// over a temporary folder (recording each size it is asked to reduce to) and real notices.
class BackgroundHostScene {
public:
    // The task list holds "w1" alone whatever id is passed, so a scene made for "w-left" has a
    // host whose workspace is not listed. The store is settled before the host is made, so the
    // host starts from a loaded list. The host gets plain pointers; the scene owns what they point
    // to.
    explicit BackgroundHostScene(std::string workspaceID = "w1") {
        harness.opener.store->setWorkspaces(
            std::vector<domain::Workspace>{backgroundHostWorkspace("w1")});
        store = harness.makeStore();
        settle();
        host = std::make_unique<RootWorkspaceBackgroundImageHost>(
            RootWorkspaceBackgroundImageStores{.taskList = store.get(),
                                               .accountData = &harness.accountData,
                                               .images = images.get(),
                                               .notices = notices.get()},
            std::move(workspaceID));
    }
    // The window goes first because its QML holds a plain pointer to the host. The loop then runs
    // while the stores are still alive, so work the host left queued can end before they go.
    ~BackgroundHostScene() {
        window.reset();
        host.reset();
        runtime::runUntilIdle();
        harness.clock.cancelSleepers();
    }

    // The first pass lets queued tasks run and hand work off the loop, the middle call waits for
    // that work, and the second pass delivers what it posted back. With one pass alone those
    // results could still be waiting when a test looks.
    static void settle() {
        runtime::runUntilIdle();
        runtime::finishOffloadedWork();
        runtime::runUntilIdle();
    }

    // The host's row in a form section of a 360 × 200 window.
    void show() {
        window = std::make_unique<ui::testing::DisplayScopeWindow>();
        window->show(
            ScriptedPhotoPicker::declaration(QStringLiteral("picker")) +
                QStringLiteral("UIFormSection { width: parent.width\n"
                               "  Loader { Layout.fillWidth: true\n"
                               "    Component.onCompleted: setSource("
                               "\"qrc:/qt/qml/Quorla/App/RootWorkspaceBackgroundImageRow.qml\", "
                               "{\"host\": root.host, \"photoPicker\": picker}) } }"),
            {{QStringLiteral("host"), QVariant::fromValue(host.get())}}, 360, 200);
        settle();
    }
    void click(const QString& identifier) const {
        // Rendering a frame first brings the layout up to date, so the click lands where the item
        // now is.
        window->window().renderFrame();
        ui::testing::clickIdentified(window->window(), identifier);
        runtime::runUntilIdle();
    }
    // The first click is on the row, the second on the choice it offers, and the photo is handed
    // over once the picker is up. A failed ASSERT leaves this method alone, so the calling test
    // still goes on to its own waits.
    void pick(const std::shared_ptr<ScriptedPhoto>& photo) const {
        click(kBackgroundHostRow);
        click(kBackgroundHostChoose);
        ScriptedPhotoPicker picker(window->window());
        ASSERT_TRUE(runtime::runUntil([&] { return picker.presented(); }));
        picker.choose(photo);
    }
    [[nodiscard]] std::optional<std::string> stored(const WorkspaceBackgroundImageScope& scope) {
        return images->imageData(scope);
    }
    // Saving runs the recording reducer below with 4096. The list is cleared afterwards, so a test
    // that expects no sizes sees just what came after the preparation.
    void keep(const WorkspaceBackgroundImageScope& scope, const QByteArray& png) {
        runtime::runToCompletion(images->save(png.toStdString(), scope, 4096));
        sizes.clear();
    }

    app_composition::testing::TaskListStoreHarness harness{readyState("u", "w1")};
    std::unique_ptr<app_composition::TaskListStore> store;
    QTemporaryDir folder;
    // Declared before `images`, whose reducer writes into it through `this`; `folder` stands
    // earlier still because its path is read while `images` is being made. Destruction runs the
    // other way, so the store goes before both.
    std::vector<std::int64_t> sizes;
    std::shared_ptr<app_composition::WorkspaceBackgroundImageStore> images =
        std::make_shared<app_composition::WorkspaceBackgroundImageStore>(
            std::make_shared<files::DirectoryWorkspaceBackgroundImageFiles>(
                folder.path().toStdString(),
                [this](std::string_view image, std::int64_t maximumPixelSize) {
                    sizes.push_back(maximumPixelSize);
                    return files::AttachmentImageCompressor::backgroundJPEG(image,
                                                                            maximumPixelSize);
                }));
    ui::testing::NoticeFixture noticeFixture;
    std::unique_ptr<ui::NoticeStore> notices = noticeFixture.makeStore();
    std::unique_ptr<RootWorkspaceBackgroundImageHost> host;
    std::unique_ptr<ui::testing::DisplayScopeWindow> window;
};

// Images are kept by user and workspace together: the same workspace under "u2" is another scope.
const WorkspaceBackgroundImageScope kBackgroundHostScope{.userID = "u", .workspaceID = "w1"};

TEST(RootWorkspaceBackgroundImageHostTest, TheMaximumPixelSizeIsTheLongerSideInDevicePixels) {
    struct Case {
        QSizeF points;
        double ratio;
        std::int64_t expected;
    };
    // The longer side is taken whichever way the screen stands, then multiplied by the ratio: 1512
    // × 2 = 3024. A fraction is dropped and not rounded: 1366.5 × 1.5 = 2049.75 gives 2049.
    for (const Case& each : {Case{{1512, 982}, 2, 3024}, Case{{1920, 1080}, 1, 1920},
                             Case{{1080, 1920}, 1, 1920}, Case{{1366.5, 768}, 1.5, 2049}}) {
        EXPECT_EQ(backgroundImageMaximumPixelSize(each.points, each.ratio), each.expected)
            << each.points.width() << "x" << each.points.height() << " at " << each.ratio;
    }
}

TEST(RootWorkspaceBackgroundImageHostTest, APickedPhotoIsStoredAtTheSizeOfTheRowsScreen) {
    BackgroundHostScene scene;
    scene.show();
    ASSERT_TRUE(scene.host->hasScope());
    EXPECT_FALSE(scene.host->hasImage());

    // The longer side, 1600, is brought down to the screen's 800, so the height halves as well,
    // from 1000 to 500.
    scene.pick(ScriptedPhoto::given(backgroundHostPng(1600, 1000)));
    ASSERT_TRUE(runtime::runUntil([&] { return scene.host->hasImage(); }));
    // The offscreen screen: 800 × 600 at ratio 1.
    EXPECT_EQ(scene.sizes, std::vector<std::int64_t>{800});
    QImage stored;
    ASSERT_TRUE(
        stored.loadFromData(QByteArray::fromStdString(*scene.stored(kBackgroundHostScope))));
    EXPECT_EQ(stored.size(), QSize(800, 500));
    EXPECT_FALSE(scene.notices->activeNotice().has_value());
    scene.window->snapshotEachLook(QStringLiteral("background-row"));
}

TEST(RootWorkspaceBackgroundImageHostTest, AFileThatIsNoImageIsOneNoticeAndTheStoredImageStays) {
    BackgroundHostScene scene;
    const QByteArray before = backgroundHostPng(40, 30);
    scene.keep(kBackgroundHostScope, before);
    // The store keeps what the reducer made of the PNG, so the later comparison is with these
    // bytes and not with `before`.
    const std::optional<std::string> kept = scene.stored(kBackgroundHostScope);
    scene.show();

    scene.pick(ScriptedPhoto::given("not an image"));
    ASSERT_TRUE(runtime::runUntil([&] { return scene.notices->activeNotice().has_value(); }));
    const ui::AppNotice notice = *scene.notices->activeNotice();
    EXPECT_EQ(notice.message, "Couldn’t change the background image. Please try again.");
    EXPECT_EQ(notice.tone, ui::NoticeTone::error);
    EXPECT_EQ(notice.accessibilityIdentifier, "app-shell-task-list-notice");
    EXPECT_EQ(scene.stored(kBackgroundHostScope), kept);
    EXPECT_TRUE(scene.host->hasImage());
    // The notice still stands at 3999 on its clock and goes at 4000; the two steps pin the exact
    // end.
    scene.noticeFixture.clock->advanceBy(3999);
    runtime::runUntilIdle();
    EXPECT_TRUE(scene.notices->activeNotice().has_value());
    scene.noticeFixture.clock->advanceBy(1);
    ASSERT_TRUE(runtime::runUntil([&] { return !scene.notices->activeNotice().has_value(); }));
}

TEST(RootWorkspaceBackgroundImageHostTest, APickAfterAnotherUserSignedInIsDroppedSilently) {
    BackgroundHostScene scene;
    scene.show();
    // Taken while "u" is signed in and kept over the change of user, as by a picker that was still
    // open at that moment.
    const ui::WorkspaceBackgroundImageActions ofFirstUser = scene.host->actions();

    scene.harness.publish(readyState("u2", "w1"));
    BackgroundHostScene::settle();
    ASSERT_EQ(scene.host->scope(),
              (WorkspaceBackgroundImageScope{.userID = "u2", .workspaceID = "w1"}));
    runtime::runToCompletion(ofFirstUser.onSelect(backgroundHostPng(64, 40)));
    BackgroundHostScene::settle();

    // No size recorded means the pick was dropped before any reducing began, not merely before the
    // write.
    EXPECT_TRUE(scene.sizes.empty());
    EXPECT_FALSE(scene.stored(kBackgroundHostScope).has_value());
    EXPECT_FALSE(scene.notices->activeNotice().has_value());
}

TEST(RootWorkspaceBackgroundImageHostTest, AWorkspaceNoLongerListedTakesNoPickButIsRemoved) {
    BackgroundHostScene scene("w-left");
    const WorkspaceBackgroundImageScope left{.userID = "u", .workspaceID = "w-left"};
    scene.keep(left, backgroundHostPng(40, 30));
    scene.show();
    ASSERT_TRUE(scene.host->hasImage());

    // The pick is turned away before the reducer is asked, although this scope already has an
    // image. Removing, below, does not need the workspace to be listed, so an image left behind
    // can still be cleared.
    runtime::runToCompletion(scene.host->actions().onSelect(backgroundHostPng(64, 40)));
    EXPECT_TRUE(scene.sizes.empty());

    runtime::runToCompletion(scene.host->actions().onRemove());
    BackgroundHostScene::settle();
    EXPECT_FALSE(scene.stored(left).has_value());
    EXPECT_FALSE(scene.host->hasImage());
    EXPECT_FALSE(scene.notices->activeNotice().has_value());
}

TEST(RootWorkspaceBackgroundImageHostTest, WithoutAReadyAccountNothingShowsOrLoads) {
    BackgroundHostScene scene;
    // Published before the window shows, so the row's first look is already without a scope.
    scene.harness.publish(app_logic::testing::noWorkspacesState("u"));
    BackgroundHostScene::settle();
    scene.show();
    EXPECT_FALSE(scene.host->hasScope());
    EXPECT_EQ(ui::testing::shownCount(scene.window->window(), kBackgroundHostRow), 0);
    // The host item stays in the form but takes no height, so no empty row is left in the section.
    EXPECT_EQ(scene.window->item(QStringLiteral("app-shell-workspace-background-image-host"))
                  ->implicitHeight(),
              0);
}

}  // namespace root_workspace_background_image_host_test
}  // namespace quorla::app
